/*
 * Checks the per-user privacy flags and the login id they depend on. The login state comes from
 * the user-info manager's delegate and the login information from the host delegate source; here
 * one FakeHost plays both parts, and logIn() changes the user by replacing its answer. Flag keys
 * contain the login id, so a change of user changes which flags are seen, and without an id
 * nothing is stored. Several queries change state when called, so the order of calls within a test
 * matters.
 */
#include <gtest/gtest.h>

#include <px/crypto/Digest.h>
#include <px/storage/UserDefaults.h>
#include <px/testing/TestSession.h>

#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/Service/QXWalletSecurityCenterPrivacyServiceImpl.h"
#include "foundation/Utils/Context/QXWalletContext.h"

using px::Dictionary;
using px::String;
using px::Value;
using qxw::QXWalletSecurityCenterPrivacyServiceImpl;

namespace {

// The host's delegate (also the user-info manager's login delegate here), and the entry layer
// that hands it to the privacy service.
class FakeHost : public px::Object,
                 public qxw::QXWalletUserInfoManagerDelegate_isLogin,
                 public qxw::QXWalletUserInfoManagerDelegate_QXWalletLoginInfo,
                 public qxw::QXWalletPrivacyHostDelegateSource {
public:
    // The constructor is protected, so objects come from here and are owned by a shared_ptr, which
    // shared_from_this() in privacyHostDelegate() relies on.
    static std::shared_ptr<FakeHost> create() { return std::shared_ptr<FakeHost>(new FakeHost()); }
    bool login = true;
    Value info;
    String askedTPL;
    bool isLogin() override { return login; }
    Value QXWalletLoginInfo(const String& tpl) override {
        // Remembered so that a test can compare it with the value the user-info manager gives out.
        askedTPL = tpl;
        return info;
    }
    px::ObjectRef privacyHostDelegate() override { return shared_from_this(); }

protected:
    FakeHost() = default;
};

// A host delegate that answers no login information.
class SilentHost : public px::Object, public qxw::QXWalletPrivacyHostDelegateSource {
public:
    static std::shared_ptr<SilentHost> create() { return std::shared_ptr<SilentHost>(new SilentHost()); }
    px::ObjectRef privacyHostDelegate() override { return shared_from_this(); }

protected:
    SilentHost() = default;
};

class PrivacyServiceTest : public px::testing::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        service_ = QXWalletSecurityCenterPrivacyServiceImpl::create();
        source_ = FakeHost::create();
        // Both connections are needed for a login id: this one leads to the login information, the
        // next one answers whether anybody is logged in.
        service_->setHostDelegateSource(source_);
        qxw::QXWalletUserInfoManager::shareUserInfoManager()->setDelegate(source_);
        logIn("u1");
    }
    void logIn(const char* uid) {
        source_->info = Dictionary{{"uid", uid}, {"qxuss", "TOKEN-SECRET"}, {"uname", "name"}};
    }
    static px::storage::UserDefaultsRef defaults() { return px::storage::UserDefaults::standardUserDefaults(); }

    std::shared_ptr<QXWalletSecurityCenterPrivacyServiceImpl> service_;
    std::shared_ptr<FakeHost> source_;
};

