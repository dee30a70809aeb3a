// The demo host: a headless application that links the SDK as a phone app would, and pays an
// order with it.
//
// It makes the phone (a Device) and the app (an App) from apps/demo-host/profile/, starts the
// local sandbox server on loopback (or uses the server URL it is given), trusts the sandbox's
// test CA, starts the app's session and registers the SDK. Then, as a host does, it puts its
// own screen in a key window, gives the SDK main manager that screen and itself as delegate
// (logged in as the sandbox user "alice"), starts the pay of an order, plays the user's part
// at the cash desk, and prints every screen shown and the result the SDK reports. Before the
// pay it signs into a sandbox page whose scripts run in a
// web view. It exits 0 when the page greeted the user and the order is paid, 1 otherwise.
//
// With --flow bind-card the host binds a new card instead (logged in as the sandbox user "bob",
// who has no payment password yet): the user types the card on the card form, the SMS code on
// the SMS page and a new password on the password page, and the host's bind callback ends it.
//
// With --flow bind-and-pay the host pays the order as the sandbox user "erin", whose only bound
// card can no longer pay: on the card list the user taps "使用新银行卡", binds the card on the card
// form, the SMS page and the password page (a new password), and the order is paid with it.
//
// With --flow composite the host pays an order of 100.00 by balance plus card (logged in as the
// sandbox user "dora"): the user changes the pay method at the cash desk, ticks the balance on the
// composite pay screen, types the password on the secure pad and leaves the result screen.
//
// With --flow real-name the host runs the real-name authentication (logged in as the sandbox user
// "dave"): the user types the name and the ID number, confirms the payment password, skips the
// card step, holds both sides of the ID card before the camera (the pictures of the device
// profile's camera folder, pushed as camera frames) and submits them; the host's callback ends it.
//
// With --flow web-cashier the host pays an order that the payment server takes on its web cashier
// page: the user taps "确认付款" and then "完成" on the page, and the host hears "成功".
//
// With --flow login the host leaves the login to the wallet (the embedded login): it starts the
// pay while logged out, the wallet shows the account login page, the user types the sandbox
// account's name and password into it, and the pay goes on at the cash desk. The user then logs
// in by face on the host's own form; at the next pay the user leaves the account at the cash desk
// ("退出账号"), pays again and registers a new account by SMS on the login page (the phone's
// messages screen sends the text to the server's carrier route).
//
// With --flow account the host uses the account library without the wallet: it configures it for
// the sandbox, logs the sandbox account "alice_sbx" in through its own login form, starts the team's
// second app (a second demo-host, --flow account-sibling), which takes the shared login from the
// team's keychain group, fetches stokens and confirms a PC's QR-code login. With --flow face-login
// the user enrols a face from the front camera (the profile's camera picture), logs out and logs
// in by face; a stranger's face is refused.
//
// Usage: demo-host [--server URL] [--ca PEM] [--profile DIR] [--state DIR]
//                  [--flow NAME] [--resources DIR]     (NAME: pay, the default, or a flow above)
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <px/base/Format.h>
#include <px/base/Json.h>
#include <px/base/PropertyList.h>
#include <px/dispatch/Queue.h>
#include <px/dispatch/RunLoop.h>
#include <px/net/HTTPClient.h>
#include <px/net/HostMap.h>
#include <px/net/TrustStore.h>
#include <px/net/URLRequest.h>
#include <sandbox/PaymentRoutes.h>
#include <sandbox/Server.h>
#include <px/storage/UserDefaults.h>
#include <px/system/App.h>
#include <px/system/Device.h>
#include <px/system/HostStart.h>
#include <px/system/Session.h>
#include <px/testing/UiDriver.h>
#include <px/ui/Label.h>
#include <px/ui/Make.h>
#include <px/ui/NavigationController.h>
#include <px/ui/Window.h>

#include <px/device/TextMessageCarrier.h>
#include <qxwallet/QXWallet.h>
#include <qxwallet/QXWalletAccountLibrary.h>
#include <qxwallet/QXWalletEntryCodes.h>
#include <qxwallet/QXWalletPayResult.h>
#include <qxwallet/QXWalletSDKMainManager.h>

#include <sandbox/AccountLoginRoutes.h>
#include <sandbox/AccountNativeRoutes.h>
#include <sandbox/PayRoutes.h>
#include <sandbox/TrackerRoutes.h>
#include <sandbox/WTRoutes.h>
#include "AccountUser.h"
#include "LoginUser.h"
#include "BindCardUser.h"
#include "RealNameUser.h"
#include "CashDeskUser.h"
#include "CompositeUser.h"
#include "PageVisit.h"
#include "ServerRecords.h"
#include "WebCashierUser.h"

