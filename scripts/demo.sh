#!/usr/bin/env bash
# Builds the demo host and runs it: it starts the sandbox server on loopback and
# plays the SDK's main job against it, printing every screen and the result.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "${JOBS:-$(nproc)}" --target demo-host
exec build/apps/demo-host/demo-host "$@"
