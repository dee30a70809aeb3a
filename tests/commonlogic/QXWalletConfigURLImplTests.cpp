/*
 * Checks which hosts and which environment the configuration service sets up from the developer
 * settings. A test writes Settings.bundle/Root.plist, and start() registers its default values,
 * picks an environment by "kServiceSelected" and stores the resulting hosts in the user defaults,
 * where the shared constants object gives them out. Stored hosts outlive a relaunch, while
 * registered defaults and the environment flag do not, so the order of writing, relaunching and
 * starting matters. Further tests cover the reading of the settings file itself, the backup mark
 * on the Documents folder and the start through the runtime context.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include <px/storage/FileManager.h>

#include "QXWalletConfigTestSupport.h"
#include "commonlogic/Service/QXWalletConfigURLImpl.h"
#include "commonlogic/Utils/NSFileManager+DoNotBackup.h"
#include "commonlogic/Utils/QXWalletGlobalEnviroment.h"
#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "foundation/Utils/Context/QXWalletContext.h"
#include "qxwallet/QXWallet.h"

using px::String;
using px::Value;
using qxw::QXWalletConfigURLImpl;
using qxw::TulvanWalletCommonLogicConstant;

namespace {

class ConfigURLTest : public qxw::testsupport::ConfigTest {
protected:
    // Runs the service by itself, without the context, so the other registered services take no
    // part. Settings and stored values have to be in place before the call.
    static void startConfig() { QXWalletConfigURLImpl::create()->start(); }
    static TulvanWalletCommonLogicConstant& constant() { return *TulvanWalletCommonLogicConstant::shareConstant(); }
    // Settings of a developer build choosing `service`, with every host of the custom environment.
    void writeDeveloperSettings(const char* service, const char* login = "测试") const {
        // Each payment host has its own port, so a host stored under the wrong key shows up in the
        // comparison. The short URL host is empty on purpose, to show that an empty text counts as
        // nil.
        writeSettings({{"kServiceSelected", service},
                       {"kPaasLoginSelected", login},
                       {"kPayApiHttpHost", "http://127.0.0.1:8080/"},
                       {"kPayApiHttpsHost", "https://127.0.0.1:8443/"},
                       {"kAppPayApiHttpHost", "http://127.0.0.1:8081/"},
                       {"kAppPayApiHttpsHost", "https://127.0.0.1:8444/"},
                       {"kCrashCollectURLHost", "https://crash.example/"},
                       {"kLifePayApiHost", "https://life.example/"},
                       {"kPolymerPayApiHost", "https://polymer.example/"},
                       {"kScanBarcodeShortURLHost", ""}});
    }
};

TEST_F(ConfigURLTest, WithoutSettingsBundleThePublicHostsAndTheNormalEnvironment) {
    startConfig();
    EXPECT_EQ(constant().payApiHttpsHost(), qxw::kQXWalletPublicPayApiHttpsHost);
    EXPECT_EQ(constant().payApiHttpHost(), qxw::kQXWalletPublicPayApiHttpHost);
    EXPECT_TRUE(constant().payApiHttpsHost().hasPrefix("https://"));
    EXPECT_TRUE(constant().payApiHttpsHost().hasSuffix("/"));
    // The account environment is stored even when there are no settings at all, with "1" as its
    // value.
    EXPECT_EQ(defaults()->stringForKey("KiruEnvironment"), "1");
    EXPECT_TRUE(qxw::IS_QXWalletNormalEnviroment());
    EXPECT_EQ(constant().lifeApiHttpsHost(), qxw::kQXWalletPublicLifeApiHttpsHost);
    EXPECT_EQ(constant().polymerPayApiHttpsHost(), qxw::kQXWalletPublicPolymerPayApiHttpsHost);
    EXPECT_TRUE(constant().scanBarcodeShortURLHost().isNil());
    EXPECT_TRUE(defaults()->objectForKey("CRASH_COLLECT_URL_HOST").isNil());
}

TEST_F(ConfigURLTest, EachEnvironmentOfTheDeveloperSettings) {
    struct Case {
        const char* service;
        const char* https;  // expected payment hosts
        const char* http;
        int flag;
        const char* life;
    };
    // The settings offer custom hosts in every round, but only "自定义" takes the payment hosts from
    // them and raises the flag to 1. "发布" is the one choice that also ignores "kLifePayApiHost"
    // and keeps the public host.
    const Case cases[] = {
        {"线上", qxw::kQXWalletPublicPayApiHttpsHost, qxw::kQXWalletPublicPayApiHttpHost, 0, "https://life.example/"},
        {"测试", qxw::kQXWalletPublicPayApiHttpsHost, qxw::kQXWalletPublicPayApiHttpHost, 0, "https://life.example/"},
        {"开发", qxw::kQXWalletPublicPayApiHttpsHost, qxw::kQXWalletPublicPayApiHttpHost, 0, "https://life.example/"},
        {"其他", qxw::kQXWalletPublicPayApiHttpsHost, qxw::kQXWalletPublicPayApiHttpHost, 0, "https://life.example/"},
        {"发布", qxw::kQXWalletPublicPayApiHttpsHost, qxw::kQXWalletPublicPayApiHttpHost, 0,
         qxw::kQXWalletPublicLifeApiHttpsHost},
        {"自定义", "https://127.0.0.1:8443/", "http://127.0.0.1:8080/", 1, "https://life.example/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.service);
        writeDeveloperSettings(c.service);
        // Forgets the defaults registered in the round before and puts the environment flag back
        // to 0, so the flag checked below comes from this round's start.
        relaunch();
        startConfig();
        EXPECT_EQ(constant().payApiHttpsHost(), c.https);
        EXPECT_EQ(constant().payApiHttpHost(), c.http);
        EXPECT_EQ(qxw::QXWalletGlobalEnviroment(), c.flag);
        EXPECT_EQ(constant().lifeApiHttpsHost(), c.life);
        EXPECT_EQ(defaults()->stringForKey("CRASH_COLLECT_URL_HOST"), "https://crash.example/");
        // An empty developer setting is no host.
        EXPECT_TRUE(constant().scanBarcodeShortURLHost().isNil());
    }
}

TEST_F(ConfigURLTest, CustomEnvironmentTakesTheAccountEnvironmentAndAppPayHosts) {
    struct Case {
        const char* login;
        const char* kiru;
    };
    for (const Case& c : {Case{"线上", "1"}, Case{"测试", "3"}, Case{"开发", "2"}, Case{"别的", "7"}}) {
        SCOPED_TRACE(c.login);
        writeDeveloperSettings("自定义", c.login);
        relaunch();
        // Has to come before startConfig(), which overwrites it for the three known choices. "7"
        // is a value none of them gives, so finding it afterwards for "别的" proves that nothing was
        // written.
        defaults()->setObjectForKey("7", "KiruEnvironment");  // an unknown choice leaves it as it was
        startConfig();
        EXPECT_EQ(defaults()->stringForKey("KiruEnvironment"), c.kiru);
        // Holds for "线上" too, where the stored account environment is "1" as in a normal launch:
        // that value alone does not make the environment normal.
        EXPECT_FALSE(qxw::IS_QXWalletNormalEnviroment());
        EXPECT_EQ(defaults()->stringForKey("APP_PAY_API_HTTPS_HOST"), "https://127.0.0.1:8444/");
        EXPECT_EQ(defaults()->stringForKey("APP_PAY_API_HTTP_HOST"), "http://127.0.0.1:8081/");
    }
}

TEST_F(ConfigURLTest, CustomHostLeftOutIsRemovedWhileTheOthersAreStored) {
    writeSettings({{"kServiceSelected", "自定义"},
                   {"kPayApiHttpsHost", "https://127.0.0.1:8443/"},
                   {"kAppPayApiHttpHost", "http://127.0.0.1:8081/"},
                   {"kAppPayApiHttpsHost", "https://127.0.0.1:8444/"}});
    // A host left from an earlier configuration. As the settings name no "kPayApiHttpHost", the
    // start must delete it; otherwise the custom environment would mix a stale HTTP host with the
    // new HTTPS one. The getter then gives nil and does not fall back to the public host.
    defaults()->setObjectForKey("http://old.example/", "PAY_API_HTTP_HOST");
    startConfig();
    EXPECT_TRUE(defaults()->objectForKey("PAY_API_HTTP_HOST").isNil());
    EXPECT_TRUE(constant().payApiHttpHost().isNil());
    EXPECT_EQ(constant().payApiHttpsHost(), "https://127.0.0.1:8443/");
    EXPECT_EQ(defaults()->stringForKey("APP_PAY_API_HTTP_HOST"), "http://127.0.0.1:8081/");
    EXPECT_EQ(defaults()->stringForKey("APP_PAY_API_HTTPS_HOST"), "https://127.0.0.1:8444/");
}

TEST_F(ConfigURLTest, UserChoiceOverRegisteredDefaultAndHostsWrittenThrough) {
    writeDeveloperSettings("测试");
    // A stored value comes before a registered one for the same key, so "自定义" wins over the "测试"
    // that the start registers from the file.
    defaults()->setObjectForKey("自定义", "kServiceSelected");  // chosen in the device's settings
    startConfig();
    EXPECT_EQ(constant().payApiHttpsHost(), "https://127.0.0.1:8443/");
    // The hosts are on disk for the next launch; the registered defaults are not.
    relaunch();
    EXPECT_EQ(constant().payApiHttpsHost(), "https://127.0.0.1:8443/");
    // This key was known only through registration, which lasts for one launch. The host above
    // survives because the start stored it under a key of its own.
    EXPECT_TRUE(defaults()->objectForKey("kPayApiHttpsHost").isNil());
    EXPECT_EQ(qxw::QXWalletGlobalEnviroment(), 0);  // a new launch starts normal
}

TEST_F(ConfigURLTest, SettingsDefaultsRegisteredLaterKeyWinsEntriesWithoutKeySkipped) {
    // Of the seven entries only two keys remain. The group has a default value but no key, the
    // next has an empty key, "kNoDefault" has nothing to register and the last is no dictionary.
    // "kServiceSelected" comes twice, and the second value, "发布", counts.
    px::Array list;
    list.addObject(px::Dictionary{{"Type", "PSGroupSpecifier"}, {"DefaultValue", "group"}});
    list.addObject(px::Dictionary{{"Key", ""}, {"DefaultValue", "empty key"}});
    list.addObject(px::Dictionary{{"Key", "kNoDefault"}});
    list.addObject(px::Dictionary{{"Key", "sdk_tracker"}, {"DefaultValue", false}});
    list.addObject(px::Dictionary{{"Key", "kServiceSelected"}, {"DefaultValue", "开发"}});
    list.addObject(px::Dictionary{{"Key", "kServiceSelected"}, {"DefaultValue", "发布"}});
    list.addObject(Value("not a dictionary"));
    writePlist(settingsPath(), px::Dictionary{{"PreferenceSpecifiers", list}});
    // Called instead of start(), which would also store hosts and the account environment and so
    // spoil the count of two below.
    QXWalletConfigURLImpl::create()->registerDefaultsFromSettingsBundle();
    px::Dictionary all = defaults()->dictionaryRepresentation();
    EXPECT_EQ(all.count(), 2u);
    EXPECT_EQ(all["kServiceSelected"].string(), "发布");
    // A default of false is a value like any other: it must be registered, and as a boolean rather
    // than a text or a number.
    EXPECT_TRUE(all["sdk_tracker"].isBool());
    EXPECT_FALSE(all.contains(""));
    EXPECT_FALSE(all.contains("kNoDefault"));
}

TEST_F(ConfigURLTest, SettingsRegistrationIsReadOncePerLaunchWhileTheFileStaysTheSame) {
    namespace fs = std::filesystem;
    writeSettings({{"kServiceSelected", "开发"}});
    const fs::path file(settingsPath().utf8());
    const auto hourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    // Sets a known modification time that can be put back exactly after the file is overwritten.
    fs::last_write_time(file, hourAgo);
    EXPECT_EQ(qxw::QXWalletSettingsBundleRegistration()["kServiceSelected"].string(), "开发");

    // The same file (same inode, size and times) with other bytes: the launch's reading stands.
    const auto size = fs::file_size(file);
    {
        // Opening for reading and writing overwrites in place without cutting the file to zero
        // first. Writing as many spaces as the file had bytes keeps its size, and since spaces are
        // no property list, a second reading could not give "开发".
        std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
        out << std::string(size, ' ');
    }
    // The write moved the modification time; without this line the file would count as changed and
    // be read again.
    fs::last_write_time(file, hourAgo);
    EXPECT_EQ(qxw::QXWalletSettingsBundleRegistration()["kServiceSelected"].string(), "开发");

    // A changed file is read anew, and the configuration service registers what it says.
    writeSettings({{"kServiceSelected", "发布"}});
    // "发布" is as long as "开发", so the file size is the same as before and cannot be what reveals
    // the change.
    EXPECT_EQ(qxw::QXWalletSettingsBundleRegistration()["kServiceSelected"].string(), "发布");
    QXWalletConfigURLImpl::create()->registerDefaultsFromSettingsBundle();
    EXPECT_EQ(defaults()->stringForKey("kServiceSelected"), "发布");

    // The next launch reads the file again.
    writeSettings({{"kServiceSelected", "自定义"}});
    fs::last_write_time(file, hourAgo);
    relaunch();
    EXPECT_EQ(qxw::QXWalletSettingsBundleRegistration()["kServiceSelected"].string(), "自定义");
}

TEST_F(ConfigURLTest, SettingsBundleWithoutRootPlistCountsAsAbsent) {
    writeEmptySettingsBundle();
    // Choices that would select the custom hosts if the bundle counted as present. They are stored
    // values, not registered ones, so the public hosts below show that the start ignores them when
    // Root.plist is missing.
    defaults()->setObjectForKey("自定义", "kServiceSelected");
    defaults()->setObjectForKey("https://127.0.0.1:8443/", "kPayApiHttpsHost");
    defaults()->setObjectForKey("https://life.example/", "kLifePayApiHost");
    EXPECT_FALSE(constant().isSettingsBundleExist());
    startConfig();
    EXPECT_EQ(constant().payApiHttpsHost(), qxw::kQXWalletPublicPayApiHttpsHost);
    EXPECT_EQ(constant().lifeApiHttpsHost(), qxw::kQXWalletPublicLifeApiHttpsHost);
    EXPECT_TRUE(qxw::IS_QXWalletNormalEnviroment());
}

TEST_F(ConfigURLTest, UnreadableRootPlistRegistersNothing) {
    writeEmptySettingsBundle();
    // Written directly, because writePlist() would produce a valid property list. Unlike in the
    // test before, Root.plist exists here but yields no keys, so no service is selected and the
    // public hosts apply.
    ASSERT_TRUE(
        px::storage::FileManager::defaultManager()->writeData(px::Data::fromString("not a plist"), settingsPath()));
    startConfig();
    EXPECT_TRUE(defaults()->objectForKey("kServiceSelected").isNil());
    EXPECT_EQ(constant().payApiHttpsHost(), qxw::kQXWalletPublicPayApiHttpsHost);
}

TEST_F(ConfigURLTest, DocumentsFolderExcludedFromBackup) {
    const String documents = px::storage::FileManager::documentsPath();
    // Asked before the start as well, so that the mark found afterwards is known to come from the
    // service.
    EXPECT_FALSE(qxw::DoNotBackup::isExcludedFromBackup(documents));
    startConfig();
    EXPECT_TRUE(qxw::DoNotBackup::isExcludedFromBackup(documents));
    // Nothing there: nothing marked.
    EXPECT_FALSE(qxw::DoNotBackup::addSkipBackupAttributeToItemAtURL(
        px::URL::fileURLWithPath(documents.stringByAppendingPathComponent("missing"))));
    // A null URL is answered with false, like a missing file.
    EXPECT_FALSE(qxw::DoNotBackup::addSkipBackupAttributeToItemAtURL(nullptr));
}

TEST_F(ConfigURLTest, RunAtStartWithTheRuntimeContext) {
    qxw::registerAll();
    writeDeveloperSettings("自定义", "开发");
    // Called for its effect: getting the context starts the registered services. Registration and
    // the settings file must therefore come first, and startConfig() is not needed here.
    qxw::QXWalletContextGet();
    EXPECT_EQ(constant().payApiHttpsHost(), "https://127.0.0.1:8443/");
    EXPECT_EQ(defaults()->stringForKey("KiruEnvironment"), "2");
    EXPECT_FALSE(qxw::IS_QXWalletNormalEnviroment());
    EXPECT_FALSE(defaults()->stringForKey("QXWalletSDKVersion").isEmpty());  // the channel service ran too
}

}  // namespace