namespace {

struct Options {
    std::string server;
    std::string ca;
    std::string profile = QXW_SOURCE_DIR "/apps/demo-host/profile";
    std::string state;
    std::string flow = "pay";
    // The SDK's resource bundle folder this host ships (the SDK looks nowhere else).
    std::string resources = QXW_SOURCE_DIR "/resources";
};

// The order the host pays: the sandbox merchant's, 1.00 yuan for "沙箱".
constexpr const char* kOrder =
    "order_no=SBDEMO20260101&sp_no=sandbox-sp-1001&total_amount=100&goods_name=%E6%B2%99%E7%AE%B1&sign=c2lnbg==";
// The next order the login flow's user starts (a paid order is not paid twice).
constexpr const char* kNextOrder =
    "order_no=SBDEMO20260102&sp_no=sandbox-sp-1001&total_amount=100&goods_name=%E6%B2%99%E7%AE%B1&sign=c2lnbg==";
// The logins of the sandbox's test users "alice" (pays) and "bob" (binds his first card), as the
// sandbox knows them.
constexpr const char* kLoginToken = "sandbox-login-alice";
constexpr const char* kBindLoginToken = "sandbox-login-bob";
// "erin" has no payment password and one bound card that can no longer pay.
constexpr const char* kBindAndPayLoginToken = "sandbox-login-erin";
// The order paid by balance plus card, 100.00, by the sandbox user "dora" (30.00 of balance).
constexpr const char* kCompositeOrder =
    "order_no=SBCOMP20261231&sp_no=sandbox-sp-1001&total_amount=10000&goods_name=%E6%B2%99%E7%AE%B1&sign=c2lnbg==";
constexpr const char* kCompositeLoginToken = "sandbox-login-dora";
constexpr const char* kRealNameLoginToken = "sandbox-login-dave";
// The order of the merchant that takes its pays on the web cashier page, 1.00 yuan, paid by alice.
constexpr const char* kWebCashierOrder =
    "order_no=SBH520261231&sp_no=sandbox-sp-h5&total_amount=100&goods_name=%E6%B2%99%E7%AE%B1&sign=c2lnbg==";
// The SDK's spacing of analytics uploads, in seconds, and the user default holding the time of
// the last one.
constexpr double kTrackerUploadSpacing = 5.0;
constexpr const char* kLastUploadStatTimeKey = "kLastUploadStatTime";
// How long after the wallet's screens left the SDK may still try to send (its delayed tries).
constexpr double kLastTrackerTrySeconds = 2.0;
// Bounds of the steps, in seconds: the whole run stays well under a minute.
constexpr double kStepSeconds = 15;

void say(const px::String& line) {
    std::printf("demo-host: %s\n", line.c_str());
    std::fflush(stdout);
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        if (a == "--server" && next(o.server)) continue;
        if (a == "--ca" && next(o.ca)) continue;
        if (a == "--profile" && next(o.profile)) continue;
        if (a == "--state" && next(o.state)) continue;
        if (a == "--flow" && next(o.flow)) continue;
        if (a == "--resources" && next(o.resources)) continue;
        std::fprintf(stderr,
                     "usage: demo-host [--server URL] [--ca PEM] [--profile DIR] [--state DIR] "
                     "[--flow NAME] [--resources DIR]\n");
        return false;
    }
    return true;
}

// Checks what the options name before anything starts: answers the exit code of the first bad
// input (0 when all are usable), having said what is wrong. The state folder is made when
// missing.
int checkInputs(const Options& o) {
    namespace fs = std::filesystem;
    auto bad = [](int code, const std::string& text) {
        std::fprintf(stderr, "demo-host: %s\n", text.c_str());
        return code;
    };
    // The CA file trusts the server the demo is given; the sandbox brings its own test CA.
    if (!o.ca.empty() && o.server.empty())
        return bad(2, "--ca names the CA of a --server URL; without --server the demo trusts the sandbox's own CA");
    std::error_code ec;
    if (!fs::is_directory(o.profile, ec))
        return bad(1, "the profile folder " + o.profile + " does not exist or is not a folder");
    // The app's Info values are required; the phone's facts (device.plist) take their defaults
    // when the file is absent, but one that is there must be readable.
    if (::access((o.profile + "/Info.plist").c_str(), R_OK) != 0)
        return bad(1, "the profile folder " + o.profile + " has no readable Info.plist");
    const std::string deviceFacts = o.profile + "/device.plist";
    if (fs::exists(deviceFacts, ec) && ::access(deviceFacts.c_str(), R_OK) != 0)
        return bad(1, "the profile folder " + o.profile + " has an unreadable device.plist");
    if (!o.ca.empty() && ::access(o.ca.c_str(), R_OK) != 0) return bad(1, "cannot read the CA file " + o.ca);
    if (!o.state.empty()) {
        fs::create_directories(o.state, ec);
        if (ec || !fs::is_directory(o.state, ec))
            return bad(1, "cannot use the state folder " + o.state + ": " +
                              (ec ? ec.message() : std::string("it is not a folder")));
        if (::access(o.state.c_str(), W_OK | X_OK) != 0) return bad(1, "cannot write in the state folder " + o.state);
    }
    return 0;
}

