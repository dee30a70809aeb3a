#include <gtest/gtest.h>

#include <atomic>

#include <px/dispatch/NotificationCenter.h>
#include <px/dispatch/Queue.h>
#include <px/rt/Selector.h>

#include "PortalEntriesTestSupport.h"
#include "PortalPrivacyTestSupport.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackManager.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackRootViewController.h"
#include "foundation/Utils/Cache/QXWalletMemoryCache.h"
#include "portal/Utils/QXWalletPortalSupport.h"
#include <px/ui/ApplicationServices.h>
#include <px/ui/NavigationController.h>
#include <px/ui/Window.h>
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"

using namespace qxw;
using namespace qxw::testsupport;
using px::Dictionary;
using px::String;
using px::Value;

namespace {

constexpr char kTransferDelegate[] = "TulvanWallet_TransferAppDelegate";
constexpr char kBankCardDelegate[] = "TulvanWallet_BankCardAppDelegate";
constexpr char kBScanCDelegate[] = "TulvanWallet_BScanCAppDelegate";
constexpr char kSecurityDelegate[] = "TulvanWallet_SecurityCenterAppDelegate";
constexpr char kMyTradeDelegate[] = "TulvanWallet_MyTradeAppDelegate";
constexpr char kRechargeDelegate[] = "TulvanWallet_MobileRechargeAppDelegate";
constexpr char kScanDelegate[] = "TulvanWallet_ScanBarcodeAppDelegate";
constexpr char kHomeDelegate[] = "TulvanWallet_HomeAppDelegate";
constexpr char kBalanceDelegate[] = "TulvanWallet_BalanceAppDelegate";

// A security-centre password service recording the controller it is opened on.
class PasswordService : public px::Object {
    PX_CLASS("QXWTestPasswordService")
public:
    static std::shared_ptr<PasswordService> create() { return std::shared_ptr<PasswordService>(new PasswordService()); }
    int opened = 0;
};

class ModuleEntriesTest : public PortalServerTest {
protected:
    void SetUp() override {
        PortalServerTest::SetUp();
        TestModuleDelegate<kTransferDelegate>::registerClass();
        TestModuleDelegate<kBankCardDelegate>::registerClass();
        TestModuleDelegate<kBScanCDelegate>::registerClass();
        TestModuleDelegate<kSecurityDelegate>::registerClass();
        TestModuleDelegate<kMyTradeDelegate>::registerClass();
        TestModuleDelegate<kRechargeDelegate>::registerClass();
        TestModuleDelegate<kScanDelegate>::registerClass();
        TestModuleDelegate<kHomeDelegate>::registerClass();
        TestModuleDelegate<kBalanceDelegate>::registerClass();
    }
    px::ObjectRef host() const { return hostScreen; }
    px::ObjectRef self() const { return manager; }
};

// Logged in, each entry starts its module with the manager's root and its own keys, and
// nothing waits for a login afterwards.
TEST_F(ModuleEntriesTest, LoggedInEntriesStartTheirModules) {
    using Entry = std::function<int()>;
    struct Case {
        const char* name;
        Entry entry;
        const char* appDelegate;
        std::vector<std::pair<const char*, Value>> keys;
    };
    auto m = manager;
    auto h = host();
    std::vector<Case> cases = {
        {"transfer", [&] { return m->accessWalletSuperTransferWithDelegate(h); }, kTransferDelegate, {}},
        {"bank cards", [&] { return m->accessWalletMyBindCardWithDelegate(h); }, kBankCardDelegate, {}},
        {"pay code", [&] { return m->accessBScanCDelegate(h); }, kBScanCDelegate, {{"BScanC_Delegate", Value(self())}}},
        {"security centre", [&] { return m->accessWalletSecurityCenterDelegate(h); }, kSecurityDelegate, {}},
        {"phone top-up",
         [&] { return m->accessWalletPhoneChargeWithDelegate(h); },
         kRechargeDelegate,
         {{"RechargeType", Value("MobileRecharge")}}},
        {"data top-up",
         [&] { return m->accessWalletDataStreamRechargeWithDelegate(h); },
         kRechargeDelegate,
         {{"RechargeType", Value("DataStreamRecharge")}}},
        {"trade list",
         [&] {
             return m->accessWalletMyTradeDelegateSender(h, Dictionary{{"rechargeSubset", "2"}});
         },
         kMyTradeDelegate,
         {{"MyTrade_Delegate", Value(self())}, {"rechargeSubset", Value("2")}}},
        {"balance",
         [&] { return m->accessWalletWithBalanceDelegate(h); },
         kBalanceDelegate,
         {{"Balance_Delegate", Value(self())}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = ModuleLaunches::count(c.appDelegate);
        EXPECT_EQ(c.entry(), kQXWalletEntryStarted);
        ASSERT_EQ(ModuleLaunches::count(c.appDelegate), before + 1);
        const Dictionary options = ModuleLaunches::last(c.appDelegate);
        EXPECT_EQ(options.objectForKey("applicationDelegate").stringValue(), c.appDelegate);
        EXPECT_EQ(options.objectForKey("Host-UIViewController").object(), h);
        for (const auto& [key, value] : c.keys) {
            if (value.isObject()) {
                EXPECT_EQ(options.objectForKey(key).object(), value.object()) << key;
            } else {
                EXPECT_EQ(options.objectForKey(key).stringValue(), value.stringValue()) << key;
            }
        }
        EXPECT_EQ(manager->curComeInType, kQXWalletComeInNone);
        context()->exitApplication();
    }
    EXPECT_EQ(hostScreen->loginsStarted, 0);
}

// Logged out: the entry starts the login and waits; the login events open it with the same
// sender, and nothing waits afterwards.
TEST_F(ModuleEntriesTest, LoggedOutTradeListOpensAfterTheLoginWithItsSender) {
    hostScreen->token = String();
    const Dictionary sender{{"rechargeSubset", "7"}};
    manager->myTradeSender = px::MutableDictionary::create(sender);
    EXPECT_EQ(manager->accessWalletMyTradeDelegateSender(host(), sender), kQXWalletEntryNeedLogin);
    EXPECT_EQ(manager->curComeInType, kQXWalletComeInMyTrade);
    EXPECT_EQ(hostScreen->loginsStarted, 1);
    EXPECT_EQ(hostScreen->loginDelegate.lock(), self());
    EXPECT_EQ(ModuleLaunches::count(kMyTradeDelegate), 0);

    hostScreen->token = kAliceToken;
    manager->QXWalletSDKLoginSuccessedWithLoginTypeToken(0, String());
    EXPECT_EQ(manager->curComeInType, kQXWalletComeInMyTrade);  // kept for the second event
    manager->QXWalletSDKLoginSuccessedAfterLoginViewDidDisappearWithLoginTypeToken(0, String());
    ASSERT_EQ(ModuleLaunches::count(kMyTradeDelegate), 1);
    EXPECT_EQ(ModuleLaunches::last(kMyTradeDelegate).objectForKey("rechargeSubset").stringValue(), "7");
    EXPECT_EQ(manager->curComeInType, kQXWalletComeInNone);
}

// Withdrawal asks the host's own login; the login view's closing opens the balance module to withdraw.
TEST_F(ModuleEntriesTest, LoggedOutWithdrawalOpensAfterTheLoginViewCloses) {
    hostScreen->token = String();
    EXPECT_EQ(manager->accessWalletWithDrawDelegate(host()), kQXWalletEntryNeedLogin);
    EXPECT_EQ(manager->curComeInType, kQXWalletComeInWithdraw);
    EXPECT_EQ(hostScreen->loginsStarted, 1);
    EXPECT_EQ(hostScreen->loginDelegate.lock(), self());

    hostScreen->token = kAliceToken;
    manager->QXWalletSDKLoginSuccessedWithLoginTypeToken(0, String());
    EXPECT_EQ(ModuleLaunches::count(kBalanceDelegate), 0);
    manager->QXWalletSDKLoginSuccessedAfterLoginViewDidDisappearWithLoginTypeToken(0, String());
    ASSERT_EQ(ModuleLaunches::count(kBalanceDelegate), 1);
    const Dictionary options = ModuleLaunches::last(kBalanceDelegate);
    EXPECT_TRUE(options.objectForKey("withDraw").boolValue());
    EXPECT_EQ(options.objectForKey("Balance_Delegate").object(), self());
    EXPECT_EQ(manager->curComeInType, kQXWalletComeInNone);
}

// Logged out, the entries that start their module anyway leave nothing waiting, whatever
// waited before them; a later, unrelated login then replays none of them (no login
// notification of theirs, no trade list left from before).
TEST_F(ModuleEntriesTest, EntriesThatGoOnWithoutALoginLeaveNothingWaiting) {
    hostScreen->token = String();
    px::storage::UserDefaults::standardUserDefaults()->setObjectForKey("1", "QXWalletSDKHasHomepage");
    std::vector<String> notes;
    auto center = px::dispatch::NotificationCenter::defaultCenter();
    std::vector<px::ObjectRef> observers;
    for (const char* name :
         {"TulvanWallet_LoginSuccessed_Recharge_Notification", "TulvanWallet_LoginSuccessed_SafeCenter_Notification",
          "TulvanWallet_LoginSuccessed_HomePage_Notification"})
        observers.push_back(center->addObserver(name, nullptr, nullptr,
                                                [&](const px::dispatch::Notification& n) { notes.push_back(n.name); }));
    auto m = manager;
    auto h = host();
    struct Case {
        const char* name;
        std::function<int()> entry;
        const char* appDelegate;
    };
    const std::vector<Case> cases = {
        {"scan", [&] { return m->accessScanDelegateWithBlock(h, nullptr); }, kScanDelegate},
        {"security centre", [&] { return m->accessWalletSecurityCenterDelegate(h); }, kSecurityDelegate},
        {"phone top-up", [&] { return m->accessWalletPhoneChargeWithDelegate(h); }, kRechargeDelegate},
        {"data top-up", [&] { return m->accessWalletDataStreamRechargeWithDelegate(h); }, kRechargeDelegate},
        {"home page", [&] { return m->startWalletWithDelegate(h); }, kHomeDelegate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        manager->curComeInType = kQXWalletComeInMyTrade;
        const int before = ModuleLaunches::count(c.appDelegate);
        EXPECT_EQ(c.entry(), kQXWalletEntryStarted);
        EXPECT_EQ(ModuleLaunches::count(c.appDelegate), before + 1);
        EXPECT_EQ(manager->curComeInType, kQXWalletComeInNone);
        context()->exitApplication();
    }
    EXPECT_FALSE(ModuleLaunches::last(kScanDelegate).contains("TulvanWallet_ScanBarcodeBlock"));
    EXPECT_EQ(hostScreen->loginsStarted, 0);

    hostScreen->token = kAliceToken;
    manager->QXWalletSDKLoginSuccessedWithLoginTypeToken(0, String());
    manager->QXWalletSDKLoginSuccessedAfterLoginViewDidDisappearWithLoginTypeToken(0, String());
    drain();
    EXPECT_TRUE(notes.empty()) << String::componentsJoinedByString(notes, ", ");
    EXPECT_EQ(ModuleLaunches::count(kMyTradeDelegate), 0);
    for (const auto& o : observers) center->removeObserver(o);
}

TEST_F(ModuleEntriesTest, ScanHandsItsBlockToTheModule) {
    Value got;
    EXPECT_EQ(manager->accessScanDelegateWithBlock(host(), [&](const Value& v) { got = v; }), kQXWalletEntryStarted);
    auto box = std::dynamic_pointer_cast<QXWalletBlockObject>(
        ModuleLaunches::last(kScanDelegate).objectForKey("TulvanWallet_ScanBarcodeBlock").object());
    ASSERT_TRUE(box);
    box->call(String("6222"));
    EXPECT_EQ(got.stringValue(), "6222");
    ASSERT_TRUE(manager->scanBarcodeResultBlock);
}

TEST_F(ModuleEntriesTest, VoicePrintKeepsTheRequestOnlyForKnownTypes) {
    // Unknown types (a negative one would name the real-name entry's waiting value) keep nothing.
    for (int type : {4, -1, -18}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(
            manager->accessSpeakerRecognitionDelegateTypeParmasCompletionBlock(host(), type, {{"a", "1"}}, nullptr), 6);
        EXPECT_EQ(manager->curComeInType, kQXWalletComeInNone);
        EXPECT_TRUE(manager->speaRecogInfo.allKeys().empty());
    }
    EXPECT_EQ(manager->accessSpeakerRecognitionDelegateTypeParmasCompletionBlock(host(), 2, {{"a", "1"}},
                                                                                 [](const Value&) {}),
              kQXWalletEntryStarted);
    EXPECT_EQ(manager->curComeInType, kQXWalletComeInVoicePrint + 2);
    EXPECT_EQ(manager->speaRecogInfo.objectForKey("a").stringValue(), "1");
    EXPECT_TRUE(manager->speaRecogBlock);
}

TEST_F(ModuleEntriesTest, PayCodeSetsTheCallbackFlagBeforeTheLoginCheck) {
    hostScreen->token = String();
    QXWalletPayMainManager::getInstance()->bscNeedCallback = false;
    EXPECT_EQ(manager->accessBScanCDelegateNeedCallBack(host(), true), kQXWalletEntryNeedLogin);
    EXPECT_TRUE(QXWalletPayMainManager::getInstance()->bscNeedCallback);
    EXPECT_EQ(manager->curComeInType, kQXWalletComeInBScanC);
}

TEST_F(ModuleEntriesTest, HomePageStartsOnlyWhenTheChannelHasOne) {
    auto defaults = px::storage::UserDefaults::standardUserDefaults();
    defaults->removeObjectForKey("QXWalletSDKHasHomepage");
    manager->curComeInType = kQXWalletComeInMyTrade;
    EXPECT_EQ(manager->startWalletWithDelegate(host()), kQXWalletEntryStarted);
    EXPECT_EQ(ModuleLaunches::count(kHomeDelegate), 0);
    EXPECT_EQ(manager->curComeInType, kQXWalletComeInNone);

    defaults->setObjectForKey("2", "QXWalletSDKHasHomepage");
    manager->qxWalletUid = "uid-7";
    EXPECT_EQ(manager->startWalletWithDelegate(host()), kQXWalletEntryStarted);
    ASSERT_EQ(ModuleLaunches::count(kHomeDelegate), 1);
    const Dictionary options = ModuleLaunches::last(kHomeDelegate);
    EXPECT_EQ(options.objectForKey("Homepage_Delegate").object(), self());
    EXPECT_EQ(options.objectForKey("Host-delegate").object(), host());
    EXPECT_TRUE(options.contains("Host-statusBarStyle"));
    const Value look = QXWalletMemoryCache::defaultCache()->objectForKey("QXWalletSDKMainManagerData");
    ASSERT_TRUE(look.isDictionary());
    EXPECT_EQ(look.dictionary().objectForKey("qxWalletUid").stringValue(), "uid-7");
    EXPECT_TRUE(look.dictionary().contains("qxWalletNavTitleFont"));

    // While the home module is in front, a host screen given to the set-up becomes the delegate
    // but not the root: the SDK's screens stay over the home module's root.
    ASSERT_EQ(portal::currentApplicationName(), "Home");
    EXPECT_EQ(manager->rootViewController(), nullptr);  // the test home module has no screen
    auto other = px::ui::make<PortalHost>();
    EXPECT_TRUE(manager->sdkPublicInit(other));
    EXPECT_EQ(manager->delegate(), other);
    EXPECT_EQ(manager->rootViewController(), nullptr);
    context()->exitApplication();
}

TEST_F(ModuleEntriesTest, EntryArgumentsAndMissingModules) {
    EXPECT_EQ(manager->parseO2OBarcodeWithDelegate("", host()), 6);
    EXPECT_EQ(manager->accessKwelAppTitleStore_noExistShareDelegate(String(), "t", String(), false, host()),
              kQXWalletEntryException);
    // A host object that is not a screen, with no root set: set-up refuses it, and the refused
    // entry leaves nothing waiting (neither itself nor what waited before it).
    manager->setRootViewController(nullptr);
    auto notAScreen = PasswordService::create();
    auto m = manager;
    const std::vector<std::pair<const char*, std::function<int()>>> refused = {
        {"transfer", [&] { return m->accessWalletSuperTransferWithDelegate(notAScreen); }},
        {"security centre", [&] { return m->accessWalletSecurityCenterDelegate(notAScreen); }},
        {"phone top-up", [&] { return m->accessWalletPhoneChargeWithDelegate(notAScreen); }},
        {"coupons", [&] { return m->couponManagementDelegateWithParameters(notAScreen, Dictionary()); }},
        {"withdrawal", [&] { return m->accessWalletWithDrawDelegate(notAScreen); }},
        {"scan", [&] { return m->accessScanDelegateWithBlock(notAScreen, nullptr); }},
        {"O2O barcode", [&] { return m->parseO2OBarcodeWithDelegate("6222", notAScreen); }},
        {"home page", [&] { return m->startWalletWithDelegate(notAScreen); }},
    };
    for (const auto& [name, entry] : refused) {
        SCOPED_TRACE(name);
        manager->curComeInType = kQXWalletComeInMyTrade;
        EXPECT_EQ(entry(), kQXWalletEntrySetupFailed);
        EXPECT_EQ(manager->curComeInType, kQXWalletComeInNone);
    }
}

// Without the light-app container class the light app cannot start: 5, and no screen opens.
TEST_F(ModuleEntriesTest, ALightAppWithoutItsContainerClassIsRefused) {
    ASSERT_FALSE(px::rt::classExists("QWA_KwelAppAppDelegate"));
    auto window = px::ui::Window::create();
    auto nav = px::ui::NavigationController::createWithRootViewController(hostScreen);
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    manager->setRootViewController(hostScreen);
    EXPECT_EQ(manager->accessKwelAppTitleStore_noExistShareDelegate("https://x.example/a", "title", String(), false,
                                                                    hostScreen),
              kQXWalletEntryException);
    fastForward(1);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_EQ(hostScreen->presentedViewController(), nullptr);
    EXPECT_EQ(QXWalletUIStackManager::shareInstance()->topSDKRootViewController(), nullptr);
    EXPECT_EQ(portal::currentApplicationName(), String());
}

TEST_F(ModuleEntriesTest, PasswordEntryOpensTheServiceOnTheNextTurn) {
    auto service = PasswordService::create();
    px::rt::ClassBuilder<PasswordService>("NSObject")
        .method("enterPasswordWithRootController:", [](PasswordService& s) { ++s.opened; })
        .registerClass();
    ASSERT_TRUE(context()->registerServiceForName(service, "QXWalletSecurityCenterPasswordManagerService"));
    EXPECT_EQ(manager->accessWalletPasswordWithDelegate(host()), kQXWalletEntryStarted);
    EXPECT_EQ(service->opened, 0);
    EXPECT_TRUE(runUntil([&] { return service->opened == 1; }));

    hostScreen->token = String();
    EXPECT_EQ(manager->accessWalletPasswordWithDelegate(host()), kQXWalletEntryNeedLogin);
    drain();
    EXPECT_EQ(service->opened, 1);
}

// The login events reach the entries by name.
TEST_F(ModuleEntriesTest, EntriesAnswerTheirSelectors) {
    for (const char* selector : {"accessWalletMyTradeDelegate:Sender:", "couponManagementDelegate:withParameters:",
                                 "parseO2OBarcode:withDelegate:", "accessScanDelegate:WithBlock:",
                                 "accessSpeakerRecognitionDelegate:Type:Parmas:CompletionBlock:",
                                 "accessWalletWithDrawDelegate:", "accessBScanCDelegate:"})
        EXPECT_TRUE(px::rt::respondsToSelector(manager, selector)) << selector;
    px::rt::Arguments args;
    args.push_back(Value(host()));
    EXPECT_EQ(px::rt::perform(manager, "accessWalletSuperTransferWithDelegate:", args).intValue(),
              kQXWalletEntryStarted);
    EXPECT_EQ(ModuleLaunches::count(kTransferDelegate), 1);
}

TEST_F(ModuleEntriesTest, ThePrivacyGateKeepsTheFirstUserAndClearsForAnother) {
    auto privacy = AskingPrivacy::install();
    privacy->loginID = "uid-a";
    manager->setDelegate(host());
    manager->setRootViewController(hostScreen);
    // The manager looks the service up again when the application comes back after a while.
    auto services = px::ui::ApplicationServices::shared();
    services->enterBackground();
    fastForward(300);
    services->enterForeground();
    ASSERT_EQ(manager->privacyService(), privacy);

    auto cache = QXWalletMemoryCache::defaultCache();
    auto gate = [&] { manager->privacyWithPassword([](bool, bool) {}); };
    gate();
    EXPECT_EQ(cache->objectForKey("QXWalletUid").stringValue(), "uid-a");
    EXPECT_EQ(privacy->clears, 0);
    privacy->loginID = "uid-b";
    gate();
    gate();
    EXPECT_EQ(privacy->clears, 2);
    EXPECT_EQ(cache->objectForKey("QXWalletUid").stringValue(), "uid-a");
    // No id: neither stored nor compared.
    privacy->loginID = String();
    cache->removeObjectForKey("QXWalletUid");
    gate();
    EXPECT_TRUE(cache->objectForKey("QXWalletUid").isNil());
    EXPECT_EQ(privacy->clears, 2);
}

// The synchronous questions wait for the server; they are asked off the main thread.
TEST_F(ModuleEntriesTest, WaitingTransfersAndBoundCardsFromTheServer) {
    interface_->setWaitingTransfers(kAliceToken, 3);
    std::atomic<int> waiting{-100}, cards{-100};
    auto m = manager;
    auto h = host();
    px::dispatch::Queue::global()->async([&, m, h] {
        waiting = m->hasWalletWaitRecv(h);
        cards = m->hasWalletBindCard(h);
    });
    ASSERT_TRUE(runUntil([&] { return cards.load() != -100; }, 60));
    EXPECT_EQ(waiting.load(), 3);
    EXPECT_GE(cards.load(), 0);

    // A failed count answers the request's own result code (2: an HTTP status other than 200).
    recordingRoute("POST", "/_u/wireless/transfer/receivable_count", R"({"ret":"0","content":{"count":5}})", 503);
    std::atomic<int> failed{-100};
    px::dispatch::Queue::global()->async([&, m, h] { failed = m->hasWalletWaitRecv(h); });
    ASSERT_TRUE(runUntil([&] { return failed.load() != -100; }, 60));
    EXPECT_EQ(failed.load(), 2);

    // The user-info manager's login delegate says who is logged in.
    login_->setToken(String());
    std::atomic<int> loggedOut{-100};
    px::dispatch::Queue::global()->async([&, m, h] { loggedOut = m->hasWalletWaitRecv(h); });
    ASSERT_TRUE(runUntil([&] { return loggedOut.load() != -100; }, 60));
    EXPECT_EQ(loggedOut.load(), -1);
}

}  // namespace
