// Face and voice-print logins against the sandbox's account server: enrolling, logging in,
// look-ups and their refusals, as a host using the library sees them. The sandbox encrypts the
// face id and the voice fields with OpenSSL under the shared keys; the values expected here are
// its documented test data.
#include <optional>

#include <gtest/gtest.h>

#include <px/base/Base64.h>
#include <px/storage/UserDefaults.h>
#include <px/ui/Bitmap.h>
#include <px/ui/Image.h>

#include <sandbox/AccountFaceVoiceRoutes.h>
#include <sandbox/Digests.h>
#include "AccountLoginTestSupport.h"
#include "accountlib/Encrypt/KIRUEncryptionHelper.h"
#include "accountlib/Login/KIRULoginService.h"
#include "accountlib/Share/KIRULoginShareService.h"
#include "accountlib/Utils/UIImage+KIRUBase64Additions.h"

namespace qxw {
namespace {

constexpr const char* kSessionKey = "SessionKey123456";

// A picture as the host sends it: Base64 of some bytes.
px::String picture(const char* bytes) { return px::Base64::encode(px::Data::fromUtf8(bytes)); }

template <class T>
struct Outcome {
    bool done = false;
    T value{};
    px::ErrorRef error;
};

class KIRUFaceVoiceTest : public testsupport::AccountLoginTest {
protected:
    void SetUp() override {
        AccountLoginTest::SetUp();
        faceVoice_ = sandbox::AccountFaceVoiceRoutes::install(server().server());
        // The session's reply key, which face and voice calls must leave alone.
        KIRUEncryptionHelper::sharedInstance()->setAESKey(kSessionKey);
    }
    KIRULoginServiceRef service() { return KIRUMainManager::sharedManager()->loginService(); }
    sandbox::AccountFaceVoiceRoutes& routes() { return *faceVoice_; }
    static const sandbox::AccountLoginRoutes::Account& bob() { return sandbox::AccountLoginRoutes::accounts()[1]; }
    static px::String voicePrint(const px::String& uid) {
        return px::String(sandbox::md5Hex(sandbox::AccountFaceVoiceRoutes::voiceSample(uid).utf8()));
    }
    void expectSessionKeyKept() { EXPECT_EQ(KIRUEncryptionHelper::sharedInstance()->getAESKey(), kSessionKey); }

    template <class T>
    std::function<void(const T&)> successOf(Outcome<T>& o) {
        return [&o](const T& v) {
            o.value = v;
            o.done = true;
        };
    }
    template <class T>
    KIRULoginService::Failure failureOf(Outcome<T>& o) {
        return [&o](const px::ErrorRef& e) {
            o.error = e;
            o.done = true;
        };
    }
    template <class T>
    void await(Outcome<T>& o) {
        ASSERT_TRUE(runUntil([&] { return o.done; }, 30));
    }

