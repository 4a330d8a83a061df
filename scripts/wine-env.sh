# Sourced by the scripts that run Windows programs: the one place that says
# which Wine runs them and with what settings, the Wine environment of one
# build tree, and the preparation of its prefix.
#
#   . scripts/wine-env.sh
#   wine_env <build-dir> [without-html]
#                                   exports WINEPREFIX and the rest; with
#                                   WINE_DPI set (144, 192...), the prefix
#                                   of that screen scale instead
#   wine_settings [without-html]    exports the rest alone, for a program
#                                   run in a prefix that is set up already
#   wine_prepare_prefix [unmanaged] starts the wineserver, boots the prefix
#                                   and sets what the client's windows need
#
# WINE, the loader, is exported too, so that the test harnesses that start
# Windows programs themselves (tests/e2e) start them with the same one.
#
# Every Wine process starts detached from the caller's streams: one that
# inherits a pipe keeps it open (and its reader waiting) long after its
# program has ended.

WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver

# Wine's own messages off; no .NET; and no HTML engine unless Wine's Gecko
# is installed (the browser would otherwise offer to download it) and
# without-html does not ask for none.
wine_settings() {
  export WINE WINEDEBUG=-all
  if [ "${1:-}" != without-html ] &&
     { compgen -G "/usr/share/wine/gecko/*" >/dev/null || compgen -G "/opt/wine/gecko/*" >/dev/null; }; then
    export WINEDLLOVERRIDES="mscoree="
  else
    export WINEDLLOVERRIDES="mscoree,mshtml="
  fi
}

wine_env() {
  export WINEPREFIX="$1/wineprefix${WINE_DPI:+-$WINE_DPI}" WINEARCH=win64
  wine_settings "${2:-}"
}

wine_has_html_engine() {
  [ "$WINEDLLOVERRIDES" = "mscoree=" ]
}

wine_detached() {
  "$@" </dev/null >/dev/null 2>&1
}

# wine_reg_set <key> <value name> <type> <data>: sets the value unless it
# holds that already; succeeds only when it changed it.
wine_reg_set() {
  if "$WINE" reg query "$1" /v "$2" </dev/null 2>/dev/null | grep -qF "$3    $4"; then
    return 1
  fi
  wine_detached "$WINE" reg add "$1" /v "$2" /t "$3" /d "$4" /f
}

# wine_logfont <weight> <ASCII face name>: a LOGFONTW as the registry holds
# the system's fonts, in hexadecimal: Wine's own 8-point size (-11 pixels
# at 96 DPI), default character set, variable pitch, Swiss family.
wine_logfont() {
  local hex i
  printf -v hex 'F5FFFFFF000000000000000000000000%02X%02X00000000000000000022' $(($1 & 255)) $(($1 >> 8))
  for ((i = 0; i < 32; i++)); do
    if ((i < ${#2})); then printf -v hex '%s%02X00' "$hex" "'${2:i:1}"; else hex+=0000; fi
  done
  echo "$hex"
}

wine_prepare_prefix() {
  local unmanaged=${1:-} changed=false
  mkdir -p "$WINEPREFIX"
  wine_detached "$WINESERVER" -p
  wine_detached "$WINE" wineboot -i
  # Wine's user-interface font (MS Shell Dlg, or what stands in for it) has
  # no Chinese: message boxes, menus and captions draw with WenQuanYi Micro
  # Hei instead, so that the client's texts are readable in screenshots
  # rather than empty boxes. Only these system fonts change; the fonts that
  # programs create themselves stay as they are.
  local metrics='HKCU\Control Panel\Desktop\WindowMetrics' name
  for name in MessageFont MenuFont StatusFont SmCaptionFont; do
    wine_reg_set "$metrics" "$name" REG_BINARY "$(wine_logfont 400 'WenQuanYi Micro Hei')" && changed=true
  done
  wine_reg_set "$metrics" CaptionFont REG_BINARY "$(wine_logfont 700 'WenQuanYi Micro Hei')" && changed=true
  # A scaled prefix: Wine reports this as every screen's and window's dots
  # per inch. The unscaled prefix is left as Wine makes it.
  if [ -n "${WINE_DPI:-}" ]; then
    wine_reg_set 'HKCU\Control Panel\Desktop' LogPixels REG_DWORD "$(printf '0x%x' "$WINE_DPI")" && changed=true
  fi
  # Without a window manager on the display Wine must place, maximise and
  # hide its windows itself instead of waiting for one to do it.
  if [ "$unmanaged" = unmanaged ]; then
    wine_reg_set 'HKCU\Software\Wine\X11 Driver' Managed REG_SZ N && changed=true
  fi
  # Every Wine process reads these settings once, so a prefix is booted
  # again after they change: the services that the first boot started (the
  # tray among them) would keep the old ones.
  if $changed; then
    wine_detached "$WINESERVER" -k || true
    wine_detached "$WINESERVER" -w || true
    wine_detached "$WINESERVER" -p
    wine_detached "$WINE" wineboot
  fi
}
