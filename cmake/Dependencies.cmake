# Debian libraries the platform layer wraps (shared with the installed package), and what only
# the build itself uses: the JSON library (inside the platform's sources only) and the sandbox
# server's HTTP library.
include(${CMAKE_CURRENT_LIST_DIR}/QXWalletDependencies.cmake)
find_package(nlohmann_json 3.10 REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
