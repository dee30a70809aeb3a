# The installed package: the SDK's and the platform's libraries, the UI driver, the public
# headers (<qxwallet/...>) and the platform's (<px/...>), the SDK's resource bundle, a CMake
# package
#   find_package(QXWallet 3.4 REQUIRED) ... target_link_libraries(host PRIVATE QXWallet::qxwallet)
#   (QXWallet::uidriver adds the UI driver, <px/testing/UiDriver.h>)
# and pkg-config files (qxwallet.pc, qxwallet-uidriver.pc). A host sees the public API and the
# platform only: the modules' own headers are not installed, nor is anything of the tests.
include(CMakePackageConfigHelpers)
get_property(_targets GLOBAL PROPERTY QXW_INSTALLED_TARGETS)
set_target_properties(qxw_qxwallet PROPERTIES EXPORT_NAME qxwallet)
# Shared objects (QXW_SHARED_LIBS) carry the version; the ABI changes with the major version.
set_target_properties(${_targets} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
install(TARGETS ${_targets} EXPORT QXWalletTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# What an install needs built, and nothing else: `cmake --build <dir> --target qxwallet_sdk`.
add_custom_target(qxwallet_sdk DEPENDS ${_targets})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/qxwallet DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
# The SDK's resource bundles, for a host to ship (or to name in QXW_RESOURCES_DIR).
set(QXW_RESOURCES_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/qxwallet/resources)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/ DESTINATION ${QXW_RESOURCES_INSTALL_DIR})

set(_cmakedir ${CMAKE_INSTALL_LIBDIR}/cmake/QXWallet)
install(EXPORT QXWalletTargets NAMESPACE QXWallet:: DESTINATION ${_cmakedir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/QXWalletConfigVersion.cmake
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/QXWalletConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/QXWalletConfig.cmake
                              INSTALL_DESTINATION ${_cmakedir} PATH_VARS QXW_RESOURCES_INSTALL_DIR)
install(FILES ${PROJECT_BINARY_DIR}/QXWalletConfig.cmake ${PROJECT_SOURCE_DIR}/cmake/QXWalletDependencies.cmake
              ${PROJECT_BINARY_DIR}/QXWalletConfigVersion.cmake
        DESTINATION ${_cmakedir})

# pkg-config. The prefix is found from the file's own place (so the install can move, and a
# DESTDIR staging works) unless the directories are absolute.
set(_pcdir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
if(IS_ABSOLUTE ${CMAKE_INSTALL_LIBDIR})
  set(QXW_PC_PREFIX ${CMAKE_INSTALL_PREFIX})
  set(QXW_PC_LIBDIR ${CMAKE_INSTALL_LIBDIR})
else()
  file(RELATIVE_PATH _up /p/${_pcdir} /p)
  string(REGEX REPLACE "/$" "" _up "${_up}")
  set(QXW_PC_PREFIX "\${pcfiledir}/${_up}")
  set(QXW_PC_LIBDIR "\${prefix}/${CMAKE_INSTALL_LIBDIR}")
endif()
if(IS_ABSOLUTE ${CMAKE_INSTALL_INCLUDEDIR})
  set(QXW_PC_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR})
else()
  set(QXW_PC_INCLUDEDIR "\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}")
endif()
# The libraries in link order (each before what it uses), then the Debian ones. No public header
# includes a Debian library: with static libraries a host links them all (Requires); shared
# objects bring their own (Requires.private, for a static link).
set(QXW_PC_LIBS)
foreach(m qxwallet loginpass tracker accountlib portal appconnection appearance safepay commonui fingerprint
          commonlogic security foundation)
  string(APPEND QXW_PC_LIBS " -lqxw_${m}")
endforeach()
foreach(t ui device net storage system crypto rt dispatch base)
  string(APPEND QXW_PC_LIBS " -lpx_${t}")
endforeach()
set(_pc_requires "libcurl libplist-2.0 pugixml icu-uc icu-i18n libpng duktape gumbo libpsl openssl libjpeg")
set(_mbed)
get_target_property(_mbed_libs mbedtls_all INTERFACE_LINK_LIBRARIES)
foreach(l ${_mbed_libs})
  string(APPEND _mbed " ${l}")
endforeach()
if(QXW_LIBRARY_TYPE STREQUAL "STATIC")
  set(QXW_PC_REQUIRES "Requires: ${_pc_requires}")
  string(APPEND QXW_PC_LIBS "${_mbed} -pthread")
  set(QXW_PC_LIBS_PRIVATE "")
else()
  set(QXW_PC_REQUIRES "Requires.private: ${_pc_requires}")
  string(APPEND QXW_PC_LIBS " -pthread")
  set(QXW_PC_LIBS_PRIVATE "Libs.private:${_mbed}")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/qxwallet.pc.in ${PROJECT_BINARY_DIR}/qxwallet.pc @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/cmake/qxwallet-uidriver.pc.in ${PROJECT_BINARY_DIR}/qxwallet-uidriver.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/qxwallet.pc ${PROJECT_BINARY_DIR}/qxwallet-uidriver.pc DESTINATION ${_pcdir})
