#!/usr/bin/env bash
# Installs what is missing, builds both targets and runs every test of the
# x86_64 build under Wine. Extra arguments go to ctest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/setup.sh"
"$root/scripts/build.sh" i686 x86_64
"$root/scripts/with-wine.sh" "$root/build/x86_64" \
  ctest --test-dir "$root/build/x86_64" --output-on-failure --parallel 2 "$@"
