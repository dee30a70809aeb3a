#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/, clang with the address and undefined-behaviour
# sanitizers, without the tests) and runs each for a short bounded time; fails on a crash.
# Each run starts from the target's checked-in seeds (fuzz/corpus/<target>/ and the tree's files listed
# in fuzz/corpus/<target>.from: inputs that pass
# its first checks, from the sandbox's data and answers, the tests and by hand), copied into its
# working corpus build-fuzz/corpus/<target>/, which keeps what the runs found.
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET] (default 10). Crash inputs are left in
# build-fuzz/crashes/. To fuzz one target longer, with a corpus kept between runs:
#   build-fuzz/fuzz/fuzz_json -max_total_time=3600 build-fuzz/corpus/json fuzz/corpus/json
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${JOBS:-$(nproc)}
SECONDS_EACH=${1:-10}
dir=build-fuzz
# The "fuzz" preset (clang, the fuzzer's sanitizers, no tests); CI keeps line tables only.
cmake --preset fuzz -B "$dir" -DQXW_DEBUG_INFO="${QXW_DEBUG_INFO:-full}" >/dev/null
cmake --build "$dir" -j "$JOBS" --target fuzz_targets
mkdir -p "$dir/crashes"

# One target: SECONDS_EACH seconds on its corpus; on a crash its log's tail and a failure.
fuzz_one() {
  local target=$1 name corpus seeds from path
  name=$(basename "$target")
  corpus="$dir/corpus/${name#fuzz_}"
  seeds="fuzz/corpus/${name#fuzz_}"
  # The target's own seeds, and files of the tree listed in fuzz/corpus/<name>.from.
  from="$seeds.from"
  if [ -z "$(ls -A "$seeds" 2>/dev/null)" ] && ! grep -qv '^#' "$from" 2>/dev/null; then
    echo "fuzz target ${name} has no seeds in ${seeds}/ or ${from}" >&2
    return 1
  fi
  mkdir -p "$corpus"
  if [ -n "$(ls -A "$seeds" 2>/dev/null)" ]; then cp -n "$seeds"/* "$corpus"/; fi
  if [ -f "$from" ]; then
    while IFS= read -r path; do
      case "$path" in '#'* | '') continue ;; esac
      if [ ! -f "$path" ]; then
        echo "fuzz target ${name}: seed ${path} (in ${from}) is missing" >&2
        return 1
      fi
      cp -n "$path" "$corpus"/
    done <"$from"
  fi
  if ! ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
      "$target" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -artifact_prefix="$dir/crashes/${name}-" -print_final_stats=0 "$corpus" >"$dir/${name}.log" 2>&1; then
    echo "fuzz target ${name} failed:" >&2
    tail -40 "$dir/${name}.log" >&2
    return 1
  fi
  echo "fuzzed ${name} for ${SECONDS_EACH}s"
}

# The targets run side by side, JOBS at a time (each is one process on one core).
failed=0
pids=()
for target in "$dir"/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do wait -n || failed=1; done
  fuzz_one "$target" &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
exit $failed
