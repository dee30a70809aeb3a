#include "loginpass/UI/KIRULoginViewController.h"

#include <px/dispatch/Queue.h>

#include "commonlogic/Logic/Manager/QXWalletSDKMainManagerLink.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackManager.h"

namespace qxw {

namespace {
constexpr const char* kPayCodeKey = "Key_QXWalletPay_Observer_Msg_Pay_Code";
constexpr const char* kPayDescKey = "Key_QXWalletPay_Observer_Msg_Pay_Desc";
constexpr int kPayCancelled = 2;

// Only a dictionary whose "notice" is a number with the value NO keeps the report back.
bool wantsNotice(const px::Value& options) {
    if (!options.isDictionary()) return true;
    px::Value notice = options["notice"];
    return !(notice.isNumber() && !notice.boolValue());
}
}  // namespace

std::shared_ptr<KIRULoginViewController> KIRULoginViewController::create() {
    return ViewController::createAs<KIRULoginViewController>();
}

void KIRULoginViewController::goBack(const px::Value& options) {
    if (wantsNotice(options)) {
        px::dispatch::Queue::main()->after(0.1, [] {
            px::Dictionary result;
            result.set(kPayCodeKey, px::Value(static_cast<long long>(kPayCancelled)));
            result.set(kPayDescKey, px::Value(px::String("statecode={2};order_no={(null)};notify={(null)};")));
            QXWalletSDKMainManagerLink::payFailed(px::Value(result));
        });
    }
    QXWalletUIStackManager::shareInstance()->popToViewControllerAnimated(
        QXWalletSDKMainManagerLink::rootViewController(), true);
}

}  // namespace qxw
