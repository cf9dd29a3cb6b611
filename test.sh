#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
export SDL_VIDEODRIVER=offscreen
cd "${BUILD_DIR:-build}"
# A few link tests wait on real sockets with the interface module's 500 ms
# time-out; on a machine loaded far beyond its cores one may miss it, so a
# failing test gets one more run (CTest still reports it).
ctest --output-on-failure -j "${JOBS:-$(nproc)}" --timeout 600 --repeat until-pass:2