// The host application's screen and its delegate of the SDK: logged in as alice, and it keeps
// the result the SDK reports.
class DemoHost : public px::ui::ViewController,
                 public qxw::QXWalletSDKMainManagerDelegate,
                 public qxw::QXWalletSDKMainManagerDelegate_QXWalletPayResultWithCodePayDesc,
                 public qxw::QXWalletSDKMainManagerDelegate_QXWalletDidBindCardResultCodeInfo {
public:
    bool isLogin() override { return true; }
    void loginWithDelegateWithController(const px::ObjectRef&, const px::ObjectRef&) override {
        say("the SDK asked for a login (the host is logged in already)");
    }
    void onLoginChanaged(const px::Value&) override {}
    px::Value QXWalletLoginInfo(const px::String&) override {
        if (loginToken == px::String(kCompositeLoginToken))
            return px::Dictionary{{"qxuss", loginToken}, {"uid", "20260004"}, {"displayname", "dora"}};
        if (loginToken == px::String(kRealNameLoginToken))
            return px::Dictionary{{"qxuss", loginToken}, {"uid", "20260006"}, {"displayname", "dave"}};
        if (loginToken == px::String(kBindAndPayLoginToken))
            return px::Dictionary{{"qxuss", loginToken}, {"uid", "20260005"}, {"displayname", "erin"}};
        return px::Dictionary{{"qxuss", loginToken},
                              {"uid", loginToken == px::String(kLoginToken) ? "20260001" : "20260002"},
                              {"displayname", loginToken == px::String(kLoginToken) ? "alice" : "bob"}};
    }
    px::String QXWalletLoginSToken(const px::String&) override { return px::String(); }
    int getLoginType() override { return 0; }
    void handleWalletErrorWithCode(int code) override { say(px::format("the SDK reports wallet error %d", code)); }

    // The SDK's report of the pay to its host.
    void QXWalletPayResultWithCodePayDesc(int c, const px::String& text) override {
        say(px::format("host delegate: QXWalletPayResultWithCodePayDesc code=%d result=%@", c, text));
        if (answered) return;
        answered = true;
        code = c;
        desc = text;
    }

    // The SDK's report of a bind to its host.
    void QXWalletDidBindCardResultCodeInfo(int c, const px::String& text) override {
        say(px::format("host delegate: QXWalletDidBindCardResultCodeInfo code=%d result=%@", c, text));
        ++bindCallbacks;
        if (answered) return;
        answered = true;
        code = c;
        desc = text;
    }

    px::String loginToken = kLoginToken;
    bool answered = false;
    int bindCallbacks = 0;
    int code = -1;
    px::String desc;
};

// Prints the front screen each time it shows something new.
class ScreenPrinter {
public:
    void show() {
        px::String text = px::testing::UiDriver::screenText();
        if (text == last_) return;
        last_ = text;
        say("screen:");
        std::printf("%s", text.c_str());
        std::fflush(stdout);
    }
    // Runs the loop until `done` holds (at most `seconds`), printing each new screen.
    bool runUntil(const std::function<bool()>& done, double seconds) {
        bool ok = px::dispatch::runUntil(
            [&] {
                show();
                return done();
            },
            seconds);
        show();
        return ok;
    }

private:
    px::String last_;
};

// The route sets of the sandbox the demo plays against (the server's routes hold them weakly).
struct SandboxRoutes {
    std::shared_ptr<sandbox::PaymentRoutes> payment;
    std::shared_ptr<sandbox::PayRoutes> pay;
    std::shared_ptr<sandbox::WTRoutes> wt;
    std::shared_ptr<sandbox::TrackerRoutes> tracker;
    std::shared_ptr<demo::AccountServer> account;

    bool install(sandbox::Server& server) {
        tracker = sandbox::TrackerRoutes::install(server);
        account = demo::AccountServer::install(server);
        payment = sandbox::PaymentRoutes::install(server);
        if (!payment) return false;
        pay = sandbox::PayRoutes::install(server, payment);
        wt = sandbox::WTRoutes::install(server, payment);
        return pay && wt;
    }
};

// Takes the host's screen and delegate back from the SDK main manager.
void releaseTheSDK() {
    auto manager = qxw::QXWalletSDKMainManager::getInstance();
    manager->setRootViewController(nullptr);
    manager->setDelegate(nullptr);
}

// Gives the SDK main manager the host's screen and starts the pay of the order, as a host does:
// answers whether the SDK took it.
bool startThePay(const std::shared_ptr<DemoHost>& host, const char* order, const px::String& what) {
    auto manager = qxw::QXWalletSDKMainManager::getInstance();
    manager->setRootViewController(host);
    if (!manager->sdkPublicInit(host)) {
        say("the SDK main manager refused the host's screen");
        return false;
    }
    say("starting the pay of " + what);
    if (!manager->qxWalletMainEnterWithOrderInfo(order)) {
        say("the SDK did not take the order");
        return false;
    }
    return true;
}

