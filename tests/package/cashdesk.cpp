// A host that pays an order at the wallet's cash desk as its user does, built against the
// installed SDK and its UI driver alone: it starts the platform from a profile folder, points the
// SDK's custom server environment at a payment server, and plays the user through the screens
// (the pay method row, the debit card on the chooser, "选定", the pay password on the secure pad,
// the result screen's "完成") with the demo host's scripted user. It exits 0 when the SDK reported
// the order paid.
//   cashdesk-host PROFILE-FOLDER STATE-FOLDER SERVER-URL CA-PEM PAY-PASSWORD ORDER-NO [NAME=ADDRESS:PORT ...]
// (the server's named hosts, as the sandbox server prints them)
#include <cstdio>
#include <functional>
#include <string>

#include <px/base/Format.h>
#include <px/dispatch/RunLoop.h>
#include <px/net/HostMap.h>
#include <px/net/TrustStore.h>
#include <px/storage/UserDefaults.h>
#include <px/system/HostStart.h>
#include <px/testing/UiDriver.h>
#include <px/ui/Make.h>
#include <px/ui/NavigationController.h>
#include <px/ui/ViewController.h>
#include <px/ui/Window.h>
#include <qxwallet/QXWallet.h>
#include <qxwallet/QXWalletEntryCodes.h>
#include <qxwallet/QXWalletPayResult.h>
#include <qxwallet/QXWalletSDKMainManager.h>
#include <qxwallet/QXWalletSDKMainManagerDelegate.h>

#include "CashDeskUser.h"

namespace {

constexpr double kStepSeconds = 30;
// An order of 1.00 yuan of the sandbox's merchant, numbered `number` (the server takes an order
// once), paid by its test user "alice".
px::String orderInfo(const px::String& number) {
    return "order_no=" + number + "&sp_no=sandbox-sp-1001&total_amount=100&goods_name=%E6%B2%99%E7%AE%B1&sign=c2lnbg==";
}

void say(const px::String& line) {
    std::printf("cashdesk-host: %s\n", line.c_str());
    std::fflush(stdout);
}

// The host's screen and its delegate of the SDK: logged in as alice; keeps the pay's result.
class Host : public px::ui::ViewController,
             public qxw::QXWalletSDKMainManagerDelegate,
             public qxw::QXWalletSDKMainManagerDelegate_QXWalletPayResultWithCodePayDesc {
public:
    bool isLogin() override { return true; }
    void loginWithDelegateWithController(const px::ObjectRef&, const px::ObjectRef&) override {}
    void onLoginChanaged(const px::Value&) override {}
    px::Value QXWalletLoginInfo(const px::String&) override {
        return px::Dictionary{{"qxuss", "sandbox-login-alice"}, {"uid", "20260001"}, {"displayname", "alice"}};
    }
    px::String QXWalletLoginSToken(const px::String&) override { return px::String(); }
    int getLoginType() override { return 0; }
    void handleWalletErrorWithCode(int code) override { say(px::format("the SDK reports wallet error %d", code)); }
    void QXWalletPayResultWithCodePayDesc(int c, const px::String& text) override {
        say(px::format("the SDK reports code=%d result=%@", c, text));
        if (answered) return;
        answered = true;
        code = c;
        desc = text;
    }

    bool answered = false;
    int code = -1;
    px::String desc;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 7) {
        std::fprintf(stderr,
                     "usage: cashdesk-host PROFILE-FOLDER STATE-FOLDER SERVER-URL CA-PEM PAY-PASSWORD ORDER-NO "
                     "[NAME=ADDRESS:PORT ...]\n");
        return 2;
    }
    const px::String server(argv[3]);
    const px::String orderNumber(argv[6]);
    px::system::startHost(argv[1], argv[2]);
    px::net::TrustStore::shared()->addCertificateAuthorityFile(px::String(argv[4]));
    for (int i = 7; i < argc; ++i) {
        const std::string entry = argv[i];
        const auto eq = entry.find('=');
        if (eq == std::string::npos ||
            !px::net::HostMap::shared()->mapHost(entry.substr(0, eq), entry.substr(eq + 1))) {
            std::fprintf(stderr, "cashdesk-host: not a host entry: %s\n", argv[i]);
            return 2;
        }
    }
    // The developer settings' custom server environment, whose payment hosts are the server's.
    auto defaults = px::storage::UserDefaults::standardUserDefaults();
    defaults->setObjectForKey(px::String("自定义"), "kServiceSelected");
    defaults->setObjectForKey(server + "/", "kPayApiHttpsHost");
    defaults->setObjectForKey(server + "/", "kPayApiHttpHost");
    qxw::registerAll();

    auto host = px::ui::make<Host>();
    host->setTitle("Cash Desk Host");
    auto window = px::ui::Window::create();
    window->setRootViewController(px::ui::NavigationController::createWithRootViewController(host));
    window->makeKeyAndVisible();
    px::dispatch::RunLoop::drain();

    px::String last;
    auto runUntil = [&](const std::function<bool()>& done, double seconds) {
        return px::dispatch::runUntil(
            [&] {
                if (auto text = px::testing::UiDriver::screenText(); text != last) {
                    last = text;
                    std::printf("%s", text.c_str());
                }
                return done();
            },
            seconds);
    };

    auto manager = qxw::QXWalletSDKMainManager::getInstance();
    manager->setRootViewController(host);
    const int started = manager->doPayWithOrderInfoParamsDelegate(orderInfo(orderNumber), px::Value(), host);
    say(px::format("the pay of order %@ (1.00) answers %d", orderNumber, started));
    bool paid = started == qxw::kQXWalletEntryStarted &&
                runUntil([] { return demo::cashDeskIsShown(); }, kStepSeconds) &&
                demo::payAtCashDesk(px::String(argv[5]), "6666", runUntil, say) &&
                runUntil([&] { return host->answered; }, kStepSeconds);
    const px::String expected = px::format(qxw::kQXWalletPayResultDescFormat, 0, orderNumber, px::String::empty());
    paid = paid && host->code == 0 && host->desc == expected;

    manager->setRootViewController(nullptr);
    manager->setDelegate(nullptr);
    window->setRootViewController(nullptr);
    window->setHidden(true);
    px::dispatch::RunLoop::drain();
    px::dispatch::RunLoop::settleBackgroundWork(kStepSeconds);
    px::system::session().end();
    say(paid ? "done: the order is paid" : "failed: the order is not paid");
    return paid ? 0 : 1;
}
