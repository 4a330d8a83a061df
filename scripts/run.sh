#!/usr/bin/env bash
# Builds the client and runs it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" x86_64
echo "The client's windows are not built yet: build/x86_64/velmora.exe (and build/i686/velmora.exe)"
echo "so far carry the resources and tail block, load the settings and end."
