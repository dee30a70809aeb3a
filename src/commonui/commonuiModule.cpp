#include "commonui/commonuiModule.h"

#include <px/rt/ClassRegistry.h>

#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseNavigationViewController.h"
#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"
#include "commonui/UI/Views/QXWalletProgressHUD/QXWalletProgressHUD.h"
#include "commonui/UI/Views/QXWalletProgressHUD/QXWalletProgressIndicator.h"
#include "commonui/UI/Views/QXWalletToast/QXWalletToast.h"
#include "commonui/UI/Views/SafeKeyboard/QXWalletSecurityKeyboardConfig.h"
#include "commonui/UI/Views/SafeKeyboard/QXWalletSecurityKeyboardNumberButton.h"
#include "commonui/UI/Views/SafeKeyboard/QXWalletSecurityKeyboardNumberPad.h"
#include "commonui/Utils/QXWalletWeakTimerProxy.h"
#include "commonui/Utils/TulvanWalletCommonUIConstant.h"

namespace qxw::commonui {

void registerClasses() {
    using px::rt::ClassBuilder;
    ClassBuilder<QXWalletWeakTimerProxy>("NSObject").registerClass();
    ClassBuilder<QXWalletWeakTimerLifecycleTracker>("NSObject").registerClass();
    ClassBuilder<TulvanWalletCommonUIConstant>("NSObject").registerClass();
    ClassBuilder<QXWalletProgressIndicator>("UIView").registerClass();
    ClassBuilder<QXWalletProgressHUD>("UIView").registerClass();
    ClassBuilder<QXWalletToast>("NSObject").registerClass();
    ClassBuilder<QXWalletBaseViewController>("QXWalletUIStackBaseViewController")
        .protocol("UIActionSheetDelegate")
        .hookPoint("viewDidLoad")
        .hookPoint("viewWillAppear:")
        .hookPoint("viewDidAppear:")
        .hookPoint("viewWillDisappear:")
        .hookPoint("viewDidDisappear:")
        .hookPoint("goBack:")
        .hookPoint("rightItemClick:")
        .registerClass();
    ClassBuilder<QXWalletSecurityKeyboardConfig>("NSObject").registerClass();
    ClassBuilder<QXWalletSecurityKeyboardNumberButton>("UIButton").registerClass();
    ClassBuilder<QXWalletSecurityKeyboardNumberPad>("UIView").protocol("UIInputViewAudioFeedback").registerClass();
    ClassBuilder<QXWalletBaseNavigationViewController>("UINavigationController").hookPoint("viewDidLoad").registerClass();
}

}  // namespace qxw::commonui
