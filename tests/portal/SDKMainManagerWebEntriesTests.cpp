#include <gtest/gtest.h>

#include <px/base/KeyedArchive.h>
#include <px/base/Log.h>
#include <px/base/URL.h>
#include <px/dispatch/NotificationCenter.h>
#include <px/storage/CookieStorage.h>
#include <px/storage/UserDefaults.h>

#include "PortalEntriesTestSupport.h"
#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "portal/Logic/Request/TulvanWalletInterfaceRequest.h"
#include "portal/Logic/Request/TulvanWalletTransferRecvCountRequest.h"

using namespace qxw;
using namespace qxw::testsupport;
using px::Dictionary;
using px::String;
using px::Value;

namespace {

// A host that shows coupons and shares itself, recording what it is handed.
class SharingHost : public PortalHost,
                    public QXWalletSDKMainManagerDelegate_QXWalletViewTheCoupons,
                    public QXWalletSDKMainManagerDelegate_shareContentLinkUrlImageUrlSuccessBlockFailBlock {
public:
    void QXWalletViewTheCoupons(const String& text) override { coupons.push_back(text); }
    void shareContentLinkUrlImageUrlSuccessBlockFailBlock(const String& title, const String&, const String&,
                                                          const String&, std::function<void(const Value&)> ok,
                                                          std::function<void(const Value&)> failed) override {
        titles.push_back(title);
        success = std::move(ok);
        failure = std::move(failed);
    }
    std::vector<String> coupons, titles;
    std::function<void(const Value&)> success, failure;
};

class WebEntriesTest : public PortalServerTest {
protected:
    void SetUp() override {
        PortalServerTest::SetUp();
        sharing = px::ui::make<SharingHost>();
        sharing->token = kAliceToken;
    }
    std::shared_ptr<SharingHost> sharing;
};

TEST_F(WebEntriesTest, LinkParametersGoOnlyToWalletHosts) {
    ASSERT_TRUE(manager->sdkPublicInit(hostScreen));
    const String wallet = host();  // the sandbox is the configured payment host
    EXPECT_EQ(manager->urlPublicParametersWithLinkAddr(String()), "");
    EXPECT_EQ(manager->urlPublicParametersWithLinkAddr(""), "");

    const String withQuery = manager->urlPublicParametersWithLinkAddr(wallet + "page?a=1");
    EXPECT_TRUE(withQuery.hasPrefix(wallet + "page?a=1&atbc=")) << withQuery.utf8();
    EXPECT_TRUE(withQuery.containsString("&key=")) << withQuery.utf8();
    const String plain = manager->urlPublicParametersWithLinkAddr(wallet + "page");
    EXPECT_TRUE(plain.hasPrefix(wallet + "page?atbc=")) << plain.utf8();

    // Both already there: only the separator is added (plain substring tests).
    EXPECT_EQ(manager->urlPublicParametersWithLinkAddr(wallet + "p?atbc=1&key=2"), wallet + "p?atbc=1&key=2&");
    // "monkey=" holds "key=": no key parameter.
    const String monkey = manager->urlPublicParametersWithLinkAddr(wallet + "p?monkey=1");
    EXPECT_TRUE(monkey.containsString("atbc="));
    EXPECT_FALSE(monkey.containsString("&key="));

    // Another site never sees the login, nor a plain-http link to the wallet's own host and port.
    EXPECT_EQ(manager->urlPublicParametersWithLinkAddr("https://other.example/p?a=1"), "https://other.example/p?a=1");
    const String plainWallet = "http" + wallet.substringFromIndex(5) + "page?a=1";
    ASSERT_TRUE(plainWallet.hasPrefix("http://127.0.0.1:"));
    EXPECT_EQ(manager->urlPublicParametersWithLinkAddr(plainWallet), plainWallet);
}

TEST_F(WebEntriesTest, ServiceItemsAreRememberedAndDispatchedByType) {
    auto cache = QXWalletMemoryCache::defaultCache();
    EXPECT_EQ(manager->accessWalletServiceWithDelegateItemDicRootVCSender(hostScreen, Value("x"), nullptr, Value()),
              kQXWalletEntryException);
    EXPECT_EQ(manager->accessWalletServiceWithDelegateItemDicRootVCSender(hostScreen, Dictionary{{"type", "1"}},
                                                                          nullptr, Value()),
              kQXWalletEntryException);
    // No type or an unknown one: remembered, answered 0, nothing opened.
    for (const Dictionary& item : {Dictionary{{"link_addr", "105"}}, Dictionary{{"type", "9"}, {"link_addr", "105"}}}) {
        cache->removeObjectForKey("outerAccessLinkAddr");
        EXPECT_EQ(manager->accessWalletServiceWithDelegateItemDicRootVCSender(hostScreen, item, nullptr, Value()),
                  kQXWalletEntryStarted);
        EXPECT_EQ(cache->objectForKey("outerAccessLinkAddr").stringValue(), "105");
    }
    EXPECT_EQ(manager->curComeInType, kQXWalletComeInNone);
}

TEST_F(WebEntriesTest, CouponPageCarriesTheLoginAndTheParameters) {
    ASSERT_TRUE(manager->sdkPublicInit(sharing));
    manager->updataCookiesAndOpenUrl(Dictionary{{"from", "home"}, {"none", Value::null()}});
    ASSERT_EQ(sharing->coupons.size(), 1u);
    const String page = sharing->coupons[0];
    EXPECT_TRUE(page.hasPrefix(host() + "content/mywallet/h5/sdk_page/sdk_quan_manager.html?ua=")) << page.utf8();
    EXPECT_TRUE(page.containsString("&atbc="));
    EXPECT_TRUE(page.containsString("&key="));
    EXPECT_TRUE(page.hasSuffix("&from=home&none=")) << page.utf8();
    // The login cookie it leaves in the jar is Secure, for the https pay host: no plain-http
    // request to that host carries it.
    auto jar = px::storage::CookieStorage::sharedHTTPCookieStorage();
    int sessionCookies = 0;
    for (const auto& c : jar->cookies()) {
        if (c->name() != "QXUSS") continue;
        ++sessionCookies;
        EXPECT_TRUE(c->isSecure());
        EXPECT_EQ(c->domain(), px::URL::URLWithString(host())->host());
        EXPECT_EQ(c->value(), String(kAliceToken));
    }
    EXPECT_EQ(sessionCookies, 1);
    const String plainHost = "http" + host().substringFromIndex(5);
    EXPECT_FALSE(jar->requestHeaderFieldsForURL(plainHost)["Cookie"].string().containsString("QXUSS"));
}

// Values that look like query syntax stay values: a parameter cannot add another parameter or a
// fragment, and the user agent (here with a channel id of "&", "#" and a space) arrives whole.
TEST_F(WebEntriesTest, CouponPageEscapesEveryValueItPutsInTheQuery) {
    ASSERT_TRUE(manager->sdkPublicInit(sharing));
    px::storage::UserDefaults::standardUserDefaults()->setObjectForKey("sand&box #1", "QXWalletSDKChannelID");
    const String ua = QXWalletUserInfoManager::shareUserInfoManager()->getQxWalletUA();
    ASSERT_TRUE(ua.containsString("sand&box #1")) << ua.utf8();
    manager->updataCookiesAndOpenUrl(Dictionary{{"from", "a&atbc=x#y"}, {"k=1&b", "2 3+4%"}});
    ASSERT_EQ(sharing->coupons.size(), 1u);
    const String page = sharing->coupons[0];
    auto parts = px::URLComponents::componentsWithString(page);
    ASSERT_TRUE(parts) << page.utf8();
    EXPECT_TRUE(parts->fragment().isNil()) << page.utf8();
    auto items = parts->queryItems();
    ASSERT_TRUE(items);
    std::vector<String> names;
    for (const auto& item : *items) names.push_back(item.name);
    EXPECT_EQ(names, (std::vector<String>{"ua", "atbc", "key", "from", "k=1&b"})) << page.utf8();
    EXPECT_EQ((*items)[0].value, ua);
    EXPECT_EQ((*items)[3].value, String("a&atbc=x#y"));
    EXPECT_EQ((*items)[4].value, String("2 3+4%"));
}

TEST_F(WebEntriesTest, ShareCallsBackOnlyPlainFunctionNames) {
    ASSERT_TRUE(manager->sdkPublicInit(sharing));
    std::vector<String> scripts;
    auto center = px::dispatch::NotificationCenter::defaultCenter();
    auto token = center->addObserver("TulvanWallet_KwelApp_CallShare_CallBack_Notification", nullptr, nullptr,
                                     [&](const px::dispatch::Notification& n) {
                                         scripts.push_back(n.userInfo.objectForKey("script").stringValue());
                                     });
    auto share = [&](const char* ok, const char* bad) {
        center->postNotification(
            kQXWalletKwelAppCallShareNotification,
            px::MutableDictionary::create(Dictionary{{"title", "t"}, {"successcallback", ok}, {"errorcallback", bad}}));
    };
    share("shareDone", "alert(document.cookie);x");
    ASSERT_EQ(sharing->titles.size(), 1u);
    sharing->success(Value());
    sharing->failure(Value());
    ASSERT_EQ(scripts.size(), 1u);
    EXPECT_EQ(scripts[0], "shareDone()");
    center->removeObserver(token);
}

TEST_F(WebEntriesTest, InterfaceDataIsFetchedCachedAndFollowsTheUser) {
    auto defaults = px::storage::UserDefaults::standardUserDefaults();
    std::vector<std::tuple<int, String, Dictionary>> answers;
    auto keep = [&](int code, const String& msg, const Dictionary& data) { answers.emplace_back(code, msg, data); };
    const long before = interface_->interfaceRequests();
    // Without a block the data is fetched but not kept.
    manager->walletInterfaceWithDelegateBlock(hostScreen, nullptr);
    ASSERT_TRUE(runUntil([&] { return interface_->interfaceRequests() == before + 1; }, 60));
    // A request for the same address is dropped while the first is in flight: send again until
    // one goes out.
    bool storedWithoutBlock = true;
    ASSERT_TRUE(runUntil(
        [&] {
            if (interface_->interfaceRequests() == before + 1) {
                storedWithoutBlock = !defaults->dataForKey("QXWallet_DefaultInterface_Local_LoginData_Key").isNil();
                manager->walletInterfaceWithDelegateBlock(hostScreen, keep);
            }
            return !answers.empty();
        },
        60));
    EXPECT_FALSE(storedWithoutBlock);
    EXPECT_EQ(std::get<0>(answers[0]), 0);
    EXPECT_EQ(std::get<2>(answers[0]).objectForKey("uid").stringValue(), String("uid-") + kAliceToken);

    Value cached = manager->walletDefaultInterfaceData();
    ASSERT_TRUE(cached.isDictionary());
    EXPECT_EQ(cached.dictionary().objectForKey("uid").stringValue(), String("uid-") + kAliceToken);
    EXPECT_EQ(defaults->stringForKey("QXWallet_User_Id"), String("uid-") + kAliceToken);

    // Another user: the login data of the last one is dropped before it is read.
    hostScreen->token = "sandbox-login-bob";
    cached = manager->walletDefaultInterfaceData();
    ASSERT_TRUE(cached.isDictionary());
    EXPECT_FALSE(cached.dictionary().contains("uid"));  // the logged-out data
    EXPECT_TRUE(defaults->dataForKey("QXWallet_DefaultInterface_Local_LoginData_Key").isNil());

    // Logged out: nothing is cleared but the owner is forgotten.
    hostScreen->token = String();
    manager->walletDefaultInterfaceData();
    EXPECT_TRUE(defaults->objectForKey("QXWallet_User_Id").isNil());
}

// A failed fetch reports the request's code and message and keeps what was cached.
TEST_F(WebEntriesTest, AFailedInterfaceFetchKeepsTheCachedData) {
    auto defaults = px::storage::UserDefaults::standardUserDefaults();
    std::vector<std::tuple<int, String, Dictionary>> answers;
    auto keep = [&](int code, const String& msg, const Dictionary& data) { answers.emplace_back(code, msg, data); };
    manager->walletInterfaceWithDelegateBlock(hostScreen, keep);
    ASSERT_TRUE(runUntil([&] { return !answers.empty(); }, 60));
    ASSERT_EQ(std::get<0>(answers[0]), 0);
    const px::Data stored = defaults->dataForKey("QXWallet_DefaultInterface_Local_LoginData_Key");
    ASSERT_FALSE(stored.isNil());

    recordingRoute("GET", "/odp/wireless/sdk/outerpage", R"({"ret":"65001","msg":"服务繁忙"})");
    const Value cached = manager->walletInterfaceWithDelegateBlock(hostScreen, keep);
    ASSERT_TRUE(cached.isDictionary());
    EXPECT_EQ(cached.dictionary().objectForKey("uid").stringValue(), String("uid-") + kAliceToken);
    ASSERT_TRUE(runUntil([&] { return answers.size() == 2; }, 60));
    EXPECT_NE(std::get<0>(answers[1]), 0);
    EXPECT_EQ(std::get<1>(answers[1]), "服务繁忙");
    EXPECT_TRUE(std::get<2>(answers[1]).isEmpty());
    EXPECT_EQ(defaults->dataForKey("QXWallet_DefaultInterface_Local_LoginData_Key"), stored);
}

TEST_F(WebEntriesTest, RequestsSendTheSwitchAndCountSafely) {
    auto request = TulvanWalletInterfaceRequest::create();
    EXPECT_EQ(request->requestGetParamsString(), "_app=wallet&isOpenSecurity=0");
    request->isOpenSecurity = true;
    EXPECT_EQ(request->requestGetParamsString(), "_app=wallet&isOpenSecurity=1");
    EXPECT_EQ(request->requestURL(), host() + "odp/wireless/sdk/outerpage?");
    EXPECT_EQ(request->requestMethod(), 1);

    auto count = TulvanWalletTransferRecvCountRequest::create();
    EXPECT_EQ(count->count(), 0);
    count->setResultDictionary(Dictionary{{"ret", "0"}, {"content", Value::null()}});
    EXPECT_EQ(count->count(), 0);
    count->setResultDictionary(Dictionary{{"ret", "0"}, {"content", Dictionary{{"count", "4"}}}});
    EXPECT_EQ(count->count(), 4);
    count->setResultCode(1);
    EXPECT_EQ(count->count(), 0);
}

// Without a link-level address the failure is a log line the host's sink gets, tagged with the
// module that wrote it; nothing goes to the standard output around the log.
TEST_F(WebEntriesTest, AMissingMacAddressIsLoggedNotPrinted) {
    std::vector<std::string> logged;
    px::log::setSink([&](px::log::Level, std::string_view module, const String& line) {
        logged.push_back(std::string(module) + ": " + line.utf8());
    });
    testing::internal::CaptureStdout();
    const String mac = QXWalletSDKMainManager::getInstance()->macaddress();
    const std::string printed = testing::internal::GetCapturedStdout();
    px::log::resetSink();
    EXPECT_TRUE(mac.isNil());
    EXPECT_EQ(printed, "");
    EXPECT_EQ(logged, std::vector<std::string>{"portal: Error: if_nametoindex error"});
}

TEST(SDKMainManagerEncodeURL, EscapesTheReservedSetAndKeepsTheRest) {
    EXPECT_EQ(QXWalletSDKMainManager::encodeURL(":/?#[]@!$ &'()*+,;=\"<>%{}|\\^~`"),
              "%3A%2F%3F%23%5B%5D%40%21%24%20%26%27%28%29%2A%2B%2C%3B%3D%22%3C%3E%25%7B%7D%7C%5C%5E%7E%60");
    EXPECT_EQ(QXWalletSDKMainManager::encodeURL("ab-_.9"), "ab-_.9");
    EXPECT_EQ(QXWalletSDKMainManager::encodeURL("钱"), "%E9%92%B1");
    EXPECT_EQ(QXWalletSDKMainManager::encodeURL(String()), "");
    EXPECT_EQ(QXWalletSDKMainManager::decodeURL("%E9%92%B1%20a"), "钱 a");
}

}  // namespace
