#!/usr/bin/env bash
# Fails when a source of an SDK module includes a header of a module it may not reach.
set -euo pipefail
src="${1:-$(dirname "$0")/../src}"

declare -A DEPS=(
  [foundation]=""
  [appconnection]="foundation"
  [appearance]="foundation"
  [security]="foundation"
  [commonlogic]="security"
  [fingerprint]="commonlogic"
  [commonui]="commonlogic"
  [safepay]="commonui fingerprint"
  [accountlib]="foundation"
  [loginpass]="accountlib commonui"
  [tracker]="commonlogic"
  [portal]="safepay appconnection appearance"
  [qxwallet]="portal accountlib loginpass tracker"
)

reach() { # prints every module reachable from $1, itself included
  local m=$1
  echo "$m"
  for d in ${DEPS[$m]}; do reach "$d"; done
}

status=0
for m in "${!DEPS[@]}"; do
  [ -d "$src/$m" ] || continue
  allowed=" $(reach "$m" | sort -u | tr '\n' ' ') "
  while IFS= read -r line; do
    file=${line%%:*}
    inc=$(sed -E 's/.*#include *"([^"]+)".*/\1/' <<<"$line")
    top=${inc%%/*}
    [ -n "${DEPS[$top]+x}" ] || continue
    if [[ "$allowed" != *" $top "* ]]; then
      echo "$file: module '$m' may not include '$inc'"
      status=1
    fi
  done < <(grep -rHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$src/$m" || true)
done
exit $status
