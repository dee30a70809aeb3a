// Logins against the sandbox's account server: dynamic password, relogin, stokens, QR-code
// login, single sign-on and web/native sync, as the user of the library sees them.
#include <gtest/gtest.h>

#include <px/storage/Keychain.h>
#include <px/testing/PeerApp.h>

#include "AccountLoginTestSupport.h"
#include "accountlib/Config/KIRUSettings.h"
#include "accountlib/Cookie/KIRUCookieManager.h"
#include "accountlib/Encrypt/KIRUEncryptorAES.h"
#include "accountlib/Login/KIRULoginService.h"
#include "accountlib/Share/KIRULoginShareService.h"

namespace qxw {
namespace {

using Fault = sandbox::AccountLoginRoutes::Fault;

class KIRULoginServiceTest : public testsupport::AccountLoginTest {
protected:
    KIRULoginServiceRef service() { return KIRUMainManager::sharedManager()->loginService(); }
    std::shared_ptr<KIRULoginShareService> share() { return KIRULoginShareService::sharedInstance(); }

    struct Replies {
        bool done = false;
        std::optional<px::Dictionary> completion, error;
    };
    KIRULoginService::Reply completionOf(Replies& r) {
        return [&r](const px::Dictionary& d) {
            r.completion = d;
            r.done = true;
        };
    }
    KIRULoginService::Reply errorOf(Replies& r) {
        return [&r](const px::Dictionary& d) {
            r.error = d;
            r.done = true;
        };
    }
    // Alice's stored login record, as the web login keeps it.
    void storeAliceRecord() {
        ASSERT_TRUE(share()->saveLoginActionInfo(px::Dictionary{{"uid", alice().uid},
                                                                {"account", alice().uname},
                                                                {"accounttype", "1"},
                                                                {"password", alice().password},
                                                                {"ubi", alice().ubi()}}));
    }
    // Alice logged in again from her record: current account, ptoken and stoken cached.
    KIRULoginModelRef reloginAlice() {
        storeAliceRecord();
        KIRULoginModelRef model;
        bool done = false;
        service()->reloginWithUidSuccessFailure(
            alice().uid,
            [&](const KIRULoginModelRef& m) {
                model = m;
                done = true;
            },
            [&](const px::ErrorRef&) { done = true; });
        EXPECT_TRUE(runUntil([&] { return done; }, 30));
        return model;
    }
};

TEST_F(KIRULoginServiceTest, DynamicPasswordLoginIsSharedWithTheTeam) {
    Notifications notes;
    Replies code;
    ASSERT_TRUE(
        service()->loginGetDypassWithPhoneNumberOnCompletionOnError(alice().phone, completionOf(code), errorOf(code)));
    ASSERT_TRUE(runUntil([&] { return code.done; }, 30));
    ASSERT_TRUE(code.completion);
    const auto log = loginRoutes().log();
    EXPECT_NE(std::find(log.begin(), log.end(), "dynamic password 246810 sent to 13800138000"), log.end());

    Replies login;
    ASSERT_TRUE(service()->loginWithDypassPhoneNumberOnCompletionOnError(alice().dynamicPassword, alice().phone,
                                                                         completionOf(login), errorOf(login)));
    ASSERT_TRUE(runUntil([&] { return login.done; }, 60));
    ASSERT_TRUE(login.completion) << px::Value(*login.error).description();
    EXPECT_EQ((*login.completion)["errno"].integerValue(), 0);
    EXPECT_EQ((*login.completion)["uid"].string(), alice().uid);
    EXPECT_EQ((*login.completion)["qxuss"].string(), alice().qxuss());
    // The certificate was fetched first; the password went only inside the encrypted block.
    EXPECT_EQ(accountRoutes().certRequests(), 1);
    const px::Dictionary form = loginRoutes().lastForm("/v2/kiru/login");
    EXPECT_FALSE(form.contains("password"));
    EXPECT_EQ(form["isdpass"].string(), "1");
    EXPECT_EQ(loginRoutes().lastUserInfo("/v2/kiru/login")["password"].string(), alice().dynamicPassword);
    // The server recorded the login: alice, by dynamic password.
    const auto records = server().server().records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].what, px::String("login"));
    EXPECT_EQ(records[0].who, alice().uid);
    EXPECT_EQ(records[0].method, px::String("dpass"));

