#include <gtest/gtest.h>

#include <px/storage/FileManager.h>

#include "QXWalletConfigTestSupport.h"
#include "commonlogic/Utils/QXWalletPublicHost.h"
#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"

using px::String;
using qxw::QXWalletPublicHost;
using qxw::TulvanWalletCommonLogicConstant;

namespace {

class CommonLogicConstantTest : public qxw::testsupport::ConfigTest {
protected:
    static TulvanWalletCommonLogicConstant& constant() { return *TulvanWalletCommonLogicConstant::shareConstant(); }
};

TEST_F(CommonLogicConstantTest, ExternalHostsComeFromTheOverrideFileWithTheirSlash) {
    defaults()->setObjectForKey("https://defaults.example/", "PAY_API_HTTPS_HOST");
    writeWalletConfig({{"PAY_API_HTTPS_HOST", "https://127.0.0.1:8443"},
                       {"PAY_API_HTTP_HOST", "http://127.0.0.1:8080/"},
                       {"ENVIR_Type", 2}});
    EXPECT_EQ(constant().payApiHttpsHost(), "https://defaults.example/");  // switch off: the defaults
    constant().setIsExternalLoadHost(true);
    EXPECT_TRUE(QXWalletPublicHost::sharePublic()->isExternalLoadHost());
    EXPECT_EQ(constant().payApiHttpsHost(), "https://127.0.0.1:8443/");
    EXPECT_EQ(constant().payApiHttpHost(), "http://127.0.0.1:8080/");  // never a doubled slash
    EXPECT_EQ(constant().loadPayApiHost()["ENVIR_Type"].intValue(), 2);
    EXPECT_EQ(QXWalletPublicHost::sharePublic()->loadPayApiHost(), constant().loadPayApiHost());
}

TEST_F(CommonLogicConstantTest, ExternalHostsMissingFileOrKeyGiveNothing) {
    constant().setIsExternalLoadHost(true);
    defaults()->setObjectForKey("https://defaults.example/", "PAY_API_HTTPS_HOST");
    EXPECT_TRUE(constant().loadPayApiHost().isNil());
    EXPECT_TRUE(constant().payApiHttpsHost().isNil());
    writeWalletConfig({{"PAY_API_HTTP_HOST", "http://127.0.0.1:8080"}, {"PAY_API_HTTPS_HOST", 42}});
    EXPECT_TRUE(constant().payApiHttpsHost().isNil());
    EXPECT_EQ(constant().payApiHttpHost(), "http://127.0.0.1:8080/");
    // Not a dictionary, or not a property list at all.
    writePlist(px::storage::FileManager::documentsPath().stringByAppendingPathComponent("wallet_config.plist"),
               px::Array{"https://127.0.0.1"});
    EXPECT_TRUE(constant().loadPayApiHost().isNil());
    ASSERT_TRUE(px::storage::FileManager::defaultManager()->writeData(
        px::Data::fromString("garbage"),
        px::storage::FileManager::documentsPath().stringByAppendingPathComponent("wallet_config.plist")));
    EXPECT_TRUE(constant().loadPayApiHost().isNil());
    EXPECT_TRUE(constant().payApiHttpHost().isNil());
}

TEST_F(CommonLogicConstantTest, EncodeURLKeepsOnlyUnreservedCharacters) {
    struct Case {
        String in;
        const char* out;
    };
    const Case cases[] = {
        {" ", "%20"},
        {"&", "%26"},
        {"~", "%7E"},
        {"/", "%2F"},
        {"aZ09-._", "aZ09-._"},
        {":?#[]@!$'()*+,;=\"<>%{}|\\^`",
         "%3A%3F%23%5B%5D%40%21%24%27%28%29%2A%2B%2C%3B%3D%22%3C%3E%25%7B%7D%7C%5C%5E%60"},
        {"支付", "%E6%94%AF%E4%BB%98"},
        {"", ""},
        {String(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.isNil() ? "nil" : c.in.utf8());
        String encoded = TulvanWalletCommonLogicConstant::encodeURL(c.in);
        EXPECT_FALSE(encoded.isNil());
        EXPECT_EQ(encoded.utf8(), c.out);
    }
}

TEST_F(CommonLogicConstantTest, PublicHostDigestsSeedAndCapitals) {
    EXPECT_EQ(QXWalletPublicHost::safePayMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(QXWalletPublicHost::safepayCapitalString("0af9"), "0AF9");
    EXPECT_EQ(QXWalletPublicHost::safepayCapitalString("09AF`{|}~"), "09AF@[\\]^");
    EXPECT_EQ(QXWalletPublicHost::safepayCapitalString("支a"), "支A");  // other bytes unchanged
    EXPECT_TRUE(QXWalletPublicHost::safepayCapitalString(String()).isNil());
    for (int i = 0; i < 50; ++i) {
        String seed = QXWalletPublicHost::safePaySeed();
        ASSERT_GE(seed.length(), 3u);
        ASSERT_LE(seed.length(), 30u);
        for (char c : seed.utf8()) ASSERT_TRUE(c >= '0' && c <= '9') << seed;
    }
    EXPECT_EQ(QXWalletPublicHost::sharePublic(), QXWalletPublicHost::sharePublic());
}

}  // namespace
