#!/usr/bin/env bash
# Builds everything and runs every test: once normally, once under the address and
# undefined-behaviour sanitizers (with the libraries linked as shared objects, to keep that
# build small). Each build runs its cases one per process (ctest), then each test program whole
# and shuffled; a tiny host is built against the installed package. Then every fuzz target runs
# for a short bounded time (scripts/fuzz.sh). Usage: scripts/test.sh [--quick] (quick: skip the
# sanitizer build and the fuzzing)
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${JOBS:-$(nproc)}
# The SDK's resource bundle, as a host ships it (ctest sets the same for each case).
export QXW_RESOURCES_DIR="$PWD/resources"

run() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$JOBS"
  (cd "$dir" && ctest -j "$JOBS" --output-on-failure --timeout 300)
  shuffled "$dir"
}

# Each test program once more, whole and in a random order, so that state leaking from one case
# into another shows. The seed is printed first; --gtest_random_seed=<seed> repeats an order.
shuffled() {
  local dir=$1 prog failed=0
  while IFS= read -r prog; do
    echo "shuffled: ${prog#"$dir"/}"
    if ! (cd "$(dirname "$prog")" && timeout 900 "./$(basename "$prog")" --gtest_shuffle --gtest_brief=1); then
      echo "shuffled run failed: $prog" >&2
      failed=1
    fi
  done < <(find "$dir" -type f -perm -u+x -name '*_tests' | sort)
  return $failed
}

# Every source is formatted as .clang-format says (scripts/check-format.sh --fix formats them).
scripts/check-format.sh

# On a CI machine: line tables only, uncompressed (half the compile time of full debug
# information; backtraces and sanitizer reports keep files and lines).
CI_FLAGS=()
if [ -n "${CI:-}" ]; then
  export QXW_DEBUG_INFO=lines  # the fuzz build too
  CI_FLAGS=(-DQXW_DEBUG_INFO=lines -DQXW_COMPRESS_DEBUG=OFF)
fi

# The builds are the presets of CMakePresets.json ("ci" is "dev" with the CI's debug flags).
preset=dev
if [ -n "${CI:-}" ]; then preset=ci; fi
run build --preset "$preset"
# A host built against the installed package alone.
scripts/check-package.sh build
if [ "${1:-}" != "--quick" ]; then
  # On a CI machine the first build is not needed again: free its space for the second.
  if [ -n "${CI:-}" ]; then rm -rf build; fi
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
    run build-asan --preset asan-ubsan "${CI_FLAGS[@]}"
  # Every fuzz target, ten seconds each; a crash fails the run.
  if [ -n "${CI:-}" ]; then rm -rf build-asan; fi
  scripts/fuzz.sh "${FUZZ_SECONDS:-10}"
fi
