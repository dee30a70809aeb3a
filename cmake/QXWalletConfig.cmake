# find_package(QXWallet): the wallet SDK and the platform it stands on.
#   QXWallet::qxwallet  the SDK (public headers <qxwallet/...>, the platform's <px/...>)
#   QXWallet::px_<t>    a platform target (base, dispatch, rt, crypto, system, storage, net,
#                       device, ui, testing)
include(CMakeFindDependencyMacro)
include(${CMAKE_CURRENT_LIST_DIR}/QXWalletDependencies.cmake)
find_dependency(GTest)  # the platform's testing target (UI driver, test sessions)
include(${CMAKE_CURRENT_LIST_DIR}/QXWalletTargets.cmake)