    ASSERT_EQ(notes.names(), std::vector<px::String>{"kLoginSucceedNotification"});
    ASSERT_TRUE(KIRUMainManager::sharedManager()->currentLoginModel());
    EXPECT_EQ(KIRUMainManager::sharedManager()->currentLoginModel()->uid(), alice().uid);

    // A sibling app of the team reads the shared account from the keychain group.
    auto peer = testsupport::teamApp(ts(), "com.tulvan.peerapp", "Peer");
    px::storage::KeychainItem item;
    ASSERT_EQ(px::storage::Keychain::defaultKeychain()->copyMatching(
                  px::storage::KeychainClient{{peer->app()->defaultAccessGroup(), testsupport::kShareAccessGroup}},
                  px::storage::KeychainMatch{testsupport::kShareAccessGroup, kKIRUShareService, kKIRUShareModelAccount},
                  &item),
              0);
    auto s = KIRUSettings::shared();
    const px::Value seen = KIRUEncryptorAES::decryptObjectFromDataKeyStringIvString(
        item.data, s->stringForSetting("shareKey"), s->stringForSetting("shareIV"));
    ASSERT_EQ(seen.count(), 1u);
    EXPECT_EQ(seen[0]["uid"].string(), alice().uid);

    // After a relaunch the account is still the current one.
    relaunchApp();
    ASSERT_TRUE(KIRUMainManager::sharedManager()->currentLoginModel());
    EXPECT_EQ(KIRUMainManager::sharedManager()->currentLoginModel()->displayname(), alice().displayname);
}

TEST_F(KIRULoginServiceTest, AWrongCodeOrABrokenAnswerLogsNobodyIn) {
    Notifications notes;
    Replies wrong;
    ASSERT_TRUE(service()->loginWithDypassPhoneNumberOnCompletionOnError("000000", alice().phone, completionOf(wrong),
                                                                         errorOf(wrong)));
    ASSERT_TRUE(runUntil([&] { return wrong.done; }, 60));
    ASSERT_TRUE(wrong.error);
    // The account server's number for a dynamic password that does not exist or has expired.
    EXPECT_EQ((*wrong.error)["errno"].integerValue(), 3);
    EXPECT_EQ((*wrong.error)["errmsg"].string(), "动态密码不存在或已过期");

    struct Case {
        Fault fault;
    } cases[] = {{Fault::ServerError}, {Fault::Truncated}};
    for (const auto& c : cases) {
        loginRoutes().setFault(c.fault, 1);
        Replies broken;
        service()->loginWithDypassPhoneNumberOnCompletionOnError(alice().dynamicPassword, alice().phone,
                                                                 completionOf(broken), errorOf(broken));
        ASSERT_TRUE(runUntil([&] { return broken.done; }, 60));
        ASSERT_TRUE(broken.error);
        EXPECT_EQ((*broken.error)["errno"].integerValue(), -100);
        EXPECT_EQ((*broken.error)["errmsg"].string(), "未知错误");
    }
    EXPECT_TRUE(notes.seen.empty());
    EXPECT_FALSE(KIRUMainManager::sharedManager()->currentLoginModel());
    // Refused arguments answer NO and call nothing.
    EXPECT_FALSE(service()->loginWithDypassPhoneNumberOnCompletionOnError("", alice().phone, nullptr, nullptr));
    EXPECT_FALSE(service()->loginGetDypassWithPhoneNumberOnCompletionOnError(px::String(), nullptr, nullptr));
}