// Starts the pay of the demo order through the host's pay entry: answers whether the SDK gave the
// answer the user expects (the pay started, or a login first).
bool enterThePay(const std::shared_ptr<DemoHost>& host, int expected, const px::String& when,
                 const char* order = kOrder, const char* orderNo = "SBDEMO20260101") {
    auto manager = qxw::QXWalletSDKMainManager::getInstance();
    manager->setRootViewController(host);
    host->answered = false;
    say(px::format("starting the pay of order %s (1.00)", orderNo) + when);
    const int started = manager->doPayWithOrderInfoParamsDelegate(order, px::Value(), host);
    if (started == expected) return true;
    say(px::format(expected == qxw::kQXWalletEntryNeedLogin ? "the SDK did not ask for a login (%d)"
                                                            : "the pay did not start (%d)",
                   started));
    releaseTheSDK();
    return false;
}

// Plays the pay: answers whether the host heard of a paid order.
bool playThePay(const std::shared_ptr<DemoHost>& host, ScreenPrinter& screens, const px::String& password) {
    if (!startThePay(host, kOrder, "order SBDEMO20260101 (1.00)")) return false;

    screens.runUntil([&] { return host->answered || demo::cashDeskIsShown(); }, kStepSeconds);
    if (demo::cashDeskIsShown()) {
        say("cash desk: the user pays as a person, through the screens");
        const bool played = demo::payAtCashDesk(
            password, px::String("6666"),
            [&](const std::function<bool()>& done, double seconds) { return screens.runUntil(done, seconds); },
            [](const px::String& line) { say(line); });
        if (!played) say("the pay did not go through the screens");
        // A settled pay is reported to the host and the wallet's screens go.
        if (played && !screens.runUntil([&] { return host->answered; }, kStepSeconds))
            say("the SDK reported no result");
        if (played) screens.runUntil([&] { return !demo::cashDeskIsShown(); }, kStepSeconds);
    } else if (!host->answered) {
        say("no cash desk came up");
    }

    releaseTheSDK();
    if (!host->answered) return false;
    px::String expected =
        px::format(qxw::kQXWalletPayResultDescFormat, 0, px::String("SBDEMO20260101"), px::String::empty());
    return host->code == 0 && host->desc == expected;
}

// Pays the composite order by balance plus card, as the user: answers whether the host heard of
// the paid order.
bool playTheCompositePay(const std::shared_ptr<DemoHost>& host, ScreenPrinter& screens, const px::String& password) {
    if (!startThePay(host, kCompositeOrder, "order SBCOMP20261231 (100.00) by balance plus card")) return false;
    px::String reached = demo::payByBalanceAndCard(
        password, [&](const std::function<bool()>& done, double seconds) { return screens.runUntil(done, seconds); },
        kStepSeconds, [](const px::String& line) { say(line); });
    if (reached != px::String("done"))
        say("the pay stopped at the " + (reached.isNil() ? px::String("host's screen") : reached) + " step");
    else if (!screens.runUntil([&] { return host->answered; }, kStepSeconds)) say("the SDK reported no result");
    releaseTheSDK();
    // The result text names the paid order (its notify is what the pay answered).
    return host->answered && host->code == 0 && host->desc.hasPrefix("statecode={0};order_no={SBCOMP20261231};");
}

// Pays the web cashier's order as a person on its page: answers whether the host heard of the pay
// as confirmed ("成功", code 0).
bool playTheWebCashierPay(const std::shared_ptr<DemoHost>& host, ScreenPrinter& screens) {
    if (!startThePay(host, kWebCashierOrder, "order SBH520261231 (1.00), which the server takes on its web cashier"))
        return false;
    px::String reached = demo::payOnTheWebCashier(
        [&](const std::function<bool()>& done, double seconds) { return screens.runUntil(done, seconds); },
        kStepSeconds, [](const px::String& line) { say(line); });
    if (reached != px::String("done")) say("the pay stopped at the " + reached + " step");
    else if (!screens.runUntil([&] { return host->answered; }, kStepSeconds)) say("the SDK reported no result");
    releaseTheSDK();
    return host->answered && host->code == 0 && host->desc == px::String("成功");
}

// Binds a new card as the host's user: answers whether the host heard of a bound card.
bool playTheBind(const std::shared_ptr<DemoHost>& host, ScreenPrinter& screens) {
    auto manager = qxw::QXWalletSDKMainManager::getInstance();
    manager->setRootViewController(host);
    say("starting the bind of a new card");
    const int started =
        manager->doBindCardDelegate(px::Value(px::Dictionary{{"sp_no", px::String("sandbox-sp-1001")}}), host);
    if (started != qxw::kQXWalletEntryStarted) {
        say(px::format("the SDK did not start the bind (%d)", started));
        return false;
    }
    demo::NewCard card{"6217000012345670",           "王小明", "110101199001011234", "13900000002",
                       sandbox::PayRoutes::kSmsCode, "258036"};
    px::String reached = demo::bindNewCard(
        host->navigationController(), card,
        [&](const std::function<bool()>& done, double seconds) { return screens.runUntil(done, seconds); },
        kStepSeconds, [](const px::String& line) { say(line); });
    if (reached == px::String("done")) {
        if (!screens.runUntil([&] { return host->answered; }, kStepSeconds)) say("the host heard nothing of the bind");
    } else say("the bind stopped at the " + (reached.isNil() ? px::String("host's screen") : reached) + " step");
    releaseTheSDK();
    return host->answered && host->code == 0 && host->bindCallbacks == 1;
}

