#pragma once
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <px/base/PropertyList.h>
#include <px/storage/FileManager.h>
#include <px/storage/UserDefaults.h>
#include <px/testing/TestSession.h>

namespace qxw::testsupport {

// A session whose app bundle and Documents folder the test fills with configuration files.
class ConfigTest : public px::testing::SessionTest {
protected:
    static px::storage::UserDefaultsRef defaults() { return px::storage::UserDefaults::standardUserDefaults(); }

    static void writePlist(const px::String& path, const px::Value& plist) {
        auto fm = px::storage::FileManager::defaultManager();
        ASSERT_TRUE(fm->createDirectoryAtPath(path.stringByDeletingLastPathComponent(), true));
        px::Data data =
            px::PropertyListSerialization::dataWithPropertyList(plist, px::PropertyListSerialization::XMLFormat);
        ASSERT_FALSE(data.isNil());
        ASSERT_TRUE(fm->writeData(data, path));
    }

    // The app's Settings.bundle/Root.plist with a group title (no key) and one text field per
    // (key, default value) in order.
    void writeSettings(const std::vector<std::pair<const char*, px::Value>>& specifiers) const {
        px::Array list;
        list.addObject(px::Dictionary{{"Type", "PSGroupSpecifier"}, {"Title", "服务器环境"}});
        for (const auto& [key, value] : specifiers)
            list.addObject(px::Dictionary{{"Type", "PSTextFieldSpecifier"}, {"Key", key}, {"DefaultValue", value}});
        writePlist(settingsPath(), px::Dictionary{{"PreferenceSpecifiers", list}});
    }
    // The Settings.bundle folder without Root.plist.
    void writeEmptySettingsBundle() const {
        ASSERT_TRUE(px::storage::FileManager::defaultManager()->createDirectoryAtPath(
            ts().bundlePath().stringByAppendingPathComponent("Settings.bundle"), true));
    }
    px::String settingsPath() const {
        return ts().bundlePath().stringByAppendingPathComponent("Settings.bundle/Root.plist");
    }

    // "wallet_config.plist" in the Documents folder.
    static void writeWalletConfig(const px::Dictionary& config) {
        writePlist(px::storage::FileManager::documentsPath().stringByAppendingPathComponent("wallet_config.plist"),
                   px::Value(config));
    }

    // A resource bundle "TulvanWallet_Portal.bundle" in the app's bundle folder (found first).
    void writeResource(const char* fileName, const px::Value& plist) const {
        writePlist(ts().bundlePath()
                       .stringByAppendingPathComponent("TulvanWallet_Portal.bundle")
                       .stringByAppendingPathComponent(fileName),
                   plist);
    }
};

}  // namespace qxw::testsupport