TEST_F(KIRULoginServiceTest, WithoutACertificateNothingIsSentAndTheCallerHears) {
    accountRoutes().setCertFault(sandbox::AccountRoutes::CertFault::ServerError);
    Replies login;
    ASSERT_TRUE(service()->loginWithDypassPhoneNumberOnCompletionOnError(alice().dynamicPassword, alice().phone,
                                                                         completionOf(login), errorOf(login)));
    ASSERT_TRUE(runUntil([&] { return login.done; }, 120));
    ASSERT_TRUE(login.error);
    EXPECT_EQ((*login.error)["errno"].integerValue(), -100);
    EXPECT_EQ(accountRoutes().certRequests(), 3);
    EXPECT_EQ(loginRoutes().requestCount("/v2/kiru/login"), 0);

    Replies rsa;
    ASSERT_TRUE(service()->qxRSAEncryptOnCompletionOnError("secret", completionOf(rsa), errorOf(rsa)));
    ASSERT_TRUE(runUntil([&] { return rsa.done; }, 120));
    EXPECT_FALSE(rsa.completion);
    ASSERT_TRUE(rsa.error);
    EXPECT_EQ((*rsa.error)["errmsg"].string(), "未知错误");
}

TEST_F(KIRULoginServiceTest, ReloginFromTheStoredRecord) {
    px::ErrorRef error;
    service()->reloginWithUidSuccessFailure("", nullptr, [&](const px::ErrorRef& e) { error = e; });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), -1000);
    service()->reloginWithUidSuccessFailure(alice().uid, nullptr, [&](const px::ErrorRef& e) { error = e; });
    EXPECT_EQ(error->code(), -1001);
    EXPECT_EQ(error->domain(), "信息不足，无法重登录");

    auto model = reloginAlice();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->uid(), alice().uid);
    EXPECT_EQ(model->app(), "Test Host");
    const px::Dictionary form = loginRoutes().lastForm("/v2/kiru/login");
    EXPECT_EQ(form["crypttype"].string(), "11");
    EXPECT_EQ(form["isphone"].string(), "0");
    EXPECT_EQ(form["UBI"].string(), alice().ubi());
    EXPECT_EQ(KIRUMainManager::sharedManager()->currentLoginModel()->qxuss(), alice().qxuss());
    EXPECT_EQ(share()->ptokenForQxuss(alice().qxuss()), alice().ptoken);

    // The enhanced relogin sends the stored password as a field and in the encrypted block.
    KIRULoginModelRef again;
    bool done = false;
    service()->reloginWithUidQxussSuccessFailure(
        alice().uid, alice().qxuss(),
        [&](const KIRULoginModelRef& m) {
            again = m;
            done = true;
        },
        [&](const px::ErrorRef& e) {
            error = e;
            done = true;
        });
    ASSERT_TRUE(runUntil([&] { return done; }, 30));
    ASSERT_TRUE(again) << error->domain();
    EXPECT_EQ(again->displayname(), alice().displayname);
    EXPECT_EQ(loginRoutes().lastForm("/v5/login/kiru/relogin")["password"].string(), alice().password);
    EXPECT_EQ(loginRoutes().lastUserInfo("/v5/login/kiru/relogin")["password"].string(), alice().password);
}

TEST_F(KIRULoginServiceTest, AReloginAnsweredWith110000IsNoRelogin) {
    storeAliceRecord();
    loginRoutes().setFault(Fault::Pending, 1);
    px::ErrorRef error;
    bool done = false;
    service()->reloginWithUidSuccessFailure(
        alice().uid, [&](const KIRULoginModelRef&) { done = true; },
        [&](const px::ErrorRef& e) {
            error = e;
            done = true;
        });
    ASSERT_TRUE(runUntil([&] { return done; }, 30));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), 110000);
    EXPECT_EQ(error->domain(), "重登录失败");
    EXPECT_FALSE(KIRUMainManager::sharedManager()->currentLoginModel());
}

