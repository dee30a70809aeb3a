// The account library as a host uses it without the wallet, through its public header, against
// the sandbox's account server: the host's password and dynamic-password logins, stokens, a PC's
// QR-code login, logout and face login, and how refusals reach the host.
#include <algorithm>

#include <gtest/gtest.h>

#include <qxwallet/QXWalletAccountLibrary.h>

#include <sandbox/AccountFaceVoiceRoutes.h>
#include "AccountLoginTestSupport.h"

namespace qxw {
namespace {

namespace account = accountlibrary;

class QXWalletAccountLibraryTest : public testsupport::AccountLoginTest {
protected:
    void SetUp() override {
        AccountLoginTest::SetUp();
        faceVoice_ = sandbox::AccountFaceVoiceRoutes::install(server().server());
        account::configure(sandbox::AccountLoginRoutes::kAppId, sandbox::AccountLoginRoutes::kAppKey, "qxwalletsdk",
                           "Test Host", 1);
    }
    std::pair<account::Account, px::ErrorRef> logIn(const px::String& name, const px::String& password) {
        std::optional<std::pair<account::Account, px::ErrorRef>> r;
        account::loginWithNamePassword(name, password,
                                       [&](const account::Account& a, const px::ErrorRef& e) { r.emplace(a, e); });
        EXPECT_TRUE(runUntil([&] { return r.has_value(); }, 60));
        return r.value_or(std::pair<account::Account, px::ErrorRef>{});
    }
    px::ErrorRef confirm(const px::String& cmd, const px::String& sign) {
        bool done = false;
        px::ErrorRef error;
        account::confirmPCLogin(cmd, sign, [&](const px::ErrorRef& e) {
            error = e;
            done = true;
        });
        EXPECT_TRUE(runUntil([&] { return done; }, 30));
        return error;
    }

private:
    std::shared_ptr<sandbox::AccountFaceVoiceRoutes> faceVoice_;
};

TEST_F(QXWalletAccountLibraryTest, TheHostLogsInFetchesStokensAndConfirmsAPCLogin) {
    auto [who, error] = logIn(alice().uname, alice().password);
    ASSERT_FALSE(error) << error->domain();
    EXPECT_EQ(who.uid, alice().uid);
    EXPECT_EQ(who.displayname, alice().displayname);
    EXPECT_EQ(account::currentAccount().uid, alice().uid);

    std::optional<px::Dictionary> stokens;
    account::fetchStokens(who.qxuss, {"qxwalletsdk", "sandbox-tpl"},
                          [&](const px::Dictionary& d, const px::ErrorRef&) { stokens = d; });
    ASSERT_TRUE(runUntil([&] { return stokens.has_value(); }, 30));
    // The sandbox's stokens are "ST-<uname>-<tpl>".
    EXPECT_EQ((*stokens)["qxwalletsdk"].string(), "ST-alice_sbx-qxwalletsdk");
    EXPECT_EQ((*stokens)["sandbox-tpl"].string(), "ST-alice_sbx-sandbox-tpl");

    const auto pc = loginRoutes().startPcSession();
    EXPECT_FALSE(confirm(pc.cmd, pc.sign));
    EXPECT_EQ(loginRoutes().pcSession(pc.cmd).loggedInUid, alice().uid);
    EXPECT_TRUE(loginRoutes().pcSession(pc.cmd).scanned);

    // A QR code the server does not know reaches the host with the server's code and message.
    const px::ErrorRef stale = confirm("pc-0-unknown", pc.sign);
    ASSERT_TRUE(stale);
    EXPECT_EQ(stale->code(), 400410);
    EXPECT_EQ(stale->domain(), "二维码已失效");

    account::logout();
    EXPECT_TRUE(account::currentAccount().isEmpty());
}

TEST_F(QXWalletAccountLibraryTest, AWrongPasswordIsRefusedAndNobodyIsLoggedIn) {
    auto [who, error] = logIn(alice().uname, "not-the-password");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), "帐号或密码错误");
    EXPECT_TRUE(who.isEmpty());
    EXPECT_TRUE(account::currentAccount().isEmpty());
}

TEST_F(QXWalletAccountLibraryTest, TheDynamicPasswordTheServerTextedLogsThePhoneIn) {
    std::optional<px::ErrorRef> sent;
    account::requestDynamicPassword(alice().phone, [&](const px::ErrorRef& e) { sent = e; });
    ASSERT_TRUE(runUntil([&] { return sent.has_value(); }, 30));
    ASSERT_FALSE(*sent) << (*sent)->domain();
    const auto log = loginRoutes().log();
    EXPECT_NE(std::find(log.begin(), log.end(), "dynamic password 246810 sent to 13800138000"), log.end());

    // A wrong code logs nobody in; the one the phone got logs its account in as current.
    std::optional<std::pair<account::Account, px::ErrorRef>> wrong, right;
    account::loginWithDynamicPassword(alice().phone, "000000", [&](const account::Account& a, const px::ErrorRef& e) {
        wrong = {a, e};
    });
    ASSERT_TRUE(runUntil([&] { return wrong.has_value(); }, 60));
    EXPECT_TRUE(wrong->second);
    EXPECT_TRUE(account::currentAccount().isEmpty());
    account::loginWithDynamicPassword(alice().phone, alice().dynamicPassword,
                                      [&](const account::Account& a, const px::ErrorRef& e) {
                                          right = {a, e};
                                      });
    ASSERT_TRUE(runUntil([&] { return right.has_value(); }, 60));
    ASSERT_FALSE(right->second) << right->second->domain();
    EXPECT_EQ(right->first.uid, alice().uid);
    EXPECT_EQ(account::currentAccount().uid, alice().uid);
}

TEST_F(QXWalletAccountLibraryTest, AnEnrolledFaceLogsTheAccountInAsCurrent) {
    auto [who, error] = logIn(alice().uname, alice().password);
    ASSERT_FALSE(error);
    const px::String picture = "ZmFjZS1vZi1hbGljZQ==";
    std::optional<px::ErrorRef> enrolled;
    account::enrolFace({picture}, who.qxuss, [&](const px::ErrorRef& e) { enrolled = e; });
    ASSERT_TRUE(runUntil([&] { return enrolled.has_value(); }, 30));
    ASSERT_FALSE(*enrolled);
    account::logout();
    ASSERT_TRUE(account::currentAccount().isEmpty());

    std::optional<account::FaceId> id;
    account::lookUpFaceId(alice().phone, 1, [&](const account::FaceId& f, const px::ErrorRef&) { id = f; });
    ASSERT_TRUE(runUntil([&] { return id.has_value(); }, 30));
    EXPECT_EQ(id->uid, alice().uid);
    EXPECT_TRUE(id->enrolled);

    std::optional<account::Account> back;
    account::loginWithFace({picture}, id->faceId, id->authsid,
                           [&](const account::Account& a, const px::ErrorRef&) { back = a; });
    ASSERT_TRUE(runUntil([&] { return back.has_value(); }, 30));
    EXPECT_EQ(back->uid, alice().uid);
    EXPECT_EQ(account::currentAccount().uid, alice().uid);
}

}  // namespace
}  // namespace qxw
