#!/usr/bin/env bash
# Fails when a C++ source or header of the tree is not formatted as .clang-format says.
# Usage: scripts/check-format.sh [--fix] (fix: format them in place)
set -euo pipefail
cd "$(dirname "$0")/.."
CLANG_FORMAT=${CLANG_FORMAT:-clang-format}
mode=(--dry-run -Werror)
if [ "${1:-}" = "--fix" ]; then mode=(-i); fi
# Files git knows of, and new ones not yet added (so --fix before a commit formats them too).
git ls-files -z --cached --others --exclude-standard '*.cpp' '*.h' | xargs -0 -n 64 -P "$(nproc)" "$CLANG_FORMAT" --style=file "${mode[@]}"
