/*
 * Checks how the channel service copies values from QXChannel.plist into the user defaults when it
 * starts. A test first stores old values and writes resource files, then calls startChannel() and
 * reads the result back through stored(). The home page flag has a second source, the registered
 * "kHomeConf", so the tests on it write settings and register that default before the start.
 */
#include <gtest/gtest.h>

#include "QXWalletConfigTestSupport.h"
#include "commonlogic/Service/QXWalletConfigChannelImpl.h"

using px::Dictionary;
using px::Value;
using qxw::QXWalletConfigChannelImpl;

namespace {

class ConfigChannelTest : public qxw::testsupport::ConfigTest {
protected:
    static void startChannel() { QXWalletConfigChannelImpl::create()->start(); }
    static px::String stored(const char* key) { return defaults()->stringForKey(key); }
};

TEST_F(ConfigChannelTest, ShippedChannelFileGivesAllFiveValues) {
    startChannel();
    for (const char* key :
         {"QXWalletSDKVersion", "QXWalletSDKHasHomepage", "TMW_AppId", "QXWalletSDKChannelID", "CHANNEL_NUM"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(stored(key).isEmpty());
    }
    EXPECT_EQ(QXWalletConfigChannelImpl::channelList()[0]["QXWalletSDKVersion"].string(), stored("QXWalletSDKVersion"));
}

TEST_F(ConfigChannelTest, LaterElementsWinEmptyAndWrongKindsLeaveStoredValues) {
    defaults()->setObjectForKey("0.9", "QXWalletSDKVersion");
    defaults()->setObjectForKey("old", "TMW_AppId");
    // Traced: the first element replaces "0.9" with "2.0.1" and the empty string in the last one
    // leaves that alone. "first" gives way to "walletapp". The number 7 is not a string, so "old"
    // stays. The text element in the middle does not end the walk.
    writeResource(
        "QXChannel.plist",
        px::Array{Dictionary{{"QXWalletSDKVersion", "2.0.1"},
                             {"QXWalletSDKChannelID", "first"},
                             {"QXWalletSDKHasHomepage", "1"},
                             {"CHANNEL_NUM", "10"}},
                  Value("not a dictionary"),
                  Dictionary{{"QXWalletSDKVersion", ""}, {"QXWalletSDKChannelID", "walletapp"}, {"TMW_AppId", 7}}});
    startChannel();
    EXPECT_EQ(stored("QXWalletSDKVersion"), "2.0.1");
    EXPECT_EQ(stored("QXWalletSDKChannelID"), "walletapp");
    EXPECT_EQ(stored("QXWalletSDKHasHomepage"), "1");
    EXPECT_EQ(stored("CHANNEL_NUM"), "10");
    EXPECT_EQ(stored("TMW_AppId"), "old");
}

TEST_F(ConfigChannelTest, HomeConfOfTheDeveloperSettingsReplacesTheHomePageFlag) {
    writeResource("QXChannel.plist", px::Array{Dictionary{{"QXWalletSDKHasHomepage", "1"}}});
    writeSettings({{"kHomeConf", "2"}});
    defaults()->registerDefaults(Dictionary{{"kHomeConf", "2"}});  // as the host configuration registers it
    startChannel();
    EXPECT_EQ(stored("QXWalletSDKHasHomepage"), "2");

    // Settings without "kHomeConf": the flag is removed.
    writeSettings({{"kServiceSelected", "测试"}});
    // Drops the registered "kHomeConf", which would otherwise still answer "2". The "1" of the
    // channel file does not come back either.
    relaunch();
    startChannel();
    EXPECT_TRUE(defaults()->objectForKey("QXWalletSDKHasHomepage").isNil());
}

TEST_F(ConfigChannelTest, UnreadableChannelFileChangesNothingEvenWithHomeConf) {
    defaults()->setObjectForKey("1", "QXWalletSDKHasHomepage");
    writeSettings({{"kHomeConf", "3"}});
    defaults()->registerDefaults(Dictionary{{"kHomeConf", "3"}});
    // With a dictionary at the top, channelList() is nil and the start changes nothing: the flag
    // keeps "1" instead of taking the "3" registered above.
    writeResource("QXChannel.plist", Dictionary{{"QXWalletSDKVersion", "9"}});  // not an array
    EXPECT_TRUE(QXWalletConfigChannelImpl::channelList().isNil());
    startChannel();
    EXPECT_EQ(stored("QXWalletSDKHasHomepage"), "1");
    EXPECT_TRUE(defaults()->objectForKey("QXWalletSDKVersion").isNil());
}

}  // namespace
