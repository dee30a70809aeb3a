#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the demo host need.
# Safe to run again: packages already present are left as they are.
set -euo pipefail

PACKAGES=(
  build-essential g++ cmake ninja-build pkg-config git
  libmbedtls-dev libcurl4-openssl-dev libssl-dev openssl ca-certificates
  nlohmann-json3-dev libplist-dev libplist++-dev libpugixml-dev libicu-dev
  libcpp-httplib-dev libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev libjpeg62-turbo-dev
  clang libclang-rt-14-dev clang-format ccache
  duktape-dev libgumbo-dev libpsl-dev
  locales
)

# A locale writing numbers with a decimal comma: the number tests run under it.
TEST_LOCALE="de_DE.UTF-8"
have_test_locale() { locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; }

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ] && have_test_locale; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
if ! have_test_locale; then
  $SUDO localedef -i de_DE -c -f UTF-8 "$TEST_LOCALE"
fi