TEST_F(PrivacyServiceTest, LoginIdIsUidThenUserNameNeverTheToken) {
    struct Case {
        Value info;
        String expected;
    };
    const String token = "TOKEN-SECRET";
    // An empty or null "uid" passes the turn to "uname", and a number such as 42 becomes the text
    // "42". With both names empty, the id is the SHA-256 of the token, never the token itself.
    // Information that is nil, null or not a dictionary gives an empty id.
    const Case cases[] = {
        {Dictionary{{"uid", "42"}, {"qxuss", token}, {"uname", "alice"}}, "42"},
        {Dictionary{{"uid", ""}, {"qxuss", token}, {"uname", "alice"}}, "alice"},
        {Dictionary{{"uid", Value::null()}, {"uname", "alice"}}, "alice"},
        {Dictionary{{"uid", 42}}, "42"},
        {Dictionary{{"uid", ""}, {"qxuss", token}, {"uname", ""}}, px::crypto::sha256Hex(token)},
        {Dictionary{{"qxuss", Value::null()}}, ""},
        {Dictionary{}, ""},
        {Value::null(), ""},
        {Value(), ""},
        {Value("uid"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info.description().utf8());
        source_->info = c.info;
        String id = service_->fetchLoginID();
        EXPECT_EQ(id, c.expected);
        EXPECT_FALSE(id.containsString(token));
    }
    EXPECT_EQ(source_->askedTPL, qxw::QXWalletUserInfoManager::shareUserInfoManager()->getTPL());
}

TEST_F(PrivacyServiceTest, NoLoginMeansNoLoginIdAndNoPerUserFlags) {
    source_->login = false;
    EXPECT_EQ(service_->fetchLoginID(), "");
    EXPECT_TRUE(service_->privacyOpenKey().isNil());
    // Counted before the setters run: with no login id there is no key, and they must not write
    // under a shared or incomplete one either.
    const std::size_t before = defaults()->dictionaryRepresentation().count();
    service_->setPrivacyOpen(true);
    service_->resetPrivacySecurity(true);
    EXPECT_FALSE(service_->isPrivacyOpen());
    // False although nothing was recorded: without a user a visit does not count as the first one.
    EXPECT_FALSE(service_->isFirstEnterBalance());
    EXPECT_FALSE(service_->isFirstEnterTradeList());
    EXPECT_EQ(defaults()->dictionaryRepresentation().count(), before);

    // Logged in, but no host delegate, or one that does not answer: no login id either.
    source_->login = true;
    // Has no host source at all, while the manager still reports a login. The empty id therefore
    // comes from the missing login information and not from the login state.
    auto lone = QXWalletSecurityCenterPrivacyServiceImpl::create();
    EXPECT_EQ(lone->fetchLoginID(), "");
    auto silent = SilentHost::create();
    lone->setHostDelegateSource(silent);
    EXPECT_EQ(lone->fetchLoginID(), "");
    EXPECT_EQ(service_->fetchLoginID(), "u1");
}

TEST_F(PrivacyServiceTest, PrivacyModePerUserAndKeptAcrossLaunches) {
    EXPECT_EQ(service_->privacyOpenKey(), "kTulvanWalletHomePrivacyOpen_u1");
    EXPECT_FALSE(service_->isPrivacyOpen());
    service_->setPrivacyOpen(true);
    EXPECT_TRUE(service_->isPrivacyOpen());
    // The key now ends in "_u2", where nothing is stored, so the mode reads as off without
    // touching the value of "u1".
    logIn("u2");
    EXPECT_FALSE(service_->isPrivacyOpen());
    logIn("u1");
    relaunch();
    // The shared manager needs its delegate again in the new launch; otherwise there would be no
    // login and no key to read the stored mode with. The service and its source are members of the
    // fixture and stay connected.
    qxw::QXWalletUserInfoManager::shareUserInfoManager()->setDelegate(source_);
    EXPECT_TRUE(service_->isPrivacyOpen());
    service_->setPrivacyOpen(false);
    EXPECT_FALSE(service_->isPrivacyOpen());
}

TEST_F(PrivacyServiceTest, FirstEntryAnswersYesOncePerUserAndPage) {
    // Asking is what records the visit, so the second call already answers no. Balance and trade
    // list are recorded separately: using up one leaves the other's first answer.
    EXPECT_TRUE(service_->isFirstEnterBalance());
    EXPECT_FALSE(service_->isFirstEnterBalance());
    EXPECT_FALSE(service_->isFirstEnterBalance());
    EXPECT_TRUE(service_->isFirstEnterTradeList());
    EXPECT_FALSE(service_->isFirstEnterTradeList());
    logIn("u2");
    EXPECT_TRUE(service_->isFirstEnterBalance());
    EXPECT_FALSE(service_->isFirstEnterBalance());
    // Keys are the MD5 of login id and suffix.
    EXPECT_FALSE(defaults()->objectForKey(px::crypto::md5Hex("u2QXWallet_PrivacySecurityBalanceFirstKey")).isNil());
    service_->resetPrivacySecurity(true);
    EXPECT_TRUE(defaults()->boolForKey(px::crypto::md5Hex("u2QXWallet_PrivacySecurityKey")));
}

TEST_F(PrivacyServiceTest, ShowPasswordMarkAndThePasswordPageThatNeverShows) {
    EXPECT_TRUE(service_->showPasswordMark());
    EXPECT_FALSE(service_->showPasswordMark());
    // The mark starts as yes and is used up by the first question. After this call it stays yes
    // however often it is asked, here twice, until resetShowMark(false).
    service_->clearPrivacySecurity();
    EXPECT_TRUE(service_->showPasswordMark());
    EXPECT_TRUE(service_->showPasswordMark());
    service_->resetShowMark(false);
    EXPECT_FALSE(service_->showPasswordMark());
    // Turned on again so that the two answers below cannot be put down to the mark.
    service_->resetShowMark(true);
    EXPECT_FALSE(service_->isTurnOnPrivacySecurity());
    EXPECT_FALSE(service_->showPasswordVC());
}

TEST_F(PrivacyServiceTest, StartFindsTheRegisteredService) {
    EXPECT_FALSE(service_->privacyService());
    // The service must be registered under this name before start(), which looks it up; until then
    // privacyService() is empty.
    qxw::QXWalletContextGet()->registerServiceForName(service_, qxw::kQXWalletSecurityCenterPrivacyServiceName);
    service_->start();
    // The cast turns the pointer into one to the interface, so both sides have the same type and
    // name the same object.
    EXPECT_EQ(service_->privacyService().get(),
              static_cast<qxw::QXWalletSecurityCenterPrivacyService*>(service_.get()));
    auto found = qxw::QXWalletContextGet()->findServiceByNameAs<qxw::QXWalletSecurityCenterPrivacyService>(
        qxw::kQXWalletSecurityCenterPrivacyServiceName);
    EXPECT_EQ(found->fetchLoginID(), "u1");
}

}  // namespace
