#!/usr/bin/env bash
# Builds everything and runs every test: once normally, once under the address and
# undefined-behaviour sanitizers (with the libraries linked as shared objects, to keep that
# build small). Usage: scripts/test.sh [--quick] (quick: skip the sanitizer build)
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${JOBS:-$(nproc)}

run() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$JOBS"
  (cd "$dir" && ctest -j "$JOBS" --output-on-failure --timeout 300)
}

run build -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ "${1:-}" != "--quick" ]; then
  # On a CI machine the first build is not needed again: free its space for the second.
  if [ -n "${CI:-}" ]; then rm -rf build; fi
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
    run build-asan -DCMAKE_BUILD_TYPE=Debug -DQXW_SANITIZE=ON -DQXW_SHARED_LIBS=ON
fi
