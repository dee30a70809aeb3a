/*
 * Enters the wallet's UI classes in the class registry. For each C++ type the single function
 * names the parent class by string, adds the protocols and hook points it declares, and closes
 * with registerClass(). A class whose parent is also in this list stands after that parent, so a
 * new subclass belongs below its base.
 */
#include "commonui/commonuiModule.h"

#include <px/rt/ClassRegistry.h>

#include "commonui/UI/Controllers/QXBaseVC/QXBarButton.h"
#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseNavigationViewController.h"
#include "commonui/UI/Controllers/PopVC/QXWalletCommonPopViewController.h"
#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"
#include "commonui/UI/Controllers/StatusVC/QXWalletStatusViewController.h"
#include "commonui/UI/Controllers/WebVC/QXKIRUFillAccountWebViewController.h"
#include "commonui/UI/Controllers/WebVC/QXWalletAccountWebViewController.h"
#include "commonui/UI/Controllers/WebVC/QXThreePassVerificationWebViewController.h"
#include "commonui/UI/Controllers/WebVC/QXWalletWebViewController.h"
#include "commonui/UI/Views/QXWalletCopyrightView/QXWalletCopyrightView.h"
#include "commonui/UI/Views/QXWalletBankSelectTableViewCell/QXWalletBankSelectTableViewCell.h"
#include "commonui/UI/Views/QXWalletDisplayCell/QXWalletDisplayCell.h"
#include "commonui/UI/Views/QXWalletProgressHUD/QXWalletProgressHUD.h"
#include "commonui/UI/Views/QXWalletProgressHUD/QXWalletProgressIndicator.h"
#include "commonui/UI/Views/QXWalletToast/QXWalletToast.h"
#include "commonui/UI/Views/QXWalletBaseCell/QXWalletBaseCell.h"
#include "commonui/UI/Views/QXWalletInputCell/QXWalletInputCell.h"
#include "commonui/UI/Views/QXWalletTextField/QXWalletTextField.h"
#include "commonui/UI/Views/SafeKeyboard/QXWalletSecurityKeboardTextField.h"
#include "commonui/UI/Views/SafeKeyboard/QXWalletSecurityKeyboardConfig.h"
#include "commonui/UI/Views/SafeKeyboard/QXWalletSecurityKeyboardInputAccessoryView.h"
#include "commonui/UI/Views/SafeKeyboard/QXWalletSecurityKeyboardNumberButton.h"
#include "commonui/UI/Views/SafeKeyboard/QXWalletSecurityKeyboardNumberPad.h"
#include "commonui/Utils/QXWalletWeakTimerProxy.h"
#include "commonui/Utils/TulvanWalletCommonUIConstant.h"
#include "commonui/UI/Views/AdScrollerView/AdScrollerView.h"
#include "commonui/UI/Views/QXRichLayer/QXRichLayer.h"
#include "commonui/UI/Views/QXWalletRefresh/QXWalletRefreshTableFooterView.h"
#include "commonui/UI/Views/QXWalletRefresh/QXWalletRefreshTableHeaderView.h"
#include "commonui/UI/Views/QXWalletStrikeThroughLabel/QXWalletStrikeThroughLabel.h"
#include "commonui/UI/Views/QXWalletTickerView/QXWalletTickerView.h"
#include "commonui/UI/Views/QXWalletUnderLineButton/QXWalletUnderLineButton.h"
#include "commonui/UI/Views/TulvanWalletAdScrollView/TulvanWalletAdScrollView.h"
#include "commonui/UI/Views/TulvanWalletPageScrollView/TulvanWalletPageScrollView.h"
#include "commonui/UI/Views/TulvanWalletPageScrollView/TulvanWalletPageScrollViewCell.h"
#include "commonui/UI/Controllers/ScanVC/TulvanWalletScanBaseViewController.h"
#include "commonui/UI/Views/QXPopoverView/QXPopoverCell.h"
#include "commonui/UI/Views/QXPopoverView/QXPopoverCellInfo.h"
#include "commonui/UI/Views/QXPopoverView/QXPopoverView.h"
#include "commonui/UI/Views/QXWalletNoticeView/QXWalletNoticeView.h"
#include "commonui/UI/Views/QXWalletPrivacySecurityRemindView/QXWalletPrivacySecurityRemindView.h"

