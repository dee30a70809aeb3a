#pragma once
#include <functional>
#include <memory>
#include <string>

#include <px/base/Format.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/dispatch/RunLoop.h>
#include <px/storage/UserDefaults.h>
#include <px/ui/NavigationController.h>
#include <px/ui/ViewController.h>
#include <px/ui/Window.h>

#include <qxwallet/QXWallet.h>
#include <qxwallet/QXWalletPayResult.h>
#include <qxwallet/QXWalletSDKMainManager.h>
#include <qxwallet/QXWalletSDKMainManagerDelegate.h>

#include "CashDeskUser.h"

namespace demo {

// The demo host's order of 1.00 at the sandbox's merchant "sandbox-sp-1001", numbered `number`
// (the sandbox takes an order once, so each launch that pays names one of its own).
inline std::string demoOrderInfo(const std::string& number) {
    return "order_no=" + number + "&sp_no=sandbox-sp-1001&total_amount=100&goods_name=%E6%B2%99%E7%AE%B1&sign=c2lnbg==";
}

// The host's screen and delegate, logged in as the sandbox user alice; it keeps the first pay
// result the SDK reports.
class PayingHost : public px::ui::ViewController,
                   public qxw::QXWalletSDKMainManagerDelegate,
                   public qxw::QXWalletSDKMainManagerDelegate_QXWalletPayResultWithCodePayDesc {
public:
    static constexpr const char* kLoginToken = "sandbox-login-alice";

    bool isLogin() override { return true; }
    void loginWithDelegateWithController(const px::ObjectRef&, const px::ObjectRef&) override {}
    void onLoginChanaged(const px::Value&) override {}
    px::Value QXWalletLoginInfo(const px::String&) override {
        return px::Dictionary{{"qxuss", kLoginToken}, {"uid", "20260001"}, {"displayname", "alice"}};
    }
    px::String QXWalletLoginSToken(const px::String&) override { return px::String(); }
    int getLoginType() override { return 0; }
    void handleWalletErrorWithCode(int) override {}
    void QXWalletPayResultWithCodePayDesc(int c, const px::String& text) override {
        if (answered) return;
        answered = true;
        code = c;
        desc = text;
    }

    bool answered = false;
    int code = -1;
    px::String desc;
};

// Points the developer settings' custom server environment at the payment server at `baseURL`
// (both payment hosts) and registers the SDK, as the host does before its first entry.
inline void useServerAndRegister(const px::String& baseURL) {
    auto defaults = px::storage::UserDefaults::standardUserDefaults();
    defaults->setObjectForKey(px::String("自定义"), "kServiceSelected");
    defaults->setObjectForKey(baseURL + "/", "kPayApiHttpsHost");
    defaults->setObjectForKey(baseURL + "/", "kPayApiHttpHost");
    qxw::registerAll();
}

// Shows `host` titled "Demo Host" at the root of a navigation stack in a new key window.
inline px::ui::WindowRef showInKeyWindow(const std::shared_ptr<PayingHost>& host) {
    host->setTitle("Demo Host");
    auto window = px::ui::Window::create();
    window->setRootViewController(px::ui::NavigationController::createWithRootViewController(host));
    window->makeKeyAndVisible();
    px::dispatch::RunLoop::drain();
    return window;
}

// The pay as the demo host's user makes it: the host enters the wallet with its order numbered
// `number`, the user pays at the cash desk with `password` and the debit card ending in 6666 (each
// step told to `say`), until the host has heard the result and the wallet's screens are gone.
// Answers whether the host heard the paid order's result text.
inline bool payTheOrder(const std::shared_ptr<PayingHost>& host, const std::string& number, const px::String& password,
                        double stepSeconds, const std::function<void(const px::String&)>& say) {
    auto runUntil = [](const std::function<bool()>& done, double s) {
        return px::dispatch::RunLoop::runUntil(done, s);
    };
    auto manager = qxw::QXWalletSDKMainManager::getInstance();
    manager->setRootViewController(host);
    if (!manager->sdkPublicInit(host) || !manager->qxWalletMainEnterWithOrderInfo(px::String(demoOrderInfo(number))) ||
        !runUntil([&] { return host->answered || cashDeskIsShown(); }, stepSeconds) ||
        !payAtCashDesk(password, px::String("6666"), runUntil, say) ||
        !runUntil([&] { return host->answered; }, stepSeconds) ||
        !runUntil([] { return !cashDeskIsShown(); }, stepSeconds))
        return false;
    return host->code == 0 &&
           host->desc == px::format(qxw::kQXWalletPayResultDescFormat, 0, px::String(number), px::String::empty());
}

// The host done with the wallet: the main manager lets go of the host, the window is emptied and
// hidden, and the launch's queued and background work runs out (at most `stepSeconds`).
inline void closeHostScreen(const px::ui::WindowRef& window, double stepSeconds) {
    auto manager = qxw::QXWalletSDKMainManager::getInstance();
    manager->setRootViewController(nullptr);
    manager->setDelegate(nullptr);
    window->setRootViewController(nullptr);
    window->setHidden(true);
    px::dispatch::RunLoop::drain();
    px::dispatch::RunLoop::settleBackgroundWork(stepSeconds);
}

}  // namespace demo
