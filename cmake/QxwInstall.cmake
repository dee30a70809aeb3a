# The installed package: the SDK's and the platform's libraries, the public headers
# (include/qxwallet/) and the platform's (include/px/), a CMake package
#   find_package(QXWallet) ... target_link_libraries(host PRIVATE QXWallet::qxwallet)
# and a pkg-config file (qxwallet.pc). A host sees the public API and the platform only: the
# modules' own headers are not installed.
include(GNUInstallDirs)
get_property(_targets GLOBAL PROPERTY QXW_INSTALLED_TARGETS)
set_target_properties(qxw_qxwallet PROPERTIES EXPORT_NAME qxwallet)
install(TARGETS ${_targets} EXPORT QXWalletTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/qxwallet DESTINATION include)
set(_cmakedir ${CMAKE_INSTALL_LIBDIR}/cmake/QXWallet)
install(EXPORT QXWalletTargets NAMESPACE QXWallet:: DESTINATION ${_cmakedir})
install(FILES ${PROJECT_SOURCE_DIR}/cmake/QXWalletConfig.cmake ${PROJECT_SOURCE_DIR}/cmake/QXWalletDependencies.cmake
        DESTINATION ${_cmakedir})

# pkg-config: the libraries in link order (each before what it uses) and the Debian ones.
set(_libs)
foreach(m qxwallet loginpass tracker accountlib portal appconnection appearance safepay commonui fingerprint
          commonlogic security foundation)
  string(APPEND _libs " -lqxw_${m}")
endforeach()
foreach(t testing ui device net storage system crypto rt dispatch base)
  string(APPEND _libs " -lpx_${t}")
endforeach()
get_target_property(_mbed mbedtls_all INTERFACE_LINK_LIBRARIES)
foreach(l ${_mbed})
  string(APPEND _libs " ${l}")
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/cmake/qxwallet.pc.in ${PROJECT_BINARY_DIR}/qxwallet.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/qxwallet.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
