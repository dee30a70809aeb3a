#include <gtest/gtest.h>

#include <px/storage/Cookie.h>
#include <px/storage/CookieStorage.h>
#include <px/storage/UserDefaults.h>
#include <px/testing/TestSession.h>

#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "QXWalletUserInfoTestSupport.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "foundation/Utils/Cache/QXWalletMemoryCache.h"

using namespace qxw;
using px::String;
using px::Value;

namespace {

// A host delegate answering only the login questions it is built with.
class LoginInfoDelegate : public px::Object,
                          public QXWalletUserInfoManagerDelegate_isLogin,
                          public QXWalletUserInfoManagerDelegate_QXWalletLoginInfo {
public:
    bool loggedIn = true;
    Value info;
    std::vector<String> tplsAsked;
    bool isLogin() override { return loggedIn; }
    Value QXWalletLoginInfo(const String& tpl) override {
        tplsAsked.push_back(tpl);
        return info;
    }
};

class FullDelegate : public LoginInfoDelegate,
                     public QXWalletUserInfoManagerDelegate_QXWalletLoginSToken,
                     public QXWalletUserInfoManagerDelegate_logout {
public:
    int stokenAsked = 0;
    int logouts = 0;
    String QXWalletLoginSToken(const String&) override {
        ++stokenAsked;
        return "st-from-service";
    }
    void logout(const Value&) override { ++logouts; }
};

class STokenOnlyDelegate : public px::Object, public QXWalletUserInfoManagerDelegate_QXWalletLoginSToken {
public:
    String QXWalletLoginSToken(const String&) override { return "st"; }
};

class QXWalletUserInfoManagerTest : public px::testing::SessionTest {
protected:
    QXWalletUserInfoManagerRef manager() { return QXWalletUserInfoManager::shareUserInfoManager(); }
    static px::storage::UserDefaultsRef defaults() { return px::storage::UserDefaults::standardUserDefaults(); }
    std::shared_ptr<testsupport::FakePrivacy> installPrivacy() { return testsupport::FakePrivacy::install(); }
    static std::shared_ptr<QXWalletCardInfo> card(int32_t type, bool needComplete) {
        auto c = QXWalletCardInfo::create();
        c->cardType = type;
        c->needComplete = needComplete;
        return c;
    }
};

TEST_F(QXWalletUserInfoManagerTest, WithoutDelegateNobodyIsLoggedIn) {
    EXPECT_FALSE(manager()->isLogin());
    EXPECT_TRUE(manager()->loginToken().isNil());
    EXPECT_TRUE(manager()->sToken().isNil());
    EXPECT_FALSE(manager()->isQXWalletUserLogin());
    manager()->logout(Value());  // nothing to forward to
}

TEST_F(QXWalletUserInfoManagerTest, LoginQuestionsGoToTheDelegateAtEveryCall) {
    defaults()->setObjectForKey("walletapp", "QXWalletSDKChannelID");
    auto d = std::make_shared<FullDelegate>();
    d->info = px::Dictionary{{"uid", "u1"}, {"qxuss", "token-1"}, {"stoken", "st-1"}};
    manager()->setDelegate(d);
    EXPECT_TRUE(manager()->isLogin());
    EXPECT_EQ(manager()->loginToken(), "token-1");
    EXPECT_TRUE(manager()->isQXWalletUserLogin());
    EXPECT_EQ(manager()->sToken(), "st-1");
    EXPECT_EQ(d->stokenAsked, 0);
    ASSERT_FALSE(d->tplsAsked.empty());
    EXPECT_EQ(d->tplsAsked.back(), "tulvanwalletapp");

    // An empty session token in the login information asks the service for one.
    d->info = px::Dictionary{{"qxuss", "token-2"}, {"stoken", ""}};
    EXPECT_EQ(manager()->sToken(), "st-from-service");
    EXPECT_EQ(d->stokenAsked, 1);
    EXPECT_EQ(manager()->loginToken(), "token-2");

    // Login information that is null, or not a dictionary, gives no tokens.
    d->info = Value::null();
    EXPECT_TRUE(manager()->loginToken().isNil());
    EXPECT_TRUE(manager()->sToken().isNil());
    EXPECT_EQ(d->stokenAsked, 1);
    d->loggedIn = false;
    EXPECT_FALSE(manager()->isLogin());

    manager()->logout(Value());
    EXPECT_EQ(d->logouts, 1);

    // A delegate that goes away answers nothing.
    d.reset();
    EXPECT_FALSE(manager()->isLogin());
    EXPECT_TRUE(manager()->loginToken().isNil());
}

TEST_F(QXWalletUserInfoManagerTest, SessionTokenNeedsTheLoginInformation) {
    auto d = std::make_shared<STokenOnlyDelegate>();
    manager()->setDelegate(d);
    EXPECT_TRUE(manager()->sToken().isNil());
    EXPECT_FALSE(manager()->isLogin());

    auto withoutSToken = std::make_shared<LoginInfoDelegate>();
    withoutSToken->info = px::Dictionary{{"qxuss", "t"}};
    manager()->setDelegate(withoutSToken);
    EXPECT_TRUE(manager()->sToken().isNil());
}

TEST_F(QXWalletUserInfoManagerTest, ProductLineFollowsTheChannel) {
    for (auto [channel, tpl] : {std::pair{"walletapp", "tulvanwalletapp"}, std::pair{"appstore", "qxwalletsdk"},
                                std::pair{"walletapp2", "qxwalletsdk"}}) {
        defaults()->setObjectForKey(channel, "QXWalletSDKChannelID");
        EXPECT_EQ(manager()->getTPL(), tpl) << channel;
    }
    EXPECT_TRUE(manager()->getQxWalletUA().hasPrefix("TulvanWallet-"));
}

TEST_F(QXWalletUserInfoManagerTest, CachedUserInfoBelongsToOneLogin) {
    auto privacy = installPrivacy();
    EXPECT_EQ(manager()->currentUserInfo(), nullptr);
    auto user = QXWalletUserInfo::create();
    manager()->updateCurrentUserInfo(user);
    EXPECT_EQ(manager()->currentUserInfo(), user);
    auto cache = QXWalletMemoryCache::defaultCache();
    EXPECT_EQ(cache->objectForKey(kQXWalletCacheUserInfoUid), Value("uid-1"));

    // Another login: the cached user info is not handed out and is gone; the owner stays.
    privacy->loginId = "uid-2";
    EXPECT_EQ(manager()->currentUserInfo(), nullptr);
    EXPECT_TRUE(cache->objectForKey(kQXWalletCacheUserInfo).isNil());
    EXPECT_EQ(cache->objectForKey(kQXWalletCacheUserInfoUid), Value("uid-1"));
    privacy->loginId = "uid-1";
    EXPECT_EQ(manager()->currentUserInfo(), nullptr);

    // Storing a new one records the new owner.
    privacy->loginId = "uid-2";
    auto second = QXWalletUserInfo::create();
    manager()->updateCurrentUserInfo(second);
    EXPECT_EQ(cache->objectForKey(kQXWalletCacheUserInfoUid), Value("uid-2"));
    EXPECT_EQ(manager()->currentUserInfo(), second);

    manager()->updateCurrentUserInfo(nullptr);
    EXPECT_TRUE(cache->objectForKey(kQXWalletCacheUserInfo).isNil());
    EXPECT_TRUE(cache->objectForKey(kQXWalletCacheUserInfoUid).isNil());
}

TEST_F(QXWalletUserInfoManagerTest, FirstAvailableCardSkipsCreditCardsUnlessAllowedAndIncompleteCards) {
    installPrivacy();
    EXPECT_EQ(manager()->firstAvailableCards(true), nullptr);  // no current user info
    auto credit = card(1, false), incomplete = card(2, true), debit = card(2, false);
    auto user = QXWalletUserInfo::create();
    user->bandCardArray = px::MutableArray::create(px::Array{Value(credit), Value(incomplete), Value(debit)});
    manager()->updateCurrentUserInfo(user);
    EXPECT_EQ(manager()->firstAvailableCards(false), debit);
    EXPECT_EQ(manager()->firstAvailableCards(true), credit);
    user->bandCardArray = px::MutableArray::create(px::Array{Value(card(1, false)), Value(card(2, true))});
    EXPECT_EQ(manager()->firstAvailableCards(false), nullptr);
}

TEST_F(QXWalletUserInfoManagerTest, SessionCookieForThePayHostFollowsTheLoginToken) {
    defaults()->setObjectForKey("https://pay.example.test:8443/", kQXWalletPayApiHttpsHostKey);
    defaults()->setObjectForKey("http://plain.example.test:8080/", kQXWalletPayApiHttpHostKey);
    auto storage = px::storage::CookieStorage::sharedHTTPCookieStorage();
    auto sessionCookie = [&]() -> px::storage::CookieRef {
        for (auto& c : storage->cookiesForURL(String("https://pay.example.test/wallet")))
            if (c->name() == "QXUSS") return c;
        return nullptr;
    };
    manager()->updateCookies();  // no login: nothing
    EXPECT_EQ(sessionCookie(), nullptr);

    auto d = std::make_shared<LoginInfoDelegate>();
    d->info = px::Dictionary{{"qxuss", "token-1"}};
    manager()->setDelegate(d);
    manager()->updateCookies();
    auto cookie = sessionCookie();
    ASSERT_TRUE(cookie);
    EXPECT_EQ(cookie->value(), "token-1");
    EXPECT_EQ(cookie->domain(), "pay.example.test");
    EXPECT_EQ(cookie->path(), "/");
    EXPECT_TRUE(cookie->isSessionOnly());
    EXPECT_TRUE(cookie->isSecure());

    d->info = px::Dictionary{{"qxuss", "token-2"}};
    manager()->updateCookies();
    EXPECT_EQ(sessionCookie()->value(), "token-2");
}

}  // namespace