// Runs the real-name authentication as the user: answers whether the host's callback came once,
// with code 0.
bool playTheRealName(const std::shared_ptr<DemoHost>& host, ScreenPrinter& screens, const std::string& profile) {
    auto manager = qxw::QXWalletSDKMainManager::getInstance();
    manager->setRootViewController(host);
    auto picture = [&](const char* file) {
        return px::ui::Image::imageWithData(px::Data::fromString(sandbox::readFile(profile + "/camera/" + file)));
    };
    demo::RealNamePerson person{"李大伟", "110105198506151236", sandbox::PayRoutes::kPaymentPassword,
                                picture("idcard-front.png"), picture("idcard-back.png")};
    if (!person.front || !person.back) {
        say("the device profile has no ID-card pictures for the camera");
        return false;
    }
    int answers = 0, answered = -1;
    say("starting the real-name authentication");
    const int started = manager->doRNAuthWithRootVCAuthGradeDelegateParamsRNAuthBlock(
        host, 1, host, px::Dictionary{{"sp_no", px::String("sandbox-sp-1001")}},
        [&](int code, const px::ErrorRef& error, const px::Value&) {
            ++answers;
            answered = code;
            say(px::format("host callback: real-name result code=%d%@", code,
                           error ? px::String(" error=") + error->domain() : px::String::empty()));
        });
    if (started != qxw::kQXWalletEntryStarted) {
        say(px::format("the SDK did not start the real-name flow (%d)", started));
        return false;
    }
    px::String reached = demo::verifyRealName(
        person, [&](const std::function<bool()>& done, double seconds) { return screens.runUntil(done, seconds); },
        kStepSeconds, [](const px::String& line) { say(line); });
    if (reached != px::String("done"))
        say("the real-name flow stopped at the " + (reached.isNil() ? px::String("host's screen") : reached) + " step");
    else if (!screens.runUntil([&] { return answers > 0; }, kStepSeconds)) say("the host heard nothing");
    releaseTheSDK();
    return answers == 1 && answered == 0;
}

// Pays the order with a new card that the user binds from the card list: answers whether the
// host heard of the paid order.
bool playTheBindAndPay(const std::shared_ptr<DemoHost>& host, ScreenPrinter& screens) {
    if (!startThePay(host, kOrder, "order SBDEMO20260101 (1.00) by a user whose only card can no longer pay"))
        return false;
    demo::NewCard card{"6217000000001236",           "王小明", "110101199001011234", "13500000005",
                       sandbox::PayRoutes::kSmsCode, "258036"};
    px::String reached = demo::payWithNewCardFromTheList(
        host->navigationController(), card,
        [&](const std::function<bool()>& done, double seconds) { return screens.runUntil(done, seconds); },
        kStepSeconds, [](const px::String& line) { say(line); });
    if (reached == px::String("done")) {
        if (!screens.runUntil([&] { return host->answered; }, kStepSeconds)) say("the SDK reported no result");
    } else say("the pay stopped at the " + (reached.isNil() ? px::String("host's screen") : reached) + " step");
    releaseTheSDK();
    // The notify part is what the pay answer carries (the sandbox's card pay gives none).
    return host->answered && host->code == 0 && host->desc.hasPrefix("statecode={0};order_no={SBDEMO20260101};");
}

// Pays the order while logged out, the wallet logging its user in itself (the embedded login):
// the account login page shows, the user types the sandbox account's name and password into it,
// and the pay goes on at the cash desk.
bool playTheWalletLogin(const std::shared_ptr<DemoHost>& host, ScreenPrinter& screens) {
    // The phone keeps its login between runs: an account an earlier run left logged in is logged
    // out first, in the host's own settings.
    if (const auto left = qxw::accountlibrary::currentAccount(); !left.isEmpty()) {
        qxw::accountlibrary::logout();
        say(px::format("settings: the user logs out %@ (%@), left logged in by an earlier run", left.uid, left.uname));
    }
    if (!enterThePay(host, qxw::kQXWalletEntryNeedLogin, " while logged out")) return false;
    auto run = [&](const std::function<bool()>& done, double seconds) { return screens.runUntil(done, seconds); };
    const auto& account = sandbox::AccountLoginRoutes::accounts()[0];
    const bool paid = demo::logInOnTheWalletLoginPage(account.uname, account.password, run, kStepSeconds, say) &&
                      demo::payAtCashDesk(sandbox::PayRoutes::kPaymentPassword, "6666", run, say) &&
                      screens.runUntil([&] { return host->answered; }, kStepSeconds);
    releaseTheSDK();
    return paid && host->code == 0 && host->desc.hasPrefix("statecode={0};order_no={SBDEMO20260101};");
}

