/*
 * Runs one fingerprint payment call as part of view loading and reports the answer from a
 * callback. The callback holds the screen weakly, so a pending call does not keep a closed screen
 * alive. The two remaining overrides only forward to the base class.
 */
#include "safepay/UI/Controllers/Fingerprint/QXFPTestViewController.h"

#include <px/base/Format.h>
#include <px/ui/AlertView.h>

#include "fingerprint/Utils/Fingerprint/QXWalletFPSettingUtil.h"

namespace qxw {

std::shared_ptr<QXFPTestViewController> QXFPTestViewController::create() {
    return ViewController::createAs<QXFPTestViewController>();
}

void QXFPTestViewController::viewDidLoad() {
    QXWalletBaseViewController::viewDidLoad();
    // Without fingerprint support the screen stays as the base class made it: no call is started
    // and no alert appears.
    if (!QXWalletFPSettingUtil::isDeviceSupportFingerprint()) return;
    std::weak_ptr<px::Object> weak = weak_from_this();
    QXWalletFPSettingUtil::openFingerprintPayCallback(px::Value(), [weak](const QXWalletFPStatusInfoRef& status) {
        // The title is the bare status number, so a status of 2 reads "2".
        auto alert = px::ui::AlertView::createWithTitleMessageDelegateCancelButtonTitleOtherButtonTitles(
            px::format("%ld", long(status->fingerprintStatus())), "测试!!", weak, "OK", {});
        alert->show();
    });
}

void QXFPTestViewController::viewWillAppear(bool animated) { QXWalletBaseViewController::viewWillAppear(animated); }

void QXFPTestViewController::didReceiveMemoryWarning() { QXWalletBaseViewController::didReceiveMemoryWarning(); }

}  // namespace qxw
