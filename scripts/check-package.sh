#!/usr/bin/env bash
# Checks the installed package as hosts use it. Builds the SDK without its tests (what an install
# needs only, with the compiler flags of a built tree so the compiler cache serves it), installs
# it twice: into a plain prefix, and /usr-style with a multiarch library folder (staged through
# DESTDIR). Against each install alone, one host is built through find_package(QXWallet 3.4) and
# one through pkg-config, and each runs: the smallest host (started with the platform's one host
# start) and a host that pays the sandbox's order at the cash desk through the installed UI
# driver, against the sandbox server of the built tree.
#   scripts/check-package.sh [build-dir]    (a configured and built tree; default build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
JOBS=${JOBS:-$(nproc)}
# Beside the built tree, so that the compiler cache (base_dir) finds the same objects.
sdk=$PWD/build-package
work=$(mktemp -d)
server_pid=
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  rm -rf "$work" "$sdk"
}
trap cleanup EXIT

cached() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
flags=(-DCMAKE_BUILD_TYPE="$(cached CMAKE_BUILD_TYPE)" -DCMAKE_C_COMPILER="$(cached CMAKE_C_COMPILER)"
       -DCMAKE_CXX_COMPILER="$(cached CMAKE_CXX_COMPILER)")
for v in QXW_DEBUG_INFO QXW_COMPRESS_DEBUG QXW_SANITIZE QXW_SHARED_LIBS; do
  value=$(cached $v)
  if [ -n "$value" ]; then flags+=("-D$v=$value"); fi
done
multiarch=$(c++ -print-multiarch 2>/dev/null || true)
multiarch=${multiarch:-x86_64-linux-gnu}

# The SDK without its tests (no GoogleTest anywhere), installed into a plain prefix ...
# (the "release" preset, with the built tree's compiler and debug flags)
cmake --preset release -B "$sdk" "${flags[@]}" >/dev/null
cmake --build "$sdk" -j "$JOBS" --target qxwallet_sdk >/dev/null
cmake --install "$sdk" --prefix "$work/prefix" >/dev/null
# ... and as a /usr install with a multiarch library folder, staged (the same objects: only where
# the files go changes).
cmake -S . -B "$sdk" -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_LIBDIR="lib/$multiarch" >/dev/null
cmake --build "$sdk" -j "$JOBS" --target qxwallet_sdk >/dev/null
DESTDIR="$work/root" cmake --install "$sdk" >/dev/null
rm -rf "$sdk"
echo "package: installed $(du -sh "$work/prefix" | cut -f1) (plain prefix), $(du -sh "$work/root" | cut -f1) (/usr, lib/$multiarch)"

fail() { echo "package: $*" >&2; exit 1; }
# What an install holds: the UI driver without the tests' support, nothing that asks for GoogleTest.
for root in "$work/prefix" "$work/root/usr"; do
  [ -f "$root/include/px/testing/UiDriver.h" ] || fail "$root lacks the UI driver's header"
  [ ! -e "$root/include/px/testing/TestSession.h" ] || fail "$root holds the tests' support"
  if grep -rqi gtest "$root"/lib*/ --include='*.cmake' --include='*.pc'; then fail "$root asks for GoogleTest"; fi
done
[ -d "$work/root/usr/lib/$multiarch/cmake/QXWallet" ] || fail "the /usr install has no package in lib/$multiarch"

# The sandbox server of the built tree, on loopback: its base URL, CA and named hosts.
"$build/apps/sandbox-server/sandbox-server" >"$work/server.out" &
server_pid=$!
for _ in $(seq 1 300); do
  grep -q '^ca ' "$work/server.out" && break
  kill -0 "$server_pid" 2>/dev/null || fail "the sandbox server did not start"
  sleep 0.1
done
url=$(sed -n 's/^listening //p' "$work/server.out")
ca=$(sed -n 's/^ca //p' "$work/server.out")
[ -n "$url" ] && [ -n "$ca" ] || fail "the sandbox server did not say where it listens"
mapfile -t hosts < <(sed -n 's/^host \([^ ]*\) \(.*\)$/\1=\2/p' "$work/server.out")
# The sandbox's test pay password (its documented test data).
password=135790
profile=$PWD/apps/demo-host/profile

# Runs a host built against the install at $1 (its resource bundles from the install).
runs=0
run_host() {
  local root=$1 kind=$2 exe=$3 what=$4
  runs=$((runs + 1))
  local state="$work/state-$runs"
  mkdir -p "$state"
  echo "package: $kind host against ${root#"$work"/}: $what, $(du -h "$exe" | cut -f1)"
  if [ "$what" = cashdesk-host ]; then
    QXW_RESOURCES_DIR="$root/share/qxwallet/resources" \
      "$exe" "$profile" "$state" "$url" "$ca" "$password" "SBPKG2027010$runs" "${hosts[@]}" >"$state.log" 2>&1 ||
      { tail -60 "$state.log" >&2; fail "the cash desk host did not pay"; }
    grep 'cashdesk-host:' "$state.log"
  else
    QXW_RESOURCES_DIR="$root/share/qxwallet/resources" "$exe" "$profile" "$state"
  fi
}
with_cmake() {
  local root=$1 target=$2
  cmake -S tests/package -B "$work/host-$runs" -G Ninja -DCMAKE_PREFIX_PATH="$root" \
        -DCMAKE_BUILD_TYPE="$(cached CMAKE_BUILD_TYPE)" >/dev/null
  cmake --build "$work/host-$runs" --target "$target" >/dev/null
  run_host "$root" "find_package" "$work/host-$runs/$target" "$target"
}
with_pkg_config() {
  local root=$1 target=$2 module=qxwallet
  local pcdir
  pcdir=$(dirname "$(find "$root" -name qxwallet.pc | head -1)")
  local -a sources=(tests/package/host.cpp)
  if [ "$target" = cashdesk-host ]; then
    module=qxwallet-uidriver
    sources=(tests/package/cashdesk.cpp apps/demo-host/CashDeskUser.cpp -Iapps/demo-host)
  fi
  local includedir
  includedir=$(PKG_CONFIG_PATH="$pcdir" pkg-config --variable=includedir qxwallet)
  [ -f "$includedir/qxwallet/QXWallet.h" ] || fail "qxwallet.pc's include folder $includedir holds no SDK headers"
  # shellcheck disable=SC2046
  c++ -o "$work/$target-pc-$runs" "${sources[@]}" $(PKG_CONFIG_PATH="$pcdir" pkg-config --cflags --libs $module)
  run_host "$root" "pkg-config" "$work/$target-pc-$runs" "$target"
}

with_cmake "$work/prefix" cashdesk-host
with_pkg_config "$work/prefix" tiny-host
with_cmake "$work/root/usr" tiny-host
with_pkg_config "$work/root/usr" cashdesk-host
echo "package: the installed SDK builds and runs hosts (find_package and pkg-config, plain and /usr multiarch)"
