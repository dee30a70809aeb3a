#!/usr/bin/env bash
# Installs a built tree into a temporary prefix and builds and runs a tiny host against the
# installed package alone: once through find_package(QXWallet), once through pkg-config.
#   scripts/check-package.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
cmake -S tests/package -B "$work/host" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$work/host"
mkdir -p "$work/state"
"$work/host/tiny-host" "$work/state"
# The same host from the pkg-config file.
libdir=$(ls -d "$work"/prefix/lib*/pkgconfig | head -1)
PKG_CONFIG_PATH="$libdir" c++ -o "$work/tiny-host-pc" tests/package/host.cpp \
  $(PKG_CONFIG_PATH="$libdir" pkg-config --cflags --libs qxwallet)
rm -rf "$work/state" && mkdir -p "$work/state"
"$work/tiny-host-pc" "$work/state"
echo "package: the installed SDK builds and runs a host"
