#include "foundation/foundationModule.h"

#include <px/rt/ClassRegistry.h>

#include "foundation/Utils/Cache/QXWalletFileCache.h"
#include "foundation/Utils/Cache/QXWalletMemoryCache.h"
#include "foundation/Utils/Cache/QXWalletMemoryCacheItem.h"
#include "foundation/Utils/Cache/QXWalletMemoryCacheManager.h"
#include "foundation/Utils/Cache/QXWalletMemoryCacheMeta.h"
#include "foundation/Utils/Context/QXWalletApplication.h"
#include "foundation/Utils/Context/QXWalletApplicationFactory.h"
#include "foundation/Utils/Context/QXWalletApplicationManager.h"
#include "foundation/Utils/Context/QXWalleNavigationController.h"
#include "foundation/Utils/Context/QXWalletBootLoader.h"
#include "foundation/Utils/Context/QXWalletClientDelegate.h"
#include "foundation/Utils/Context/QXWalletContext.h"
#include "foundation/Utils/Context/TulvanWallet_FoundationAppDelegate.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackBaseViewController.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackLoader.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackManager.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackNavigationController.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackRootViewController.h"
#include "foundation/Utils/Logger/MerrowLogger.h"
#include "foundation/Utils/Network/QXWalletCheckNetwork.h"
#include "foundation/Utils/Network/QXWalletHttpRequest.h"
#include "foundation/Utils/QXWalletCheckTools.h"
#include "foundation/Utils/Service/QXWalletRunServiceOnce.h"
#include "foundation/Utils/Service/QXWalletServiceInfo.h"
#include "foundation/Utils/Service/QXWalletServiceManager.h"

namespace qxw::foundation {

void registerClasses() {
    using px::rt::ClassBuilder;
    ClassBuilder<QXWalletServiceManager>("NSObject").registerClass();
    ClassBuilder<QXWalletServiceInfo>("NSObject").registerClass();
    ClassBuilder<QXWalletRunServiceOnce>("NSObject").registerClass();
    ClassBuilder<QXWalletFileCache>("NSObject").registerClass();
    ClassBuilder<QXWalletMemoryCache>("NSObject").registerClass();
    ClassBuilder<QXWalletMemoryCacheItem>("NSObject").registerClass();
    ClassBuilder<QXWalletMemoryCacheManager>("NSObject").registerClass();
    ClassBuilder<QXWalletMemoryCacheMeta>("NSObject").registerClass();
    ClassBuilder<QXWalletContext>("NSObject").registerClass();
    ClassBuilder<QXWalletApplication>("NSObject").registerClass();
    ClassBuilder<QXWalletApplicationManager>("NSObject").registerClass();
    ClassBuilder<QXWalletApplicationFactory>("NSObject").registerClass();
    ClassBuilder<TulvanWallet_FoundationAppDelegate>("NSObject")
        .protocol(kQXWalletApplicationDelegateProtocol)
        .registerClass();
    ClassBuilder<QXWalletBootLoader>("NSObject").registerClass();
    ClassBuilder<QXWalletClientDelegate>("UIResponder").protocol("UIApplicationDelegate").registerClass();
    ClassBuilder<QXWalleNavigationController>("UINavigationController").registerClass();
    ClassBuilder<QXWalletUIStackManager>("NSObject").registerClass();
    ClassBuilder<QXWalletUIStackLoader>("NSObject").protocol("UINavigationControllerDelegate").registerClass();
    ClassBuilder<QXWalletUIStackRootViewController>("UIViewController").registerClass();
    ClassBuilder<QXWalletUIStackNavigationController>("UINavigationController")
        .protocol("UINavigationBarDelegate")
        .registerClass();
    ClassBuilder<QXWalletUIStackRootNavigationController>(QXWalletUIStackNavigationController::kClassName)
        .registerClass();
    ClassBuilder<QXWalletUIStackBaseViewController>("UIViewController").registerClass();
    ClassBuilder<QXWalletHttpRequest>("NSObject").registerClass();
    ClassBuilder<QXWalletCheckNetwork>("NSObject").registerClass();
    ClassBuilder<QXWalletCheckTools>("NSObject").registerClass();
    ClassBuilder<MerrowLogger>("NSObject").registerClass();
}

}  // namespace qxw::foundation
