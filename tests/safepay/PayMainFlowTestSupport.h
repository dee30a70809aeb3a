#pragma once
#include <functional>

#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

#include <px/base/Format.h>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/dispatch/NotificationCenter.h>
#include <px/ui/NavigationController.h>
#include <px/ui/ViewController.h>

#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackLoader.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackNavigationController.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackRootViewController.h"
#include <px/testing/TestSession.h>

#include <sandbox/PayRoutes.h>
#include "QXWalletPayMainManagerTestSupport.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "commonlogic/UI/Models/QXWalletUserResultInfo.h"
#include "commonlogic/UI/Models/UserConsumptionInfoItem.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/Logic/Manager/QXWalletPayMainManagerDelegate.h"
#include "safepay/Logic/Models/QXWalletMethodsOfPayItem.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayLogic.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayPayManager.h"
#include "safepay/Logic/Models/QXWalletPayInfo.h"
#include "safepay/Logic/Public/QXWalletPayLogicPulic.h"
#include "safepay/UI/Controllers/PayVC/QXWalletCashDeskViewController.h"
#include "safepay/UI/Models/Result/QXWalletPayResultInfo.h"

namespace qxw::testsupport {

// The host's pay delegate: keeps every message it gets, in order.
class RecordingPayHost : public px::Object,
                         public QXWalletPayMainManagerDelegate_QXWalletPaySuccessed,
                         public QXWalletPayMainManagerDelegate_QXWalletPayFailed,
                         public QXWalletPayMainManagerDelegate_QXWalletPayFailedInWallet,
                         public QXWalletPayMainManagerDelegate_QXWalletBindSuccessed,
                         public QXWalletPayMainManagerDelegate_QXWalletBindFailed,
                         public QXWalletPayMainManagerDelegate_QXWalletResetPasswordSuccessed,
                         public QXWalletPayMainManagerDelegate_QXWalletResetPasswordFailed {
public:
    struct Message {
        px::String name;
        px::Value data;
        // An entry of the message's result dictionary.
        px::Value entry(const char* key) const {
            if (data.isDictionary()) return data[key];
            if (auto d = std::dynamic_pointer_cast<px::MutableDictionary>(data.object())) return d->objectForKey(key);
            return px::Value();
        }
    };
    static std::shared_ptr<RecordingPayHost> create() { return std::make_shared<RecordingPayHost>(); }

    void QXWalletPaySuccessed(const px::Value& d) override { messages.push_back({"QXWalletPaySuccessed", d}); }
    void QXWalletPayFailed(const px::Value& d) override { messages.push_back({"QXWalletPayFailed", d}); }
    void QXWalletPayFailedInWallet(const px::Value& d) override {
        messages.push_back({"QXWalletPayFailedInWallet", d});
    }
    void QXWalletBindSuccessed(const px::Value& d) override { messages.push_back({"QXWalletBindSuccessed", d}); }
    void QXWalletBindFailed(const px::Value& d) override { messages.push_back({"QXWalletBindFailed", d}); }
    void QXWalletResetPasswordSuccessed(const px::Value& d) override {
        messages.push_back({"QXWalletResetPasswordSuccessed", d});
    }
    void QXWalletResetPasswordFailed(const px::Value& d) override {
        messages.push_back({"QXWalletResetPasswordFailed", d});
    }

    const Message* last() const { return messages.empty() ? nullptr : &messages.back(); }
    std::vector<Message> messages;
};

// The first screen of class T anywhere under vc: navigation stacks, children, presented screens
// and the wallet's own stacks over the host's navigation.
template <class T>
std::shared_ptr<T> findScreen(const px::ui::ViewControllerRef& vc) {
    if (!vc) return nullptr;
    if (auto found = std::dynamic_pointer_cast<T>(vc)) return found;
    std::vector<px::ui::ViewControllerRef> next = vc->childViewControllers();
    if (auto nav = std::dynamic_pointer_cast<px::ui::NavigationController>(vc)) {
        next.insert(next.end(), nav->viewControllers().begin(), nav->viewControllers().end());
    }
    next.push_back(vc->presentedViewController());
    if (auto stackRoot = std::dynamic_pointer_cast<QXWalletUIStackRootViewController>(vc);
        stackRoot && stackRoot->loader()) {
        next.push_back(stackRoot->loader()->navigationController());
    }
    for (const auto& c : next) {
        if (auto found = findScreen<T>(c)) return found;
    }
    return nullptr;
}

// A host screen in the host's navigation controller, over which the wallet's screens go.
struct HostScreens {
    HostScreens()
        : root(px::ui::ViewController::create()),
          nav(px::ui::NavigationController::createWithRootViewController(root)) {}
    template <class T>
    std::shared_ptr<T> find() const {
        return findScreen<T>(nav);
    }
    px::ui::ViewControllerRef root;
    px::ui::NavigationControllerRef nav;
};

// The cash desk's own part of a pay: the pay request with the sandbox's test password on the
// desk's second bound card, then the success announcement the result screen makes.
inline void payAtTheCashDesk(const std::shared_ptr<QXWalletCashDeskViewController>& desk,
                             px::testing::TestSession& ts) {
    auto mm = QXWalletPayMainManager::getInstance();
    auto item = desk->viewModel()->payItem();
    ASSERT_TRUE(item && item->bindCardArray && mm->orderInfo);
    auto info = QXWalletPayInfo::create();
    info->orderInfo = mm->orderInfo;
    info->userInfo = QXWalletUserInfo::create();
    info->userInfo->mobilePassword = sandbox::PayRoutes::kPaymentPassword;
    info->setCardInfo(item->bindCardArray->objectAtIndex(1).as<QXWalletCardInfo>());
    std::shared_ptr<QXWalletPayResultInfo> paid;
    TulvanWalletSafePayLogic::sharedLogic()->payManager()->payBlock(
        info, [&](const std::shared_ptr<QXWalletPayResultInfo>& r) { paid = r; });
    ASSERT_TRUE(ts.runUntil([&] { return paid != nullptr; }, 60));
    ASSERT_EQ(paid->resultCode, 0) << paid->retMsg.utf8();
    QXWalletPayLogicPulic::doPaySuccessLogicWithPayCodePayDescDismissViewController(
        0, px::format(kQXWalletPayResultDescFormat, 0, mm->orderInfo->order_no, mm->orderInfo->notify), nullptr);
}

// A session with a fake user, the host's screens as the pay root and a recording host delegate.
class PayMainScreensTest : public PaySessionTest {
protected:
    void SetUp() override {
        PaySessionTest::SetUp();
        host = RecordingPayHost::create();
        m()->setDelegate(host);
        m()->setSdkRootController(screens.root);
    }
    static std::shared_ptr<QXWalletPayMainManager> m() { return QXWalletPayMainManager::getInstance(); }
    static void post(const char* name, const px::ObjectRef& object = nullptr, const px::Dictionary& info = {}) {
        px::dispatch::NotificationCenter::defaultCenter()->postNotification(name, object, info);
    }
    // A user-info answer with `code` and `msg` and an empty order.
    static std::shared_ptr<QXWalletUserResultInfo> answer(int32_t code, const char* msg = "") {
        auto r = QXWalletUserResultInfo::create();
        r->resultCode = code;
        r->retMsg = msg;
        r->orderInfo = QXWalletOrderInfo::create();
        return r;
    }
    template <class T>
    std::shared_ptr<T> waitFor(double seconds = 5) {
        std::shared_ptr<T> found;
        runUntil([&] { return (found = screens.find<T>()) != nullptr; }, seconds);
        return found;
    }

    HostScreens screens;
    std::shared_ptr<RecordingPayHost> host;
};

}  // namespace qxw::testsupport