    px::Dictionary enrol(const px::Array& pictures) {
        Outcome<px::Dictionary> o;
        service()->faceRegisterWithImageArrayQxussSuccessFailure(pictures, alice().qxuss(), successOf(o), failureOf(o));
        await(o);
        EXPECT_FALSE(o.error) << o.error->domain();
        return o.value;
    }
    KIRUFaceInfoRef faceIdByName(const px::String& name, long type) {
        Outcome<KIRUFaceInfoRef> o;
        service()->getFaceIdWithUserNameAccountTypeSuccessFailure(name, type, successOf(o), failureOf(o));
        await(o);
        EXPECT_FALSE(o.error) << o.error->domain();
        return o.value;
    }
    Outcome<KIRULoginModelRef> faceLogin(const px::Value& pictures) {
        auto info = faceIdByName(alice().uname, 2);
        Outcome<KIRULoginModelRef> o;
        if (!info) return o;
        service()->faceLoginWithImageArrayFaceIdAuthsidSuccessFailure(pictures, info->faceId, info->faceAuthsid,
                                                                      successOf(o), failureOf(o));
        await(o);
        return o;
    }
    Outcome<KIRUVoiceInfoRef> voiceInfoOf(const px::String& uid) {
        Outcome<KIRUVoiceInfoRef> o;
        service()->getVoiceInfoWithUidSuccessFailure(uid, successOf(o), failureOf(o));
        await(o);
        return o;
    }

private:
    std::shared_ptr<sandbox::AccountFaceVoiceRoutes> faceVoice_;
};

// ---- face ------------------------------------------------------------------------------------

TEST_F(KIRUFaceVoiceTest, AnEnrolledFaceLogsTheAccountInAndTheSessionKeyStays) {
    Notifications notes;
    enrol(px::Array{picture("alice-front"), picture("alice-side")});
    EXPECT_EQ(routes().enrolledFaceCount(alice().uid), 2u);
    const px::Dictionary sent = routes().lastForm("/v2/kiru/regface");
    EXPECT_EQ(sent["qxuss"].string(), alice().qxuss());
    EXPECT_EQ(sent["facepics"].string(),
              px::String("[\"") + picture("alice-front") + "\",\"" + picture("alice-side") + "\"]");
    EXPECT_EQ(sent["appid"].string(), "1");
    EXPECT_FALSE(sent["cuid"].string().isEmpty());

    auto info = faceIdByName(alice().uname, 2);
    ASSERT_TRUE(info);
    // The sandbox answers "hasface" as a number and "isTrusted" as the text "1".
    EXPECT_EQ(info->uid, alice().uid);
    EXPECT_TRUE(info->faceUser);
    EXPECT_TRUE(info->faceIsTrusted);
    EXPECT_FALSE(info->faceId.isEmpty());
    EXPECT_NE(info->faceId, alice().uid);
    expectSessionKeyKept();

    Outcome<KIRULoginModelRef> login;
    service()->faceLoginWithImageArrayFaceIdAuthsidSuccessFailure(
        px::Array{picture("alice-side")}, info->faceId, info->faceAuthsid,
        [&](const KIRULoginModelRef& m) {
            // The account is announced before the host hears of it.
            EXPECT_FALSE(notes.seen.empty());
            login.value = m;
            login.done = true;
        },
        failureOf(login));
    await(login);
    ASSERT_TRUE(login.value) << login.error->domain();
    EXPECT_EQ(login.value->uid(), alice().uid);
    EXPECT_EQ(login.value->qxuss(), alice().qxuss());
    EXPECT_EQ(login.value->displayname(), alice().displayname);
    ASSERT_EQ(notes.seen.size(), 1u);
    EXPECT_TRUE(notes.seen[0].first == "kLoginSucceedNotification" ||
                notes.seen[0].first == "kUnsharedLoginSucceedNotification");
    const px::Dictionary loginForm = routes().lastForm("/v2/kiru/facelogin");
    EXPECT_EQ(loginForm["faceid"].string(), info->faceId);
    EXPECT_EQ(loginForm["authsid"].string(), info->faceAuthsid);
    const auto log = routes().log();
    EXPECT_NE(std::find(log.begin(), log.end(), "face login of 2050001"), log.end());
    expectSessionKeyKept();
}

TEST_F(KIRUFaceVoiceTest, ASinglePictureIsSentAsTheCompressedJPEGTheServerKnows) {
    auto bitmap = px::ui::Bitmap::create(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) bitmap->setPixel(x, y, px::ui::RGBA8{uint8_t(x * 4), uint8_t(y * 4), 128, 255});
    auto image = px::ui::Image::imageWithCGImage(bitmap);
    const px::Data jpeg = px::ui::imageJPEGRepresentation(image, 0.9);
    ASSERT_LT(jpeg.length(), 51200u);
    enrol(px::Array{px::Base64::encode(jpeg)});

    auto info = faceIdByName(alice().phone, 1);
    ASSERT_TRUE(info);
    Outcome<KIRULoginModelRef> login;
    service()->faceLoginWithImageFaceIdAuthsidSuccessFailure(image, info->faceId, info->faceAuthsid, successOf(login),
                                                             failureOf(login));
    await(login);
    ASSERT_TRUE(login.value) << login.error->domain();
    EXPECT_EQ(login.value->uid(), alice().uid);
}

TEST_F(KIRUFaceVoiceTest, AFaceThatIsNotEnrolledIsRefused) {
    auto none = faceLogin(px::Array{picture("alice-front")});
    ASSERT_TRUE(none.error);
    EXPECT_EQ(none.error->code(), 400702);

    enrol(px::Array{picture("alice-front")});
    Notifications notes;
    auto stranger = faceLogin(px::Array{picture("someone-else")});
    ASSERT_TRUE(stranger.error);
    EXPECT_EQ(stranger.error->code(), 400701);
    EXPECT_EQ(stranger.error->domain(), "人脸验证失败");
    EXPECT_TRUE(notes.seen.empty());
}

TEST_F(KIRUFaceVoiceTest, AReplacedFaceIsTheOnlyOneAndADeletedOneLogsNobodyIn) {
    enrol(px::Array{picture("old-face")});
    Outcome<px::Dictionary> update;
    service()->faceUpdateWithImageArrayQxussSuccessFailure(px::Array{picture("new-face")}, alice().qxuss(),
                                                           successOf(update), failureOf(update));
    await(update);
    ASSERT_FALSE(update.error);
    EXPECT_EQ(faceLogin(px::Array{picture("old-face")}).error->code(), 400701);
    EXPECT_TRUE(faceLogin(px::Array{picture("new-face")}).value);

    for (long expected : {0L, 400703L}) {
        Outcome<px::Dictionary> del;
        service()->faceDeleteWithQxussSuccessFailure(alice().qxuss(), successOf(del), failureOf(del));
        await(del);
        EXPECT_EQ(del.error ? del.error->code() : 0L, expected);
    }
    EXPECT_EQ(faceLogin(px::Array{picture("new-face")}).error->code(), 400702);

    Outcome<KIRUFaceInfoRef> bySession;
    service()->getFaceIdWithQuxssSuccessFailure(alice().qxuss(), successOf(bySession), failureOf(bySession));
    await(bySession);
    ASSERT_TRUE(bySession.value);
    EXPECT_FALSE(bySession.value->faceUser);
    EXPECT_EQ(bySession.value->uid, alice().uid);
}

TEST_F(KIRUFaceVoiceTest, TheAccountTypeSaysHowTheNameIsRead) {
    struct Case {
        long type;
        const char* name;
        const char* isphone;
        const char* merge;
    } cases[] = {{0, "alice_sbx", nullptr, "1"},
                 {1, "13800138000", "1", nullptr},
                 {2, "alice_sbx", "0", nullptr},
                 {5, "alice_sbx", nullptr, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto info = faceIdByName(c.name, c.type);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->uid, alice().uid);
        Outcome<KIRUVoiceInfoRef> voice;
        service()->getVoiceUidWithUserNameAccountTypeSuccessFailure(c.name, c.type, successOf(voice), failureOf(voice));
        await(voice);
        ASSERT_TRUE(voice.value);
        EXPECT_EQ(voice.value->voiceUid, alice().uid);
        for (const char* path : {"/v2/kiru/getfaceid", "/v2/kiru/getvoiceid"}) {
            const px::Dictionary sent = routes().lastForm(path);
            EXPECT_EQ(sent["isphone"].string(), c.isphone ? px::String(c.isphone) : px::String()) << path;
            EXPECT_EQ(sent["merge"].string(), c.merge ? px::String(c.merge) : px::String()) << path;
        }
    }
    // With flags, both may go together.
    Outcome<KIRUVoiceInfoRef> both;
    service()->getVoiceUidWithUserNameIsPhoneIsMergeSuccessFailure(alice().phone, true, true, successOf(both),
                                                                   failureOf(both));
    await(both);
    const px::Dictionary sent = routes().lastForm("/v2/kiru/getvoiceid");
    EXPECT_EQ(sent["isphone"].string(), "1");
    EXPECT_EQ(sent["merge"].string(), "1");
}

TEST_F(KIRUFaceVoiceTest, BadInputIsRefusedAtOnceAndNothingIsSent) {
    auto s = service();
    struct Case {
        const char* what;
        std::function<void(KIRULoginService::Failure)> call;
        long code;
        const char* domain;
    } cases[] = {
        {"enrol without session",
         [&](auto f) { s->faceRegisterWithImageArrayQxussSuccessFailure(px::Array{}, "", nullptr, f); }, 160102,
         "qxuss为空"},
        {"login with a dictionary",
         [&](auto f) {
             s->faceLoginWithImageArrayFaceIdAuthsidSuccessFailure(px::Dictionary{{"a", "b"}}, "id", "sid", nullptr, f);
         },
         -103, "参数错误"},
        {"login without a picture",
         [&](auto f) { s->faceLoginWithImageFaceIdAuthsidSuccessFailure(nullptr, "id", "sid", nullptr, f); }, -103,
         "参数错误"},
        {"update without session",
         [&](auto f) { s->faceUpdateWithImageArrayQxussSuccessFailure(px::Array{}, "", nullptr, f); }, 160102,
         "qxuss为空"},
        {"update with a text",
         [&](auto f) { s->faceUpdateWithImageArrayQxussSuccessFailure(px::String("x"), "QXUSS", nullptr, f); }, -103,
         "参数错误"},
        {"delete without session", [&](auto f) { s->faceDeleteWithQxussSuccessFailure("", nullptr, f); }, 160102,
         "qxuss为空"},
        {"face id without session", [&](auto f) { s->getFaceIdWithQuxssSuccessFailure("", nullptr, f); }, 160102,
         "qxuss为空"},
        {"face id without name", [&](auto f) { s->getFaceIdWithUserNameAccountTypeSuccessFailure("", 0, nullptr, f); },
         130005, "用户名为空"},
        {"voice id without session", [&](auto f) { s->getVoiceUidWithQxussSuccessFailure("", nullptr, f); }, 160102,
         "qxuss为空"},
        {"voice info without uid", [&](auto f) { s->getVoiceInfoWithUidSuccessFailure("", nullptr, f); }, -103,
         "uid为空"},
        {"voice id without name",
         [&](auto f) { s->getVoiceUidWithUserNameIsPhoneIsMergeSuccessFailure("", true, true, nullptr, f); }, 130005,
         "用户名为空"},
        {"voice id by type without name",
         [&](auto f) { s->getVoiceUidWithUserNameAccountTypeSuccessFailure("", 1, nullptr, f); }, 130005, "用户名为空"},
        {"sign-up of a known user without session",
         [&](auto f) { s->signUpWithVoiceHashAuthsidQxussIsNewUserSuccessFailure("h", "a", "", false, nullptr, f); },
         160102, "qxuss为空"},
        {"luck number without session", [&](auto f) { s->updateVoiceLuckNumberQxussSuccessFailure(7, "", nullptr, f); },
         160102, "qxuss为空"},
        {"switch without session", [&](auto f) { s->setVoiceOpenedQxussSuccessFailure(true, "", nullptr, f); }, 160102,
         "qxuss为空"},
        {"verify without hash", [&](auto f) { s->verifyWithVoiceHashSuccessFailure("", nullptr, f); }, 210003,
         "语音Hash值为空"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        px::ErrorRef error;
        int calls = 0;
        c.call([&](const px::ErrorRef& e) {
            error = e;
            ++calls;
        });
        // Refused on the spot, before anything could go out.
        ASSERT_EQ(calls, 1);
        EXPECT_EQ(error->code(), c.code);
        EXPECT_EQ(error->domain(), c.domain);
        EXPECT_TRUE(error->userInfo().isEmpty());
    }
    // The older calls say so by their result.
    EXPECT_FALSE(s->getVoiceUidWithUserNameIsPhoneIsMergeOnCompletionOnError("", true, true, nullptr, nullptr));
    EXPECT_FALSE(s->getVoiceUidWithQxussOnCompletionOnError("", nullptr, nullptr));
    EXPECT_FALSE(s->signUpWithVoiceHashAuthsidQxussIsNewUserOnCompletionOnError("h", "a", "", false, nullptr, nullptr));
    for (const char* path : {"/v2/kiru/regface", "/v2/kiru/facelogin", "/v2/kiru/updateface", "/v2/kiru/delface",
                             "/v2/kiru/getfaceid", "/v2/kiru/getvoiceid", "/v2/kiru/regvoice",
                             "/v2/kiru/updatevoicepassword", "/v2/kiru/updatevoiceloginswitch", "/v2/kiru/verifyvoice"})
        EXPECT_EQ(routes().requestCount(path), 0) << path;
}

// ---- voice -----------------------------------------------------------------------------------

TEST_F(KIRUFaceVoiceTest, NewerVoiceLookUpsReadTheEncryptedUidAndLuckNumber) {
    auto s = service();
    std::vector<
        std::pair<const char*, std::function<void(KIRULoginService::VoiceInfoSuccess, KIRULoginService::Failure)>>>
        lookUps = {
            {"session", [&](auto ok, auto f) { s->getVoiceUidWithQxussSuccessFailure(alice().qxuss(), ok, f); }},
            {"uid", [&](auto ok, auto f) { s->getVoiceInfoWithUidSuccessFailure(alice().uid, ok, f); }},
            {"name and flags",
             [&](auto ok, auto f) {
                 s->getVoiceUidWithUserNameIsPhoneIsMergeSuccessFailure(alice().phone, true, true, ok, f);
             }},
            {"name and type",
             [&](auto ok, auto f) { s->getVoiceUidWithUserNameAccountTypeSuccessFailure(alice().uname, 2, ok, f); }},
        };
    for (const auto& [what, lookUp] : lookUps) {
        SCOPED_TRACE(what);
        Outcome<KIRUVoiceInfoRef> o;
        lookUp(successOf(o), failureOf(o));
        await(o);
        ASSERT_TRUE(o.value) << o.error->domain();
        EXPECT_EQ(o.value->voiceUid, "2050001");
        EXPECT_EQ(o.value->luckNumber, 20260);
        EXPECT_EQ(o.value->voiceDisplayname, "Alice");
        EXPECT_TRUE(o.value->isVoiceUser);
        EXPECT_TRUE(o.value->voiceOpened);
        EXPECT_FALSE(o.value->voiceNeedVerify);
        EXPECT_FALSE(o.value->voiceEncryptedUid.isEmpty());
        EXPECT_TRUE(o.value->voiceAuthsid.hasPrefix("VOICE-2050001-"));
        expectSessionKeyKept();
    }
    const px::Dictionary flags = routes().lastForm("/v2/kiru/getvoiceid");
    EXPECT_EQ(flags["isphone"].string(), "0");
    EXPECT_FALSE(flags.contains("merge"));
}

TEST_F(KIRUFaceVoiceTest, AReplyWith140001FailsTheNewerLookUpButNotTheOlder) {
    Outcome<KIRUVoiceInfoRef> newer = voiceInfoOf(bob().uid);
    ASSERT_TRUE(newer.error);
    EXPECT_EQ(newer.error->code(), 140001);
    EXPECT_TRUE(newer.error->domain().isEmpty());
    EXPECT_EQ(newer.error->userInfo()["needverify"].integerValue(), 1);

    std::optional<px::Dictionary> older;
    ASSERT_TRUE(service()->getVoiceUidWithUserNameIsPhoneIsMergeOnCompletionOnError(
        bob().uname, false, false, [&](const px::Dictionary& d) { older = d; }, nullptr));
    ASSERT_TRUE(runUntil([&] { return older.has_value(); }, 30));
    EXPECT_EQ((*older)["errno"].integerValue(), 140001);
    // The older form hands the uid on as it decrypts: the digits and the padding.
    EXPECT_EQ((*older)["uid"].string(), "2050002         ");
    expectSessionKeyKept();
}

TEST_F(KIRUFaceVoiceTest, TheOlderLookUpBySessionLeavesTheAccountInUserDefaults) {
    auto defaults = px::storage::UserDefaults::standardUserDefaults();
    defaults->setObjectForKey("stale", "kiru_voice_displayname");
    std::optional<px::Dictionary> reply;
    ASSERT_TRUE(service()->getVoiceUidWithQxussOnCompletionOnError(
        alice().qxuss(), [&](const px::Dictionary& d) { reply = d; }, nullptr));
    ASSERT_TRUE(runUntil([&] { return reply.has_value(); }, 30));
    EXPECT_EQ((*reply)["uid"].string(), "2050001         ");
    EXPECT_EQ(defaults->stringForKey("kiru_voice_displayname"), "Alice");
    EXPECT_EQ(defaults->stringForKey("kiru_voice_uid"), "2050001");
    EXPECT_EQ(defaults->stringForKey("kiru_voice_encrypted_uid"), (*reply)["id"].string());
    EXPECT_TRUE(defaults->stringForKey("kiru_voice_authsid").hasPrefix("VOICE-2050001-"));
    EXPECT_TRUE(defaults->objectForKey("voice_sign_up_new_user").isBool());
    EXPECT_FALSE(defaults->boolForKey("voice_sign_up_new_user"));
}

TEST_F(KIRUFaceVoiceTest, AVoiceLoginLogsInBeforeSuccessAndAWrongPrintIsRefused) {
    auto info = voiceInfoOf(alice().uid).value;
    ASSERT_TRUE(info);
    for (const bool older : {false, true}) {
        SCOPED_TRACE(older ? "older" : "newer");
        Notifications notes;
        bool done = false;
        px::String uid;
        if (older) {
            ASSERT_TRUE(service()->loginWithVoiceHashEncryptedIdOnCompletionOnError(
                voicePrint(alice().uid), info->voiceEncryptedUid,
                [&](const px::Dictionary& d) {
                    EXPECT_EQ(notes.seen.size(), 1u);
                    uid = d["uid"].string();
                    done = true;
                },
                [&](const px::Dictionary&) { done = true; }));
        } else {
            service()->loginWithVoiceHashEncryptedIdSuccessFailure(
                voicePrint(alice().uid), info->voiceEncryptedUid,
                [&](const KIRULoginModelRef& m) {
                    EXPECT_EQ(notes.seen.size(), 1u);
                    uid = m->uid();
                    done = true;
                },
                [&](const px::ErrorRef&) { done = true; });
        }
        ASSERT_TRUE(runUntil([&] { return done; }, 30));
        EXPECT_EQ(uid, alice().uid);
        // The voice login names the account by its encrypted id alone.
        const px::Dictionary sent = routes().lastForm("/v2/kiru/voicelogin");
        EXPECT_FALSE(sent.contains("cuid"));
        EXPECT_EQ(sent["id"].string(), info->voiceEncryptedUid);
    }
    Outcome<KIRULoginModelRef> wrong;
    service()->loginWithVoiceHashEncryptedIdSuccessFailure(voicePrint(bob().uid), info->voiceEncryptedUid,
                                                           successOf(wrong), failureOf(wrong));
    await(wrong);
    ASSERT_TRUE(wrong.error);
    EXPECT_EQ(wrong.error->code(), 400802);
    EXPECT_EQ(wrong.error->domain(), "声纹验证失败");
    EXPECT_EQ(wrong.error->userInfo()["errno"].integerValue(), 400802);
    expectSessionKeyKept();
}

TEST_F(KIRUFaceVoiceTest, ANewUserSignsUpWithoutSessionAndIsNotLoggedIn) {
    auto info = voiceInfoOf(alice().uid).value;
    ASSERT_TRUE(info);
    Notifications notes;
    Outcome<KIRULoginModelRef> signUp;
    service()->signUpWithVoiceHashAuthsidQxussIsNewUserSuccessFailure(
        "0123456789abcdef0123456789abcdef", info->voiceAuthsid, {}, true, successOf(signUp), failureOf(signUp));
    await(signUp);
    ASSERT_TRUE(signUp.value) << signUp.error->domain();
    EXPECT_EQ(signUp.value->uid(), alice().uid);
    EXPECT_TRUE(notes.seen.empty());
    const px::Dictionary sent = routes().lastForm("/v2/kiru/regvoice");
    EXPECT_FALSE(sent.contains("qxuss"));
    EXPECT_EQ(sent["newuser"].string(), "1");
    EXPECT_EQ(sent["authsid"].string(), info->voiceAuthsid);
    // The account's ptoken is kept for the login that follows.
    EXPECT_EQ(KIRULoginShareService::sharedInstance()->ptokenForQxuss(alice().qxuss()), alice().ptoken);

    Outcome<KIRULoginModelRef> login;
    service()->loginWithVoiceHashEncryptedIdSuccessFailure("0123456789abcdef0123456789abcdef", info->voiceEncryptedUid,
                                                           successOf(login), failureOf(login));
    await(login);
    EXPECT_TRUE(login.value);
}

TEST_F(KIRUFaceVoiceTest, TheLuckNumberIsSentEncryptedWithTheVoiceKey) {
    for (long long luck : {0LL, -42LL, 987654321LL}) {
        SCOPED_TRACE(luck);
        Outcome<bool> o;
        service()->updateVoiceLuckNumberQxussSuccessFailure(
            luck, alice().qxuss(),
            [&] {
                o.value = true;
                o.done = true;
            },
            failureOf(o));
        await(o);
        ASSERT_TRUE(o.value) << o.error->domain();
        EXPECT_EQ(routes().luckNumber(alice().uid), luck);
        EXPECT_EQ(voiceInfoOf(alice().uid).value->luckNumber, luck);
        expectSessionKeyKept();
    }
    const px::Dictionary sent = routes().lastForm("/v2/kiru/updatevoicepassword");
    EXPECT_EQ(sent["time"].string(),
              px::String(std::to_string(static_cast<long long>(px::Date::now().timeIntervalSince1970()))));
}

TEST_F(KIRUFaceVoiceTest, TheSwitchTurnsVoiceLoginOffAndVerificationKnowsOnlyEnrolledPrints) {
    Outcome<bool> off;
    service()->setVoiceOpenedQxussSuccessFailure(
        false, alice().qxuss(),
        [&] {
            off.value = true;
            off.done = true;
        },
        failureOf(off));
    await(off);
    ASSERT_TRUE(off.value);
    EXPECT_FALSE(routes().voiceOpened(alice().uid));
    EXPECT_EQ(routes().lastForm("/v2/kiru/updatevoiceloginswitch")["status"].string(), "0");
    auto info = voiceInfoOf(alice().uid).value;
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->voiceOpened);
    Outcome<KIRULoginModelRef> login;
    service()->loginWithVoiceHashEncryptedIdSuccessFailure(voicePrint(alice().uid), info->voiceEncryptedUid,
                                                           successOf(login), failureOf(login));
    await(login);
    EXPECT_EQ(login.error ? login.error->code() : 0L, 400802);

    struct Case {
        px::String print;
        long code;
    } cases[] = {{voicePrint(alice().uid), 0}, {"ffffffffffffffffffffffffffffffff", 400802}};
    for (const auto& c : cases) {
        Outcome<bool> verify;
        service()->verifyWithVoiceHashSuccessFailure(
            c.print,
            [&] {
                verify.value = true;
                verify.done = true;
            },
            failureOf(verify));
        await(verify);
        EXPECT_EQ(verify.error ? verify.error->code() : 0L, c.code);
        EXPECT_EQ(routes().lastForm("/v2/kiru/verifyvoice")["md5"].string(), c.print);
    }
}

TEST_F(KIRUFaceVoiceTest, RecordsWriteTheirDictionaryForms) {
    auto voice = KIRUVoiceInfo::initWithDictionary(px::Dictionary{
        {"uid", "2050001"}, {"id", "ENC"}, {"voice", "true"}, {"needverify", px::Array{}}, {"lucknumber", "12"}});
    ASSERT_TRUE(voice);
    EXPECT_TRUE(voice->isVoiceUser);
    EXPECT_FALSE(voice->voiceNeedVerify);
    EXPECT_EQ(voice->luckNumber, 12);
    const px::Dictionary v = voice->toDictionary();
    EXPECT_EQ(v["voiceEncrypteduid"].string(), "ENC");
    EXPECT_FALSE(v.contains("voiceToken"));
    for (const char* key : {"voiceNeedverify", "isVoiceUser", "luckNumber", "voiceOpened"})
        EXPECT_TRUE(v.contains(key)) << key;
    EXPECT_TRUE(v["isVoiceUser"].isBool());

    auto face = KIRUFaceInfo::initWithDictionary(px::Dictionary{{"faceid", "F"}, {"hasface", 1}, {"isTrusted", "0"}});
    ASSERT_TRUE(face);
    const px::Dictionary f = face->toDictionary();
    EXPECT_EQ(f["faceid"].string(), "F");
    EXPECT_EQ(f["hasface"], px::Value(true));
    EXPECT_EQ(f["isTrusted"], px::Value(false));
    EXPECT_FALSE(f.contains("authsid"));
}

}  // namespace
}  // namespace qxw
