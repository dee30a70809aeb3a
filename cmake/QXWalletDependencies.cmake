# The Debian libraries the platform layer links, found the same way for the build and for a
# host that uses the installed package (QXWalletConfig.cmake includes this file). No public
# header includes any of them: a host needs them to link the static libraries only.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(JPEG REQUIRED)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(PLIST REQUIRED IMPORTED_TARGET libplist-2.0)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc icu-i18n)
# The image codecs: PNG (pictures of the resource bundle, the camera's frames) and JPEG.
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
# The web view's script engine (ES5.1) and its HTML5 parser.
pkg_check_modules(DUKTAPE REQUIRED IMPORTED_TARGET duktape)
pkg_check_modules(GUMBO REQUIRED IMPORTED_TARGET gumbo)
# The public-suffix list curl itself uses (cookie domains).
pkg_check_modules(PSL REQUIRED IMPORTED_TARGET libpsl)

if(NOT TARGET mbedtls_all)
  find_library(MBEDCRYPTO_LIB mbedcrypto REQUIRED)
  find_library(MBEDX509_LIB mbedx509 REQUIRED)
  find_library(MBEDTLS_LIB mbedtls REQUIRED)
  find_path(MBEDTLS_INCLUDE_DIR mbedtls/version.h REQUIRED)
  # Imported, so the installed package names it without exporting it.
  add_library(mbedtls_all INTERFACE IMPORTED GLOBAL)
  set_target_properties(mbedtls_all PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${MBEDTLS_INCLUDE_DIR}
    INTERFACE_LINK_LIBRARIES "${MBEDTLS_LIB};${MBEDX509_LIB};${MBEDCRYPTO_LIB}")
endif()
