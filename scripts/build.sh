#!/usr/bin/env bash
# Configures and builds the given targets (default: x86_64 and i686) into
# build/<arch>/; the client lands at build/<arch>/velmora.exe.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
archs=("$@")
[ ${#archs[@]} -eq 0 ] && archs=(x86_64 i686)

# The client ships as one file: it may only import what every Windows has.
system_dlls='^(advapi32|comctl32|comdlg32|gdi32|gdiplus|kernel32|msimg32|msvcrt|ole32|oleaut32|shell32|user32|uxtheme)\.dll$'
check_imports() {
  local exe=$1 arch=$2 foreign
  foreign=$("$arch-w64-mingw32-objdump" -p "$exe" | sed -n 's/^\s*DLL Name: //p' |
            tr 'A-Z' 'a-z' | grep -Ev "$system_dlls" || true)
  if [ -n "$foreign" ]; then
    echo "build: $exe needs DLLs that Windows does not have:" $foreign >&2
    echo "       (a stale CMake cache? cmake -U 'ZLIB_*' $(dirname "$exe") and build again)" >&2
    exit 1
  fi
}

for arch in "${archs[@]}"; do
  case "$arch" in x86_64|i686) ;; *) echo "build: unknown target '$arch'" >&2; exit 2 ;; esac
  dir="$root/build/$arch"
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$arch.cmake" \
      -DCMAKE_BUILD_TYPE=Release >/dev/null
  fi
  cmake --build "$dir" --parallel "$(nproc)"
  check_imports "$dir/velmora.exe" "$arch"
done
