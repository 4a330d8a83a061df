#!/usr/bin/env bash
# Builds the client and runs it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" x86_64
echo "The client is not built yet: only its libraries and tests exist so far."