TEST_F(KIRULoginServiceTest, LogoutForgetsTheRecord) {
    storeAliceRecord();
    Notifications notes;
    auto model = KIRULoginModel::create();
    model->setUid(alice().uid);
    model->setQxuss(alice().qxuss());
    EXPECT_FALSE(service()->logout(model));  // no display name
    EXPECT_TRUE(share()->readLoginActionInfoByUid(alice().uid).isDictionary());
    model->setDisplayname(alice().displayname);
    EXPECT_TRUE(service()->logout(model));
    EXPECT_EQ(notes.names(), std::vector<px::String>{"kLogOutNotification"});
    EXPECT_TRUE(share()->readLoginActionInfoByUid(alice().uid).isNil());
    // Both logouts were counted.
    ASSERT_TRUE(runUntil([&] { return configRoutes().pings().size() >= 2; }, 30));
}

TEST_F(KIRULoginServiceTest, StokensFromTheCacheOrTheServer) {
    ASSERT_TRUE(reloginAlice());
    const px::String qxuss = alice().qxuss();
    bool gotCached = false;
    const px::Value cached = service()->getStokenForQxussTargetTPLListSuccessFailure(
        qxuss, px::Array{"qxwalletsdk"}, [&](const px::Dictionary&) { gotCached = true; }, nullptr);
    EXPECT_TRUE(gotCached);
    EXPECT_EQ(cached["qxwalletsdk"].string(), "ST-alice_sbx-qxwalletsdk");
    EXPECT_EQ(loginRoutes().requestCount("/v3/login/api/auth/"), 0);

    px::Dictionary fetched;
    bool done = false;
    EXPECT_TRUE(service()
                    ->getStokenForQxussTargetTPLListSuccessFailure(
                        qxuss, px::Array{"qxwalletsdk", "sbtest1"},
                        [&](const px::Dictionary& d) {
                            fetched = d;
                            done = true;
                        },
                        [&](const px::ErrorRef&) { done = true; })
                    .isNil());
    ASSERT_TRUE(runUntil([&] { return done; }, 30));
    EXPECT_EQ(fetched["sbtest1"].string(), "ST-alice_sbx-sbtest1");
    EXPECT_EQ(loginRoutes().lastForm("/v3/login/api/auth/")["tpl_list"].string(), "qxwalletsdk|sbtest1");
    EXPECT_TRUE(service()->isStokenExistedForQxussTargetTPLList(qxuss, px::Array{"qxwalletsdk", "sbtest1"}));

    // Without a ptoken: "need relogin" at once, once; the complete answer still arrives.
    share()->deletePtokenForQxuss(qxuss);
    share()->deleteLocalPtokenForQxuss(qxuss);
    std::vector<long> failures;
    done = false;
    service()->getStokenForQxussTargetTPLListSuccessFailure(
        qxuss, px::Array{"sbtest2"}, [&](const px::Dictionary&) { done = true; },
        [&](const px::ErrorRef& e) { failures.push_back(e->code()); });
    EXPECT_EQ(failures, std::vector<long>{8});
    ASSERT_TRUE(runUntil([&] { return done; }, 30));
    EXPECT_FALSE(loginRoutes().lastForm("/v3/login/api/auth/").contains("ptoken"));
    EXPECT_EQ(failures.size(), 1u);
}

