# Debian libraries the platform layer wraps (shared with the installed package), and the
# sandbox server's HTTP library.
include(${CMAKE_CURRENT_LIST_DIR}/QXWalletDependencies.cmake)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