namespace qxw::commonui {

// The type in angle brackets is checked by the compiler, but parent, protocol and method names are
// plain strings, so a rename has to be carried into them by hand. Protocols and hook points go
// between the parent name and the closing registerClass().
void registerClasses() {
    using px::rt::ClassBuilder;
    // The parent is NSObject, not the platform's NSProxy, although the class is called a proxy.
    ClassBuilder<QXWalletWeakTimerProxy>("NSObject").registerClass();
    ClassBuilder<QXWalletWeakTimerLifecycleTracker>("NSObject").registerClass();
    // In C++ this class derives from px::Object; here the parent goes by the platform name
    // NSObject.
    ClassBuilder<TulvanWalletCommonUIConstant>("NSObject").registerClass();
    ClassBuilder<QXWalletProgressIndicator>("UIView").registerClass();
    ClassBuilder<QXWalletProgressHUD>("UIView").registerClass();
    ClassBuilder<QXWalletToast>("NSObject").registerClass();
    ClassBuilder<QXWalletCopyrightView>("UIView").registerClass();
    // Base of the pop, status, web and scan screens below, so it stays above them. The trailing
    // colon in a hook point is part of the Objective-C selector and stands for one argument;
    // viewDidLoad takes none. goBack: and rightItemClick: are the two that are not view lifecycle
    // methods.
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
    // UIInputViewAudioFeedback is the platform protocol through which a custom input view can take
    // part in keyboard click sounds.
    ClassBuilder<QXWalletSecurityKeyboardNumberPad>("UIView").protocol("UIInputViewAudioFeedback").registerClass();
    ClassBuilder<QXWalletSecurityKeyboardInputAccessoryView>("UIView").registerClass();
    ClassBuilder<QXWalletTextField>("UITextField").registerClass();
    // Builds on QXWalletTextField, registered just above. The class name is spelled Keboard,
    // unlike the config, button, pad and accessory view, so a search for SecurityKeyboard misses
    // it.
    ClassBuilder<QXWalletSecurityKeboardTextField>("QXWalletTextField")
        .protocol("QXWalletSafeNumberPadDelegate")
        .registerClass();
    ClassBuilder<QXWalletInputCell>("UITableViewCell").protocol("UITextFieldDelegate").registerClass();
    ClassBuilder<QXWalletBaseCell>("UITableViewCell").registerClass();
    ClassBuilder<QXBarButton>("UIButton").registerClass();
    // In UIKit a bar button item is not a view, unlike the QXBarButton registered before it.
    ClassBuilder<QXBarButtonItem>("UIBarButtonItem").registerClass();
    // This class descends from UINavigationController, not from the base screen, so it declares
    // its own viewDidLoad hook point.
    ClassBuilder<QXWalletBaseNavigationViewController>("UINavigationController")
        .hookPoint("viewDidLoad")
        .registerClass();
    ClassBuilder<QXWalletCommonPopViewController>("QXWalletBaseViewController").registerClass();
    ClassBuilder<QXWalletStatusViewController>("QXWalletBaseViewController").registerClass();
    // Web page screens.
    ClassBuilder<QXWalletWebViewController>("QXWalletBaseViewController").protocol("UIWebViewDelegate").registerClass();
    // A sibling of QXWalletWebViewController, not a subclass, so it names the web view protocol
    // itself; the two classes after it take it as their parent.
    ClassBuilder<QXWalletAccountWebViewController>("QXWalletBaseViewController")
        .protocol("UIWebViewDelegate")
        .protocol("UIScrollViewDelegate")
        .registerClass();
    // Names no protocols: in Objective-C a subclass conforms to what its parent adopts, here the
    // web view and scroll view delegates.
    ClassBuilder<QXThreePassVerificationWebViewController>("QXWalletAccountWebViewController").registerClass();
    ClassBuilder<QXKIRUFillAccountWebViewController>("QXWalletAccountWebViewController").registerClass();
    ClassBuilder<QXWalletDisplayCell>("UITableViewCell").registerClass();
    ClassBuilder<QXWalletBankSelectTableViewCell>("UITableViewCell").registerClass();
    // Widgets: rich text, ticker, paging and banners, refresh views.
    ClassBuilder<QXRichLayer>("CATextLayer").registerClass();
    ClassBuilder<QXWalletStrikeThroughLabel>("UILabel").registerClass();
    ClassBuilder<QXWalletUnderLineButton>("UIButton").registerClass();
    ClassBuilder<QXWalletTickerView>("UIView").registerClass();
    ClassBuilder<TulvanWalletPageScrollViewCell>("UIView").registerClass();
    ClassBuilder<TulvanWalletPageScrollView>("UIView").protocol("UIScrollViewDelegate").registerClass();
    // Both protocols carry the name of the page scroll view registered above: this class adopts
    // its data source and its delegate roles.
    ClassBuilder<TulvanWalletAdScrollView>("UIView")
        .protocol("TulvanWalletPageScrollViewDataSource")
        .protocol("TulvanWalletPageScrollViewDelegate")
        .registerClass();
    ClassBuilder<AdScrollerView>("UIView").protocol("UIScrollViewDelegate").registerClass();
    ClassBuilder<QXWalletRefreshTableHeaderView>("UIView").registerClass();
    ClassBuilder<QXWalletRefreshTableFooterView>("UIView").registerClass();
    // Popover menu, notice banner, privacy reminder, camera scan screen.
    ClassBuilder<QXPopoverCellInfo>("NSObject").registerClass();
    // A table cell; QXPopoverView below adopts the table view's data source and delegate
    // protocols.
    ClassBuilder<QXPopoverCell>("UITableViewCell").registerClass();
    ClassBuilder<QXPopoverView>("UIView")
        .protocol("UITableViewDataSource")
        .protocol("UITableViewDelegate")
        .registerClass();
    ClassBuilder<QXWalletNoticeView>("UIView").registerClass();
    ClassBuilder<QXWalletPrivacySecurityRemindView>("UIView").registerClass();
    // UIKit's image picker expects a delegate that adopts both the picker and the navigation
    // controller protocols, so those two go together. The AVCapture protocol is the one through
    // which captured video frames are delivered.
    ClassBuilder<TulvanWalletScanBaseViewController>("QXWalletBaseViewController")
        .protocol("UIImagePickerControllerDelegate")
        .protocol("UINavigationControllerDelegate")
        .protocol("UIAlertViewDelegate")
        .protocol("AVCaptureVideoDataOutputSampleBufferDelegate")
        .registerClass();
}

}  // namespace qxw::commonui