// Later, logged in again: the user leaves the account at the next pay's cash desk ("退出账号"),
// pays again and registers a new account by SMS on the wallet's login page. The pay goes on as
// the new account, whose wallet the payment server does not know yet, so the host hears the
// server's answer to that.
bool playTheRegistration(const std::shared_ptr<DemoHost>& host, ScreenPrinter& screens, const SandboxRoutes& routes) {
    auto run = [&](const std::function<bool()>& done, double seconds) { return screens.runUntil(done, seconds); };
    if (!enterThePay(host, qxw::kQXWalletEntryStarted, " at the next pay", kNextOrder, "SBDEMO20260102")) return false;
    const bool left = run([] { return demo::cashDeskIsShown(); }, kStepSeconds) &&
                      demo::leaveTheAccountAtTheCashDesk(run, kStepSeconds, say) &&
                      run([&] { return host->answered; }, kStepSeconds);
    releaseTheSDK();
    if (!left) return false;

    if (!enterThePay(host, qxw::kQXWalletEntryNeedLogin, " while logged out", kNextOrder, "SBDEMO20260102"))
        return false;
    const bool registered = demo::registerByUplinkSmsOnTheWalletLoginPage(routes.account.get(), run, kStepSeconds, say);
    if (registered && !run([&] { return host->answered; }, kStepSeconds)) say("the SDK reported no result");
    releaseTheSDK();
    const auto who = qxw::accountlibrary::currentAccount();
    say("current account: " +
        (who.isEmpty() ? px::String("nobody") : px::format("%@ (%@, %@)", who.uid, who.displayname, who.uname)));
    const auto accounts = routes.account && routes.account->native
                              ? routes.account->native->registeredAccounts()
                              : std::vector<sandbox::AccountLoginRoutes::Account>{};
    return registered && host->answered && !accounts.empty() && who.uid == accounts.back().uid;
}

// The default flow: signs into a sandbox page whose scripts run, as a person would, pays the
// order at the cash desk and waits for the SDK's analytics to reach the server, which logs what
// it took (a second after the wallet's screens were left).
bool playThePageAndThePay(const std::shared_ptr<DemoHost>& host, ScreenPrinter& screens, const SandboxRoutes& routes,
                          const px::String& pagesBase) {
    bool page = demo::visitSandboxPage(
        host->navigationController(), pagesBase + "/pages/greeting.html",
        [&](const std::function<bool()>& done, double seconds) { return screens.runUntil(done, seconds); },
        kStepSeconds);
    // The sandbox's test pay password, as the user types it at the cash desk.
    bool paid = page && playThePay(host, screens, sandbox::PayRoutes::kPaymentPassword);
    if (routes.tracker) {
        using Route = sandbox::TrackerRoutes::Route;
        // The SDK sends no analytics within 5 s of its last upload (kept in the user default
        // "kLastUploadStatTime"). Its last tries to send come within a second or so of the
        // wallet's screens leaving: when the last upload, a run that ended moments ago, is that
        // close, no upload comes this run, and the demo says so instead of waiting for one.
        const auto last =
            px::storage::UserDefaults::standardUserDefaults()->objectForKey(kLastUploadStatTimeKey).date();
        const double ago = last ? std::abs(last->timeIntervalSinceNow()) : kTrackerUploadSpacing;
        const bool spaced = ago < kTrackerUploadSpacing;
        const auto taken = [&] {
            return routes.tracker->takenEvents(Route::MobileStat) + routes.tracker->takenSessions() +
                   routes.tracker->takenEvents(Route::ChanpinStat);
        };
        const px::Date waitStart = px::Date::now();
        const bool uploaded =
            screens.runUntil(
                [&] { return taken() > 0 || (spaced && -waitStart.timeIntervalSinceNow() > kLastTrackerTrySeconds); },
                kStepSeconds) &&
            taken() > 0;
        if (!uploaded && spaced) {
            say(
                px::format("analytics: none sent this run: the SDK spaces its uploads %.0f s apart and sent the last "
                           "one %.1f s before the pay ended",
                           kTrackerUploadSpacing, ago));
            return paid;
        }
        say(px::format("analytics: %ld event(s) and %ld session(s) delivered%@",
                       routes.tracker->takenEvents(Route::MobileStat) + routes.tracker->takenEvents(Route::ChanpinStat),
                       routes.tracker->takenSessions(), px::String(uploaded ? "" : " (no upload arrived)")));
    }
    return paid;
}

// What a flow's user plays against: the host's screen, the screen printer, the sandbox's routes,
// where its pages are, and the device profile's folder.
struct Run {
    std::shared_ptr<DemoHost> host;
    ScreenPrinter& screens;
    const SandboxRoutes& routes;
    px::String pagesBase;
    std::string profile;
};

