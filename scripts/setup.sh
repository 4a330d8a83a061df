#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the demo need, and
# lets this machine run the shipped 32-bit client: its kernel refuses 32-bit
# programs, so 32-bit Wine runs under QEMU's user-mode emulator, registered
# with binfmt_misc. A registration does not survive a reboot, so it is
# checked on every call.
# Idempotent: when everything is present it prints nothing and changes nothing.
set -euo pipefail

packages=(
  cmake make
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
  binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
  libz-mingw-w64-dev libstb-dev googletest
  wine wine64 wine32:i386 xvfb xauth xdotool imagemagick zip python3
  # The fonts the tests, the demo and screenshots draw with: a Latin one and
  # one with the client's Chinese texts.
  fonts-dejavu-core fonts-wqy-microhei
)
# Bookworm's own qemu-user-static cannot run Wine (it fails to map Wine's
# shared user data); the backports' qemu-user can.
backports_packages=(qemu-user)

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
as_root() { "${sudo_cmd[@]}" "$@"; }

# apt's notes on a machine without apt-utils say nothing worth reading.
apt_install() {
  as_root apt-get install -y -qq --no-install-recommends "$@" >/dev/null \
    2> >(grep -v '^debconf: delaying package configuration' >&2)
}

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

# shellcheck source=/dev/null
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
backports="$codename-backports"
backports_list=/etc/apt/sources.list.d/velmora-backports.sources

has_backports_source() {
  grep -rqsE "(^|[[:space:]])$backports([[:space:]]|$)" /etc/apt/sources.list /etc/apt/sources.list.d/
}

# The backports source reuses the archive (and its key) of the machine's own
# Debian source, so that a mirror or snapshot the machine is set up for is
# used for backports too.
write_backports_source() {
  local uris="" signed_by=""
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    read -r uris signed_by < <(awk -v suite="$codename" '
      function flush() {
        if (found && uris != "" && !done) { print uris, signed; done = 1 }
        found = 0; uris = ""; signed = ""
      }
      /^[[:space:]]*$/ { flush(); next }
      /^[[:space:]]*#/ { next }
      tolower($1) == "uris:" { uris = $2 }
      tolower($1) == "signed-by:" { signed = $2 }
      tolower($1) == "suites:" { for (i = 2; i <= NF; i++) if ($i == suite) found = 1 }
      END { flush() }' "$f") || true
    [ -n "$uris" ] && break
  done
  if [ -z "$uris" ] && [ -f /etc/apt/sources.list ]; then
    uris=$(awk -v suite="$codename" '
      $1 == "deb" {
        i = 2
        if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
        if ($(i + 1) == suite) { print $i; exit }
      }' /etc/apt/sources.list)
  fi
  if [ -z "$uris" ]; then
    echo "setup: found no Debian source for '$codename' to add $backports beside" >&2
    exit 1
  fi
  {
    echo "Types: deb"
    echo "URIs: $uris"
    echo "Suites: $backports"
    echo "Components: main"
    [ -n "$signed_by" ] && echo "Signed-By: $signed_by"
  } | as_root tee "$backports_list" >/dev/null
}

need_update=false
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  echo "setup: adding the i386 architecture (32-bit Wine)" >&2
  as_root dpkg --add-architecture i386
  need_update=true
fi
if ! has_backports_source; then
  echo "setup: adding the $backports source (QEMU's user-mode emulator)" >&2
  write_backports_source
  need_update=true
fi

missing=()
for p in "${packages[@]}"; do installed "$p" || missing+=("$p"); done
missing_backports=()
for p in "${backports_packages[@]}"; do installed "$p" || missing_backports+=("$p"); done

if [ ${#missing[@]} -gt 0 ] || [ ${#missing_backports[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  echo "setup: installing ${missing[*]} ${missing_backports[*]} (a minute or two)" >&2
  need_update=true
fi
$need_update && as_root apt-get update -qq >/dev/null
if [ ${#missing[@]} -gt 0 ]; then
  apt_install "${missing[@]}"
fi
if [ ${#missing_backports[@]} -gt 0 ]; then
  apt_install -t "$backports" "${missing_backports[@]}"
fi

# 32-bit x86 ELF programs go to QEMU. The F flag opens the emulator now, so
# that it is found from any mount namespace later.
binfmt=/proc/sys/fs/binfmt_misc
qemu=/usr/bin/qemu-i386
entry=qemu-i386
if [ ! -f "$binfmt/register" ]; then
  as_root mount -t binfmt_misc binfmt_misc "$binfmt"
fi
if ! grep -qsx "interpreter $qemu" "$binfmt/$entry" || ! grep -qsx "flags: .*F.*" "$binfmt/$entry"; then
  echo "setup: registering $qemu for 32-bit programs (binfmt_misc)" >&2
  # An entry for the same programs with another emulator would shadow ours.
  for e in "$binfmt"/*; do
    case "$(basename "$e")" in register|status) continue ;; esac
    if grep -qs '^magic 7f454c46010101000000000000000000020003' "$e"; then
      echo -1 | as_root tee "$e" >/dev/null
    fi
  done
  magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
  mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
  echo ":$entry:M::$magic:$mask:$qemu:F" | as_root tee "$binfmt/register" >/dev/null
fi
