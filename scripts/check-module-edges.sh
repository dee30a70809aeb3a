#!/usr/bin/env bash
# Fails when a source of an SDK module includes a header of a module it may not reach, or reaches
# out of its module with a relative ("../") include. The build enforces the same edges (each
# module compiles against its own include root and those of the modules it links); this is the
# fast check that names every offending line at once.
set -euo pipefail
src="${1:-$(dirname "$0")/../src}"

# The platform's libraries (their headers and sources; their tests may use the sandbox server)
# stand on nothing above the platform: no SDK header, no sandbox server.
platform="$(dirname "$src")/platform"
platform_status=0
if [ -d "$platform" ]; then
  if grep -rHnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*(<sandbox/|")' \
       "$platform"/*/include "$platform"/*/src 2>/dev/null |
     grep -vE '#[[:space:]]*include[[:space:]]*"[^"/]+"' |
     sed -E 's/^([^:]+:[0-9]+):.*#[[:space:]]*include[[:space:]]*(.*)$/\1: the platform may not include \2/' |
     grep .; then
    platform_status=1
  fi
fi

# The sandbox server is reached through its public headers (<sandbox/...>) only: nothing outside
# apps/sandbox-server includes a file of its src/.
root="$(dirname "$src")"
if grep -rHnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*sandbox-server/(src|fixture)/' \
     "$root"/tests "$root"/platform "$root"/apps "$root"/bench "$root"/fuzz 2>/dev/null |
   sed -E 's/^([^:]+:[0-9]+):.*#[[:space:]]*include[[:space:]]*(.*)$/\1: reaches into the sandbox server: \2 (use <sandbox\/...>)/' |
   grep .; then
  platform_status=1
fi

# module: the modules it may include directly (the build's DEPS of src/CMakeLists.txt).
edges='
foundation:
appconnection: foundation
appearance: foundation
security: foundation
commonlogic: security
fingerprint: commonlogic
commonui: commonlogic
safepay: commonui fingerprint
accountlib: foundation
loginpass: accountlib commonui
tracker: commonlogic
portal: safepay appconnection appearance
qxwallet: portal accountlib loginpass tracker
'

# One grep over the whole tree; awk walks the edges and judges every include line.
grep -rHnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$src" 2>/dev/null |
  awk -v src="$src" -v edges="$edges" '
    function reach(m, from,   n, i, d) {
      if ((from SUBSEP m) in ok) return
      ok[from, m] = 1
      n = split(deps[m], d, " ")
      for (i = 1; i <= n; i++) reach(d[i], from)
    }
    BEGIN {
      n = split(edges, lines, "\n")
      for (i = 1; i <= n; i++) {
        if (lines[i] == "") continue
        split(lines[i], kv, ":")
        known[kv[1]] = 1
        deps[kv[1]] = kv[2]
      }
      for (m in known) reach(m, m)
      status = 0
    }
    {
      # file:line:text (file names hold no colon)
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2); lineno = rest; sub(/:.*/, "", lineno)
      inc = rest; sub(/^[^"]*"/, "", inc); sub(/".*/, "", inc)
      rel = substr(file, length(src) + 2); mod = rel; sub(/\/.*/, "", mod)
      if (!(mod in known)) next
      if (inc ~ /(^|\/)\.\.\//) {
        printf "%s:%s: module '\''%s'\'' may not include '\''%s'\'' (relative path out of the module)\n", file, lineno, mod, inc
        status = 1
        next
      }
      top = inc; sub(/\/.*/, "", top)
      if (!(top in known)) next
      if (!((mod SUBSEP top) in ok)) {
        printf "%s:%s: module '\''%s'\'' may not include '\''%s'\''\n", file, lineno, mod, inc
        status = 1
      }
    }
    END { exit status }' || exit 1
exit $platform_status
