// Text additions, offline-module ids and paths, model conversion, device-id encryption and the
// account hosts per environment.
#include <gtest/gtest.h>

#include <px/base/URL.h>
#include <px/crypto/Digest.h>
#include <px/storage/FileManager.h>
#include <px/testing/TestSession.h>
#include <px/ui/Bitmap.h>
#include <px/ui/Image.h>
#include <px/base/Base64.h>

#include "accountlib/Config/KIRUSettings.h"
#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Utils/KIRUInternalDefines.h"
#include "accountlib/Utils/KIRUURLFactory.h"
#include "accountlib/Utils/KIRUUtils.h"
#include "accountlib/Utils/NSString+KIRUStringAdditions.h"
#include "accountlib/Utils/UIImage+KIRUBase64Additions.h"

namespace qxw {
namespace {

using namespace KIRUStringAdditions;

class KIRUUtilsTest : public px::testing::SessionTest {};

TEST_F(KIRUUtilsTest, StringAdditions) {
    // RFC 1321 test suite values.
    EXPECT_EQ(kiru_md5Encrypt(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(kiru_md5Encrypt("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // The digest stops at the first NUL byte.
    EXPECT_EQ(kiru_md5Encrypt(px::String(std::string("abc\0def", 7))), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_TRUE(kiru_md5Encrypt(px::String()).isNil());

    const struct {
        const char* in;
        const char* out;
    } encodings[] = {
        {"AZaz09-._~", "AZaz09-._~"}, {"a b", "a+b"}, {"a+b&c=d/e?", "a%2Bb%26c%3Dd%2Fe%3F"},
        {"中", "%E4%B8%AD"},          {"", ""},
    };
    for (const auto& e : encodings) EXPECT_EQ(kiru_urlEncode(e.in), e.out) << e.in;

    EXPECT_EQ(kiru_reverse("a89d34ea06c5a84c"), "c48a5c60ae43d98a");
    EXPECT_EQ(kiru_stringByDecodingURLFormat("a+b%20c%E4%B8%AD"), "a b c中");
    EXPECT_TRUE(kiru_stringByDecodingURLFormat("%zz").isNil());

    const px::String u1 = kiru_uuid(), u2 = kiru_uuid();
    EXPECT_EQ(u1.length(), 36u);
    EXPECT_EQ(u1, u1.uppercaseString());
    EXPECT_NE(u1, u2);
}

TEST_F(KIRUUtilsTest, ModuleIdsAndPaths) {
    const px::String kiru = px::storage::FileManager::libraryPath() + "/kiru";
    EXPECT_EQ(KIRUUtils::defaultKIRUPath(), kiru);
    EXPECT_EQ(KIRUUtils::defaultKIRUPath(), app()->sandboxPath() + "/Library/kiru");

    auto url = [](const char* s) { return px::URL::URLWithString(s); };
    EXPECT_EQ(KIRUUtils::moduleIdForURL(url("https://static.acct.sandbox.test:8080/m/login?x=1#a")),
              "static.acct.sandbox.test:8080/m/login.html");
    EXPECT_EQ(KIRUUtils::moduleIdForURL(url("https://static.acct.sandbox.test/m/Page.HTML")),
              "static.acct.sandbox.test/m/Page.HTML");
    EXPECT_TRUE(KIRUUtils::moduleIdForURL(nullptr).isNil());
    EXPECT_TRUE(KIRUUtils::moduleIdForURL(url("file:///tmp/x")).isNil());

    EXPECT_EQ(KIRUUtils::pathForModuleId("h.test/a/b"), kiru + "/h.test/a/b.html");
    EXPECT_EQ(KIRUUtils::pathForModuleId("h.test/a/b.Html"), kiru + "/h.test/a/b.Html");
    EXPECT_EQ(KIRUUtils::pathForModuleId("abcd"), kiru + "/abcd");
    // Ids that would leave the library folder have no path.
    for (const char* bad : {"../x", "h.test/../../etc/passwd", "/etc/passwd", "h.test\\x", "h..test/x", ""})
        EXPECT_TRUE(KIRUUtils::pathForModuleId(bad).isNil()) << bad;
    EXPECT_TRUE(KIRUUtils::pathForModuleId(px::String(std::string("h.test/a\0b", 10))).isNil());
    EXPECT_TRUE(KIRUUtils::pathForModuleId(px::String()).isNil());

    EXPECT_EQ(KIRUUtils::pathForURL(url("https://h.test:81/p/q")), kiru + "/h.test:81/p/q.html");
    EXPECT_EQ(KIRUUtils::pathForURL(url("https://h.test/p/q.HTML")), kiru + "/h.test/p/q.HTML.html");

    EXPECT_EQ(KIRUUtils::bundleModuleNameForModuleId("h.test/p/q.html"), "h.test_p_q");
    EXPECT_EQ(KIRUUtils::bundleModuleNameForModuleId("h.test/p/q.HTML"), "h.test_p_q.HTML");
    EXPECT_EQ(KIRUUtils::bundleModuleNameForURL(url("https://h.test/p/Q.HTML")), "Q");
    EXPECT_EQ(KIRUUtils::bundleModuleNameForURL(url("https://h.test/p/q.h")), "q.h");

    EXPECT_EQ(KIRUUtils::purifyURL(url("https://h.test:8443/a/b?c=d#e")), "https://h.test:8443/a/b");
    EXPECT_TRUE(KIRUUtils::purifyURL(nullptr).isNil());
}

TEST_F(KIRUUtilsTest, ModelConversionCarriesSevenFields) {
    auto api = KIRULoginModel::create();
    api->setQxuss("Q");
    api->setDisplayname("D");
    api->setUid("1");
    api->setUname("U");
    api->setApp("A");
    api->setOauthType("O");
    api->setOs_headImgURLString("H");
    api->setSourceTPL("S");
    api->setIncompleteUser(true);
    auto t = KIRUUtils::transferLoginModelFromAPIModel(api);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->qxuss(), "Q");
    EXPECT_EQ(t->displayname(), "D");
    EXPECT_EQ(t->uid(), "1");
    EXPECT_EQ(t->uname(), "U");
    EXPECT_EQ(t->app(), "A");
    EXPECT_EQ(t->oauthType(), "O");
    EXPECT_EQ(t->os_headImgURLString(), "H");
    EXPECT_FALSE(t->incompleteUser());
    t->setEmail("e@x");
    auto back = KIRUUtils::apiModelFromTransferLoginModel(t);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->uid(), "1");
    EXPECT_EQ(back->os_headImgURLString(), "H");
    EXPECT_TRUE(back->sourceTPL().isNil());
    EXPECT_FALSE(KIRUUtils::transferLoginModelFromAPIModel(nullptr));
    EXPECT_FALSE(KIRUUtils::apiModelFromTransferLoginModel(nullptr));
}

TEST_F(KIRUUtilsTest, DeviceIdEncryptionAndPadding) {
    // Expected text made with openssl enc -aes-128-cbc -nopad from the hand-derived key
    // (md5 of the secret, first 16 digits) and IV (those reversed).
    EXPECT_EQ(KIRUUtils::encryptDeviceIdWithSecretKey("device-42", "qp81wx(604@kdv&*7t"),
              "/um6d+KrN03GNdTjpeDkYDVV745HJoRxpBeC21u5lq44GyUXTELG38LpeQf4aWmq");
    EXPECT_EQ(KIRUUtils::paddingBlock(px::Data::empty()).length(), 0u);
    EXPECT_EQ(KIRUUtils::paddingBlock(px::Data::fromString(std::string(16, 'a'))).length(), 16u);
    const px::Data padded = KIRUUtils::paddingBlock(px::Data::fromString("abc"));
    ASSERT_EQ(padded.length(), 16u);
    EXPECT_EQ(padded.bytes()[3], 0);
    EXPECT_EQ(padded.bytes()[15], 0);
    EXPECT_TRUE(KIRUUtils::checkPhoneNumberValib("not a number"));
}

TEST_F(KIRUUtilsTest, HostsPerEnvironmentAreHttps) {
    auto settings = KIRUSettings::shared();
    const px::String online = settings->stringForSetting("norrgateHostOnline");
    ASSERT_FALSE(online.isEmpty());
    EXPECT_EQ(online, "mobile-login.acct.sandbox.test");
    EXPECT_EQ(KIRUURLFactory::factory()->getUrlStringByPath("/sso/login"),
              "https://mobile-login.acct.sandbox.test/sso/login");
    EXPECT_EQ(KIRUURLFactory::passportDomain(), "passport.acct.sandbox.test");
    EXPECT_EQ(KIRUURLFactory::factory()->getCurrentDomainName(), online);

    // Each environment's hosts, as the settings file lists them.
    EXPECT_EQ(KIRUURLFactory::hostFor("norrgate", 2), "passport-rd.acct.sandbox.test:8000");
    EXPECT_EQ(KIRUURLFactory::hostFor("passport", 2), "passport-rd.acct.sandbox.test");
    EXPECT_EQ(KIRUURLFactory::hostFor("norrgate", 3), "mobile-login-qa.acct.sandbox.test");
    EXPECT_EQ(KIRUURLFactory::hostFor("passport", 5), "passport.acct.sandbox.test");

    auto before = KIRUURLFactory::factory();
    KIRUMainManager::sharedManager()->setEnvironmentType(5);
    EXPECT_NE(KIRUURLFactory::factory(), before);
    // An unknown environment inserts no host, but the domains fall back to the online ones.
    EXPECT_EQ(KIRUURLFactory::factory()->getUrlStringByPath("/x"), "https:///x");
    EXPECT_EQ(KIRUURLFactory::norrgateDomain(), online);
    EXPECT_EQ(KIRUURLFactory::passportDomain(), "passport.acct.sandbox.test");
    // https stays whatever the offline switch says.
    KIRUMainManager::sharedManager()->setEnabledHTTPSOffline(false);
    EXPECT_TRUE(KIRUURLFactory::factory()->getUrlStringByPath("/x").hasPrefix("https://"));
}

TEST_F(KIRUUtilsTest, BindModeTexts) {
    EXPECT_EQ(KIRUInternalDefines::thirdBindValueForMode(0), "bind_mobile");
    EXPECT_EQ(KIRUInternalDefines::thirdBindValueForMode(1), "explicit");
    EXPECT_EQ(KIRUInternalDefines::thirdBindValueForMode(2), "sms");
    EXPECT_EQ(KIRUInternalDefines::thirdBindValueForMode(-7), "bind_mobile");
}

TEST_F(KIRUUtilsTest, ImageCompressesTowardsTarget) {
    // A noisy picture compresses poorly, so lower qualities are needed for a small target.
    auto bitmap = px::ui::Bitmap::create(96, 96);
    uint32_t seed = 12345;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x) {
            seed = seed * 1103515245u + 12345u;
            bitmap->setPixel(x, y, px::ui::RGBA8{uint8_t(seed >> 24), uint8_t(seed >> 16), uint8_t(seed >> 8), 255});
        }
    auto image = px::ui::Image::imageWithCGImage(bitmap);
    const px::Data q9 = px::ui::imageJPEGRepresentation(image, 0.9);
    const px::Data q0 = px::ui::imageJPEGRepresentation(image, 0.0);
    ASSERT_LT(q0.length(), q9.length());
    // A target the first encoding meets keeps quality 0.9.
    EXPECT_EQ(KIRUBase64Additions::stringByBase64EncodedCompressToTargetSize(image, double(q9.length())),
              px::Base64::encode(q9));
    // An unreachable target ends with the quality-0 data.
    EXPECT_EQ(KIRUBase64Additions::stringByBase64EncodedCompressToTargetSize(image, 1.0), px::Base64::encode(q0));
}

}  // namespace
}  // namespace qxw
