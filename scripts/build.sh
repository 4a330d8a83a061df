#!/usr/bin/env bash
# Configures (with the preset of the target's name, CMakePresets.json) and
# builds the given targets (default: x86_64 and i686) into build/<arch>/;
# the client lands at build/<arch>/velmora.exe.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
archs=("$@")
[ ${#archs[@]} -eq 0 ] && archs=(x86_64 i686)

for arch in "${archs[@]}"; do
  case "$arch" in x86_64|i686) ;; *) echo "build: unknown target '$arch'" >&2; exit 2 ;; esac
  dir="$root/build/$arch"
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$root" --preset "$arch" >/dev/null
  fi
  cmake --build "$dir" --parallel "$(nproc)"
done
