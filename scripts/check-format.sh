#!/usr/bin/env bash
# Fails when a C++ source or header git knows of is not formatted as .clang-format says.
# Usage: scripts/check-format.sh [--fix] (fix: format them in place)
set -euo pipefail
cd "$(dirname "$0")/.."
CLANG_FORMAT=${CLANG_FORMAT:-clang-format}
mode=(--dry-run -Werror)
if [ "${1:-}" = "--fix" ]; then mode=(-i); fi
git ls-files -z '*.cpp' '*.h' | xargs -0 -n 64 -P "$(nproc)" "$CLANG_FORMAT" --style=file "${mode[@]}"