// Each flow: whose login the host holds, what the user plays, and what the host says at the end.
struct Flow {
    const char* name;
    const char* loginToken;
    bool (*play)(Run&);
    const char* done;
    const char* failed;
};
const Flow kFlows[] = {
    {"login", kLoginToken,
     [](Run& r) {
         // After the wallet's login and the pay, the user logs in by face on the host's own form,
         // then leaves the account and registers a new one by SMS.
         return playTheWalletLogin(r.host, r.screens) &&
                demo::playTheFaceLogin(
                    r.routes.account.get(), r.profile,
                    [&](const std::function<bool()>& done, double s) { return r.screens.runUntil(done, s); },
                    kStepSeconds, say) &&
                playTheRegistration(r.host, r.screens, r.routes);
     },
     "done: the user logged in on the wallet's login page, the order is paid, the user logged in by face and "
     "registered a new account by SMS",
     "failed: the wallet's login or the pay did not finish"},
    {"pay", kLoginToken, [](Run& r) { return playThePageAndThePay(r.host, r.screens, r.routes, r.pagesBase); },
     "done: the order is paid", "failed: the order is not paid"},
    {"bind-card", kBindLoginToken, [](Run& r) { return playTheBind(r.host, r.screens); }, "done: the card is bound",
     "failed: the card is not bound"},
    {"real-name", kRealNameLoginToken, [](Run& r) { return playTheRealName(r.host, r.screens, r.profile); },
     "done: the real-name application is submitted", "failed: the real-name flow did not finish"},
    {"bind-and-pay", kBindAndPayLoginToken, [](Run& r) { return playTheBindAndPay(r.host, r.screens); },
     "done: the order is paid with the new card", "failed: the order is not paid"},
    {"web-cashier", kLoginToken, [](Run& r) { return playTheWebCashierPay(r.host, r.screens); },
     "done: the order is paid on the web cashier", "failed: the order is not paid"},
    {"composite", kCompositeLoginToken,
     [](Run& r) { return playTheCompositePay(r.host, r.screens, sandbox::PayRoutes::kPaymentPassword); },
     "done: the order is paid by balance plus card", "failed: the order is not paid"},
    {"account", kLoginToken,
     [](Run& r) {
         return demo::playTheAccountFlow(
             r.routes.account.get(), r.profile,
             [&](const std::function<bool()>& done, double s) { return r.screens.runUntil(done, s); }, kStepSeconds,
             say);
     },
     "done: the account is logged in, shared, and confirmed the PC's login", "failed: the account flow did not finish"},
    {"account-sibling", kLoginToken,
     [](Run& r) {
         return demo::playTheSiblingApp(
             [&](const std::function<bool()>& done, double s) { return r.screens.runUntil(done, s); }, kStepSeconds,
             say);
     },
     "done: the shared login is there", "failed: no shared login"},
    {"face-login", kLoginToken,
     [](Run& r) {
         return demo::playTheFaceLogin(
             r.routes.account.get(), r.profile,
             [&](const std::function<bool()>& done, double s) { return r.screens.runUntil(done, s); }, kStepSeconds,
             say);
     },
     "done: the user logged in by face", "failed: the face login did not finish"},
};