TEST_F(KIRULoginServiceTest, ThisAppLogsAPCInByQRCode) {
    auto model = reloginAlice();
    ASSERT_TRUE(model);
    const auto pc = loginRoutes().startPcSession();
    Replies scan;
    EXPECT_TRUE(service()->confirmLoginWithAppToPCWithCmdSignOnCompletionOnError(pc.cmd, pc.sign, completionOf(scan),
                                                                                 errorOf(scan)));
    ASSERT_TRUE(runUntil([&] { return scan.done; }, 30));
    EXPECT_TRUE(loginRoutes().pcSession(pc.cmd).scanned);

    Replies confirm;
    service()->loginFromAppToPCwithLoginModelCmdSignOnCompletionOnError(model, pc.cmd, pc.sign, completionOf(confirm),
                                                                        errorOf(confirm));
    ASSERT_TRUE(runUntil([&] { return confirm.done; }, 30));
    ASSERT_TRUE(confirm.completion);
    EXPECT_EQ(loginRoutes().pcSession(pc.cmd).loggedInUid, alice().uid);
    EXPECT_EQ(loginRoutes().lastForm("/v2/kiru/qrlogin")["newinterface"].string(), "1");
    EXPECT_EQ(loginRoutes().lastForm("/v2/kiru/qrlogin")["ptoken"].string(), alice().ptoken);

    // A code the server does not know.
    Replies stale;
    service()->loginFromAppToPCwithLoginModelCmdSignOnCompletionOnError(model, pc.cmd, "forged", completionOf(stale),
                                                                        errorOf(stale));
    ASSERT_TRUE(runUntil([&] { return stale.done; }, 30));
    ASSERT_TRUE(stale.error);
    EXPECT_EQ((*stale.error)["errno"].integerValue(), 400410);
}

TEST_F(KIRULoginServiceTest, APCsQRCodeLogsInOnceAfterAScanWhileItIsGood) {
    auto model = reloginAlice();
    ASSERT_TRUE(model);
    auto confirm = [&](const sandbox::AccountLoginRoutes::PcSession& pc) {
        Replies r;
        service()->loginFromAppToPCwithLoginModelCmdSignOnCompletionOnError(model, pc.cmd, pc.sign, completionOf(r),
                                                                            errorOf(r));
        EXPECT_TRUE(runUntil([&] { return r.done; }, 30));
        return r.error ? (*r.error)["errno"].integerValue() : 0;
    };
    auto scan = [&](const sandbox::AccountLoginRoutes::PcSession& pc) {
        Replies r;
        service()->confirmLoginWithAppToPCWithCmdSignOnCompletionOnError(pc.cmd, pc.sign, completionOf(r), errorOf(r));
        EXPECT_TRUE(runUntil([&] { return r.done; }, 30));
        return r.error ? (*r.error)["errno"].integerValue() : 0;
    };
    auto qrLogins = [&] {
        long n = 0;
        for (const auto& r : server().server().records())
            if (r.what == px::String("login") && r.method == px::String("qrcode") && r.who == alice().uid) ++n;
        return n;
    };

    const auto pc = loginRoutes().startPcSession();
    EXPECT_EQ(confirm(pc), 400412);  // not scanned yet
    EXPECT_TRUE(loginRoutes().pcSession(pc.cmd).loggedInUid.isEmpty());
    EXPECT_EQ(scan(pc), 0);
    EXPECT_EQ(confirm(pc), 0);
    EXPECT_EQ(loginRoutes().pcSession(pc.cmd).loggedInUid, alice().uid);
    EXPECT_EQ(qrLogins(), 1);
    EXPECT_EQ(confirm(pc), 400413);  // used
    EXPECT_EQ(scan(pc), 400413);
    EXPECT_EQ(qrLogins(), 1);

    // A code is good for its documented time on the server's clock.
    const auto late = loginRoutes().startPcSession();
    EXPECT_EQ(scan(late), 0);
    server().server().advanceClock(sandbox::AccountLoginRoutes::kQrCodeSeconds + 1);
    EXPECT_EQ(confirm(late), 400410);
    EXPECT_TRUE(loginRoutes().pcSession(late.cmd).loggedInUid.isEmpty());
    EXPECT_EQ(qrLogins(), 1);
}

