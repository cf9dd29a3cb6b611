#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
BIN="${BUILD_DIR:-build}/bin"
if [ -x "$BIN/Veltrane" ]; then
  exec "$BIN/Veltrane" "$@"
fi
echo "Built; the program itself is not part of this build yet. Tests: ./test.sh"