const Flow* findFlow(const std::string& name) {
    for (const Flow& f : kFlows)
        if (name == f.name) return &f;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!parse(argc, argv, opt)) return 2;
    if (!findFlow(opt.flow)) {
        std::string names;
        for (const Flow& f : kFlows) names += (names.empty() ? "" : "|") + std::string(f.name);
        std::fprintf(stderr, "demo-host: no such flow %s (flows: %s)\n", opt.flow.c_str(), names.c_str());
        return 2;
    }
    // Where this host ships the SDK's resource bundle; a folder given in the environment wins.
    if (const char* env = std::getenv("QXW_RESOURCES_DIR"); !env || !*env)
        ::setenv("QXW_RESOURCES_DIR", opt.resources.c_str(), 1);
    if (opt.state.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        opt.state = std::string(tmp && *tmp ? tmp : "/tmp") + "/qxwallet-demo-host";
    }
    if (const int bad = checkInputs(opt)) return bad;
    // The platform, as a host starts it: the phone and the app from the profile, their session.
    px::system::HostStartOptions start;
    start.app = [&](const px::system::AppRef& app) { return demo::teamAppForFlow(opt.flow, app); };
    try {
        px::system::startHost(px::String(opt.profile), px::String(opt.state), start);
    } catch (const px::Exception& e) {
        say("cannot make the device or the app from " + px::String(opt.profile) + ": " + e.reason());
        return 1;
    }
    const auto& device = px::system::session().device();
    const auto& app = px::system::session().app();
    say(px::format("device %@ (%@ %@), app %@ %@ (%@)", device->model(), device->systemName(), device->systemVersion(),
                   app->displayName(), app->shortVersion(), app->bundleIdentifier()));

    // The server: the local sandbox unless a URL is given.
    std::unique_ptr<sandbox::Server> sandbox;
    SandboxRoutes routes;
    px::String base;
    // Where the sandbox's pages are: on its named static host when the demo runs the sandbox.
    px::String pagesBase;
    if (opt.server.empty()) {
        sandbox = std::make_unique<sandbox::Server>();
        if (!routes.install(*sandbox) || !sandbox->start()) {
            say("the sandbox server did not start");
            return 1;
        }
        base = sandbox->baseURL();
        px::net::HostMap::shared()->applyConfiguration(sandbox->hostMap());
        pagesBase = px::String("https://") + sandbox::kStaticHost;
        px::net::TrustStore::shared()->addCertificateAuthorityFile(sandbox::Server::caCertificatePath());
        say("sandbox server listening on " + base);
    } else {
        base = px::String(opt.server);
        if (!opt.ca.empty() && !px::net::TrustStore::shared()->addCertificateAuthorityFile(px::String(opt.ca))) {
            std::fprintf(stderr, "demo-host: the CA file %s holds no readable certificate\n", opt.ca.c_str());
            return 1;
        }
        say("using server " + base);
    }
    // The phone's mobile network: a text the phone sends reaches the server's carrier route.
    auto carrier = px::net::HTTPClient::shared();
    px::device::TextMessageCarrier::setSink([carrier, base](const px::device::OutgoingTextMessage& m) {
        auto request = px::net::URLRequest::create(base + "/carrier/sms");
        request->setHTTPMethod("POST");
        request->setURLEncodedFormBody(
            {{"from", m.from}, {"to", px::String::componentsJoinedByString(m.recipients, ",")}, {"body", m.body}});
        carrier->sendAsynchronousRequest(request, px::dispatch::QueueRef(), nullptr);
    });
    // The developer settings choose the custom server environment, whose payment hosts are
    // the server's.
    auto defaults = px::storage::UserDefaults::standardUserDefaults();
    defaults->setObjectForKey(px::String("自定义"), "kServiceSelected");  // Settings: 服务器 = 自定义
    defaults->setObjectForKey(base + "/", "kPayApiHttpsHost");
    defaults->setObjectForKey(base + "/", "kPayApiHttpHost");
    // The wallet's own login uses the account server's online hosts, which the sandbox answers.
    if (opt.flow == "login") defaults->setObjectForKey(px::String("线上"), "kPaasLoginSelected");

    // The SDK, as a host links it.
    qxw::registerAll();
    // The login flow ships the wallet's own login (the embedded login), as such a host does.
    if (opt.flow == "login") qxw::registerEmbeddedLogin();
    say("SDK classes registered");

    // The server answers in the payment server's envelope.
    bool done = false;
    bool ready = false;
    bool healthAnswered = false, answerHasRet = false;
    auto request = px::net::URLRequest::create(base + "/health");
    px::net::HTTPClient::shared()->sendAsynchronousRequest(
        request, px::dispatch::Queue::main(),
        [&](const px::net::HTTPURLResponseRef& response, const px::Data& data, const px::ErrorRef& error) {
            done = true;
            if (error) {
                say("health check failed: " + error->localizedDescription());
                return;
            }
            healthAnswered = true;
            px::Value answer = px::JSONSerialization::JSONObjectWithData(data);
            say(px::format("health check: HTTP %ld, ret %@", long(response ? response->statusCode() : 0),
                           answer["ret"]));
            // A payment server answers in its envelope, whose "ret" 0 says it is up; an answer
            // without one is some other server's.
            const px::Value ret = answer["ret"];
            answerHasRet = ret.isNumber() || (ret.isString() && !ret.stringValue().isEmpty());
            ready = answerHasRet && ret.intValue() == 0;
        });
    if (!px::dispatch::runUntil([&] { return done; }, kStepSeconds)) say("health check timed out");
    if (healthAnswered && !answerHasRet) {
        std::fprintf(stderr, "demo-host: %s answered its health check without a \"ret\": not a payment server\n",
                     opt.server.c_str());
        px::system::session().end();
        return 1;
    }

    // The host's own screen in its navigation controller, in the key window.
    auto host = px::ui::make<DemoHost>();
    host->setTitle("Demo Host");
    auto line = px::ui::Label::createWithFrame(px::ui::Rect(20, 80, 335, 20));
    line->setText(ready ? "sandbox server: ready" : "sandbox server: not answering");
    host->view()->addSubview(line);
    auto window = px::ui::Window::create();
    window->setRootViewController(px::ui::NavigationController::createWithRootViewController(host));
    window->makeKeyAndVisible();
    px::dispatch::RunLoop::drain();
    ScreenPrinter screens;
    screens.show();

    const Flow* flow = findFlow(opt.flow);
    Run run{host, screens, routes, pagesBase.isNil() ? base : pagesBase, opt.profile};
    host->loginToken = flow->loginToken;
    const long recordsBefore = ready ? demo::latestRecord(base, kStepSeconds) : 0;
    bool ok = ready && flow->play(run);
    // What the server recorded of the flow must be what the user did.
    if (ready)
        ok = demo::checkServerRecords(base, recordsBefore, demo::expectedRecords(opt.flow), kStepSeconds, say) && ok;

    window->setRootViewController(nullptr);
    window->setHidden(true);
    // The launch ends once the SDK's requests still on their way (the analytics upload, the
    // statistics pings) have come back, so none completes into an ended session.
    px::dispatch::RunLoop::drain();
    if (!px::dispatch::RunLoop::settleBackgroundWork(kStepSeconds)) say("background work still running at the end");
    px::system::session().end();
    if (sandbox) sandbox->stop();
    say(ok ? flow->done : flow->failed);
    return ok ? 0 : 1;
}
