#include <gtest/gtest.h>
#include <px/net/Reachability.h>
#include <px/storage/FileManager.h>
#include <px/testing/TestSession.h>

#include "foundation/Utils/Logger/MerrowLogger.h"
#include "foundation/Utils/Network/QXWalletCheckNetwork.h"
#include "foundation/Utils/QXWalletCheckTools.h"
#include "foundation/Utils/QXWalletStringAdditions.h"

using namespace qxw;
namespace S = qxw::QXWalletStringAdditions;

namespace {

TEST(CheckToolsTest, PatternsMatchTheWholeText) {
    struct Case {
        const char* text;
        bool mobile, card;
    };
    const Case cases[] = {
        {"13800138000", true, false},
        {"23800138000", false, false},
        {"1380013800", false, false},
        {"138001380001", false, false},
        {"123456789012345", false, true},
        {"1234567890123456789", false, true},
        {"12345678901234", false, false},
        {"12345678901234567890", false, false},
        {"6222 0212 3456 7890", false, false},
        {"1380013800a", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QXWalletCheckTools::isMobileAvailable(c.text), c.mobile) << c.text;
        EXPECT_EQ(QXWalletCheckTools::isBandCardAvailable(c.text), c.card) << c.text;
    }
    EXPECT_TRUE(QXWalletCheckTools::isIDcardAvailable("11010519491231002X"));
    EXPECT_FALSE(QXWalletCheckTools::isIDcardAvailable("110105 1949"));
    EXPECT_FALSE(QXWalletCheckTools::isIDcardAvailable(px::String()));
    EXPECT_TRUE(QXWalletCheckTools::isUserNameAvailable(px::String()));
    EXPECT_TRUE(QXWalletCheckTools::isBandCardEndAvailable("中文字"));  // three UTF-16 units
    EXPECT_FALSE(QXWalletCheckTools::isBandCardEndAvailable("12"));
    EXPECT_FALSE(QXWalletCheckTools::isBandCardEndAvailable(px::String()));
}

TEST(StringAdditionsTest, TrimContainsPrefixAndQueryDecoding) {
    EXPECT_EQ(S::trim(" \tab c \t"), "ab c");
    EXPECT_EQ(S::trim(" x\n"), "x\n");  // line breaks are kept
    EXPECT_EQ(S::trim("  "), "");
    EXPECT_TRUE(S::containsString("order_no=1", "no="));
    EXPECT_FALSE(S::containsString("Order", "order"));
    EXPECT_TRUE(S::isStartWithString("https://x", "https"));
    EXPECT_FALSE(S::isStartWithString("ht", "https"));

    px::Dictionary d = S::decodeURLParamters("scheme://host/path?a=1&bare&b=%20x&c=1=2&a=3");
    EXPECT_EQ(d.count(), 2u);
    EXPECT_EQ(d.objectForKey("a").string(), "3");
    EXPECT_EQ(d.objectForKey("b").string(), "%20x");  // not percent-decoded
    EXPECT_TRUE(S::decodeURLParamters("nothing").isEmpty());
    EXPECT_EQ(S::decodeURLParamters("k=v?x=y").objectForKey("x").string(), "y");
}

class NetworkCheckTest : public px::testing::SessionTest {};

TEST_F(NetworkCheckTest, FollowsTheDeviceReachability) {
    auto reachability = px::net::Reachability::shared();
    struct Case {
        px::net::NetworkStatus status;
        bool ok, wifi;
    };
    for (const Case& c : {Case{px::net::NetworkStatus::ReachableViaWiFi, true, true},
                          Case{px::net::NetworkStatus::ReachableViaWWAN, true, false},
                          Case{px::net::NetworkStatus::NotReachable, false, false}}) {
        reachability->setStatus(c.status);
        EXPECT_EQ(QXWalletCheckNetwork::checkNetWorkIsOk(), c.ok);
        EXPECT_EQ(QXWalletCheckNetwork::checkIsWifiNewWork(), c.wifi);
    }
    // Flag rules the device cannot produce today.
    using namespace px::net;
    EXPECT_FALSE(
        QXWalletCheckNetwork::networkIsOkForFlags(kReachabilityFlagsReachable | kReachabilityFlagsConnectionRequired));
    EXPECT_TRUE(QXWalletCheckNetwork::networkIsOkForFlags(kReachabilityFlagsTransientConnection));
    EXPECT_FALSE(QXWalletCheckNetwork::isWifiForFlags(kReachabilityFlagsIsWWAN));
}

class LoggerTest : public px::testing::SessionTest {};

TEST_F(LoggerTest, AppendsToAFileInDocumentsAndRefusesPaths) {
    auto fm = px::storage::FileManager::defaultManager();
    const px::String docs = px::storage::FileManager::documentsPath();
    fm->createDirectoryAtPath(docs, true);
    MerrowLogger::logContentToFileName("第一行\n", "log.txt");
    MerrowLogger::logContentToFileName("second\n", "log.txt");
    EXPECT_EQ(fm->contentsAtPath(docs.stringByAppendingPathComponent("log.txt")).utf8String(), "第一行\nsecond\n");
    for (const char* bad : {"../escape.txt", "sub/log.txt", "..", ""}) MerrowLogger::logContentToFileName("x", bad);
    EXPECT_FALSE(
        fm->fileExistsAtPath(docs.stringByDeletingLastPathComponent().stringByAppendingPathComponent("escape.txt")));
    EXPECT_EQ(fm->contentsOfDirectoryAtPath(docs).size(), 1u);
}

}  // namespace
