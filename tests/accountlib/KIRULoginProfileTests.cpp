// The profile operations of a logged-in account against the sandbox.
#include <gtest/gtest.h>

#include "AccountLoginTestSupport.h"
#include "accountlib/Login/KIRULoginService.h"
#include "accountlib/Share/KIRULoginShareService.h"
#include "accountlib/Utils/NSString+KIRUStringAdditions.h"

namespace qxw {
namespace {

class KIRULoginProfileTest : public testsupport::AccountLoginTest {
protected:
    KIRULoginServiceRef service() { return KIRUMainManager::sharedManager()->loginService(); }
    struct Replies {
        bool done = false;
        std::optional<px::Dictionary> completion, error;
        KIRULoginService::Reply ok() {
            return [this](const px::Dictionary& d) {
                completion = d;
                done = true;
            };
        }
        KIRULoginService::Reply ko() {
            return [this](const px::Dictionary& d) {
                error = d;
                done = true;
            };
        }
    };
    KIRULoginModelRef aliceModel() {
        auto m = KIRULoginModel::create();
        m->setUid(alice().uid);
        m->setQxuss(alice().qxuss());
        m->setDisplayname(alice().displayname);
        return m;
    }
};

TEST_F(KIRULoginProfileTest, UserInformationAndTheRebuiltAccount) {
    Replies info;
    ASSERT_TRUE(service()->getUserInfoOnCompletionOnError(alice().qxuss(), info.ok(), info.ko()));
    ASSERT_TRUE(runUntil([&] { return info.done; }, 30));
    ASSERT_TRUE(info.completion);
    // The text userid arrives as a number.
    EXPECT_TRUE((*info.completion)["userid"].isInteger());
    EXPECT_EQ((*info.completion)["userid"].integerValue(), 2050001);

    Notifications notes;
    Replies sync;
    ASSERT_TRUE(service()->syncLoginModelWithQxussPtokenAppOnCompletionOnError(alice().qxuss(), {}, "Test Host",
                                                                               sync.ok(), sync.ko()));
    ASSERT_TRUE(runUntil([&] { return sync.done; }, 30));
    ASSERT_TRUE(sync.completion);
    EXPECT_EQ((*sync.completion)["uid"].string(), "2050001");
    EXPECT_EQ(notes.names(), std::vector<px::String>{"kLoginSucceedNotification"});
    EXPECT_EQ(KIRUMainManager::sharedManager()->currentLoginModel()->uid(), alice().uid);

    // An expired session removes that session's ptoken before the error.
    auto share = KIRULoginShareService::sharedInstance();
    ASSERT_TRUE(share->addPtokenForQxuss("PTOKEN-of-a-gone-session", "QXUSS-gone"));
    Replies gone;
    service()->getUserInfoOnCompletionOnError("QXUSS-gone", gone.ok(), gone.ko());
    ASSERT_TRUE(runUntil([&] { return gone.done; }, 30));
    ASSERT_TRUE(gone.error);
    EXPECT_EQ((*gone.error)["errno"].integerValue(), 400021);
    share->deleteLocalPtokenForQxuss("QXUSS-gone");
    EXPECT_TRUE(share->ptokenForQxuss("QXUSS-gone").isEmpty());

    // The error-object form fetches too.
    px::ErrorRef error;
    bool done = false;
    service()->getUserInfoWithQxussSuccessFailure("QXUSS-gone", nullptr, [&](const px::ErrorRef& e) {
        error = e;
        done = true;
    });
    ASSERT_TRUE(runUntil([&] { return done; }, 30));
    EXPECT_EQ(error->code(), 400021);
    service()->getUserInfoWithQxussSuccessFailure("", nullptr, [&](const px::ErrorRef& e) { error = e; });
    EXPECT_EQ(error->code(), 160102);
}

TEST_F(KIRULoginProfileTest, UserNamePortraitAndAvatars) {
    Notifications notes;
    Replies fill;
    ASSERT_TRUE(service()->fillUnameLoginModelOnCompletionOnError("alice_new", aliceModel(), fill.ok(), fill.ko()));
    ASSERT_TRUE(runUntil([&] { return fill.done; }, 30));
    ASSERT_TRUE(fill.completion);
    EXPECT_EQ(notes.names(), std::vector<px::String>{"kFillUnameSucceedNotification"});
    EXPECT_EQ(loginRoutes().lastForm("/v2/kiru/center/filluname")["clientid"].string(),
              KIRUStringAdditions::kiru_md5Encrypt("000000000000000"));

    Replies upload;
    ASSERT_TRUE(service()->uploadPortraitMimeTypeLoginModelOnCompletionOnError(
        px::Data::fromString("\x89PNG...."), "png", aliceModel(), upload.ok(), upload.ko()));
    ASSERT_TRUE(runUntil([&] { return upload.done; }, 30));
    ASSERT_TRUE(upload.completion) << px::Value(*upload.error).description();
    EXPECT_FALSE(service()->uploadPortraitMimeTypeLoginModelOnCompletionOnError(px::Data(), "png", aliceModel(),
                                                                                nullptr, nullptr));

    Replies history;
    service()->getUserHistoricalAvatarWithQxussCountOnCompletionOnError(alice().qxuss(), 9, history.ok(), history.ko());
    ASSERT_TRUE(runUntil([&] { return history.done; }, 30));
    EXPECT_TRUE(history.completion);
    EXPECT_FALSE(loginRoutes().lastForm("/sys/history").contains("count"));

    Replies noSerie;
    service()->setHotAvatarWithQxussSerieNumberOnCompletionOnError(alice().qxuss(), "", 3, noSerie.ok(), noSerie.ko());
    ASSERT_TRUE(noSerie.error);
    EXPECT_EQ((*noSerie.error)["errmsg"].string(), "serie参数错误，请检查传入参数");
    Replies noSession;
    service()->getHotAvatarListWithQxussOnCompletionOnError("", noSession.ok(), noSession.ko());
    ASSERT_TRUE(noSession.error);
    EXPECT_FALSE(noSession.error->contains("errno"));
}

TEST_F(KIRULoginProfileTest, RSATextWithTheLoginCertificate) {
    Replies rsa;
    ASSERT_TRUE(service()->qxRSAEncryptOnCompletionOnError("secret", rsa.ok(), rsa.ko()));
    ASSERT_TRUE(runUntil([&] { return rsa.done; }, 60));
    ASSERT_TRUE(rsa.completion);
    EXPECT_FALSE((*rsa.completion)["result"].string().isEmpty());
    EXPECT_FALSE(service()->qxRSAEncryptOnCompletionOnError("", nullptr, nullptr));
}

}  // namespace
}  // namespace qxw