TEST_F(KIRULoginServiceTest, SingleSignOnQueryAndSources) {
    const px::Dictionary parsed = KIRULoginService::parseSSOLoginQueryString("a=1&b=x%3Dy&c=1=2&d&qxuss=old&a=2");
    EXPECT_EQ(parsed, (px::Dictionary{{"a", "2"}, {"b", "x=y"}, {"qxuss", "old"}}));
    EXPECT_TRUE(KIRULoginService::parseSSOLoginQueryString("").isEmpty());

    auto model = reloginAlice();
    ASSERT_TRUE(model);
    auto url = px::URL::URLWithString("pxtesthost://sso?channel=ch1&qxuss=old");
    px::ErrorRef error;
    service()->handleSSOLoginWithLoginModelOpenURLSourceApplicationAuthorizedSuccessFailure(
        model, url, "com.evil.app", true, nullptr, [&](const px::ErrorRef& e) { error = e; });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), -103);
    EXPECT_EQ(loginRoutes().requestCount("/v2/kiru/setssochannelinfo"), 0);

    bool done = false;
    service()->handleSSOLoginWithLoginModelOpenURLSourceApplicationAuthorizedSuccessFailure(
        model, url, "com.tulvan.peerapp", false, [&](const px::Dictionary&) { done = true; },
        [&](const px::ErrorRef&) { done = true; });
    ASSERT_TRUE(runUntil([&] { return done; }, 30));
    const px::Dictionary form = loginRoutes().lastForm("/v2/kiru/setssochannelinfo");
    EXPECT_EQ(form["channel"].string(), "ch1");
    EXPECT_EQ(form["qxuss"].string(), alice().qxuss());
    EXPECT_EQ(form["refuse"].string(), "1");
    EXPECT_EQ(form["packname"].string(), "com.tulvan.peerapp");
}

TEST_F(KIRULoginServiceTest, WebAndNativeLoginInStep) {
    auto manager = KIRUMainManager::sharedManager();
    // Direction 1: the web session (Bob's cookie) is taken over natively.
    manager->setNaH5SyncStrategy(1);
    const auto& bob = sandbox::AccountLoginRoutes::accounts()[1];
    KIRUCookieManager::setQxussToCookie(bob.qxuss());
    Notifications notes;
    KIRULoginModelRef taken;
    bool done = false;
    service()->web2NativeLoginSuccessFailure(
        [&](const KIRULoginModelRef& m) {
            taken = m;
            done = true;
        },
        [&](const px::ErrorRef&) { done = true; });
    ASSERT_TRUE(runUntil([&] { return done; }, 30));
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->uid(), bob.uid);
    EXPECT_EQ(manager->currentLoginModel()->uid(), bob.uid);
    EXPECT_EQ(loginRoutes().lastForm("/v2/kiru/center/getuinfo")["syncuinfo"].string(), "1");

    // Direction 0 with a native account: the native login wins and the cookie follows it.
    manager->setNaH5SyncStrategy(0);
    KIRUCookieManager::setQxussToCookie(alice().qxuss());
    px::ErrorRef error;
    notes.seen.clear();
    service()->web2NativeLoginSuccessFailure(nullptr, [&](const px::ErrorRef& e) { error = e; });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), 170000);
    EXPECT_EQ(error->domain(), "本地已登录");
    EXPECT_EQ(KIRUCookieManager::getQxussFromCookie(), bob.qxuss());
    EXPECT_EQ(notes.names(), std::vector<px::String>{"kLoginFailNotification"});

    // An expired web session.
    manager->setNaH5SyncStrategy(1);
    KIRUCookieManager::setQxussToCookie("QXUSS-nobody");
    error = nullptr;
    service()->realWeb2NativeLoginSuccessFailure(nullptr, [&](const px::ErrorRef& e) { error = e; });
    ASSERT_TRUE(runUntil([&] { return error != nullptr; }, 30));
    EXPECT_EQ(error->code(), 400021);
    EXPECT_EQ(error->domain(), "Web登录态已失效");
}

}  // namespace
}  // namespace qxw
