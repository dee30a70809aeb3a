/*
 * Compares the answers of bundle lookups with real files in an app folder. The fixture fills the
 * app's bundle folder with small files, then a test asks Bundle for the main, settings or resource
 * bundle and for paths inside it. Tests go on to change the folder, the QXW_RESOURCES_DIR variable
 * or the launch and ask again: the bundle object and its Info values stay for a launch, while the
 * existence of a path or bundle must follow the disk. The variable belongs to the whole process,
 * so the test that changes it puts a nonempty earlier value back.
 */
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include <px/storage/Bundle.h>

#include "StorageFixture.h"

using namespace px;
using namespace px::storage;
using storage_test::StorageTest;

namespace {

// The lookups depend on which files are absent here: icon has a plain and an @2x file, logo has
// only @2x and @3x, and help.html exists only in a subfolder.
class BundleTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        // The identifier here differs from the one the app's own values give, and OnlyInFile is a
        // key for which the file is the source, so a test can tell which of the two answered.
        writeText(bundleDir() + "/Info.plist", xmlPlist("<dict><key>CFBundleIdentifier</key><string>from.file</string>"
                                                        "<key>OnlyInFile</key><string>x</string></dict>"));
        writeText(bundleDir() + "/logo@2x.png", "png2");
        writeText(bundleDir() + "/logo@3x.png", "png3");
        writeText(bundleDir() + "/icon.png", "png1");
        writeText(bundleDir() + "/icon@2x.png", "png2");
        writeText(bundleDir() + "/pages/help.html", "<html/>");
        writeText(bundleDir() + "/Settings.bundle/Root.plist",
                  xmlPlist("<dict><key>PreferenceSpecifiers</key><array><dict><key>Key</key><string>server"
                           "</string><key>DefaultValue</key><string>prod</string></dict></array></dict>"));
    }
};

TEST_F(BundleTest, MainBundleIsTheAppsBundleFolderWithItsInfoValues) {
    auto main = Bundle::mainBundle();
    ASSERT_TRUE(main);
    // Compares pointers: a second call must hand out the same object, not an equal one.
    EXPECT_EQ(main, Bundle::mainBundle());
    EXPECT_EQ(main->bundlePath(), app_->bundlePath());
    EXPECT_EQ(main->bundleIdentifier(), "com.example.host") << "the app's Info values win";
    // A key the app's values lack is still answered from Info.plist, so the two sources are merged
    // key by key.
    EXPECT_EQ(main->objectForInfoDictionaryKey("OnlyInFile").string(), "x");

    EXPECT_EQ(main->pathForResource("icon", "png"), String(bundleDir() + "/icon.png"));
    // With a nil extension the name is taken as the whole file name.
    EXPECT_EQ(main->pathForResource("icon.png", String()), String(bundleDir() + "/icon.png"));
    EXPECT_TRUE(main->pathForResource("logo", "png").isNil());
    EXPECT_EQ(main->pathForResource("help", "html", "pages"), String(bundleDir() + "/pages/help.html"));
    auto url = main->URLForResource("help", "html", "pages");
    ASSERT_TRUE(url);
    EXPECT_TRUE(url->isFileURL());
    EXPECT_EQ(url->path(), String(bundleDir() + "/pages/help.html"));
    EXPECT_FALSE(main->URLForResource("nothing", "html"));

    EXPECT_EQ(main->pathForScaledResource("icon", "png"), String(bundleDir() + "/icon.png"));
    // Without a logo.png the scaled lookup falls back to the @2x file, and does not pick @3x.
    EXPECT_EQ(main->pathForScaledResource("logo", "png"), String(bundleDir() + "/logo@2x.png"));
    EXPECT_TRUE(main->pathForScaledResource("none", "png").isNil());

    auto settings = Bundle::settingsBundle();
    ASSERT_TRUE(settings);
    auto specifiers = settings->propertyListNamed("Root")["PreferenceSpecifiers"];
    EXPECT_EQ(specifiers[0]["DefaultValue"].string(), "prod");
    EXPECT_TRUE(settings->propertyListNamed("Missing").isNil());
}

TEST_F(BundleTest, ResourceBundleIsLookedUpInTheMainBundleThenTheFrameworkFolderOnly) {
    // No folder of the build machine is searched: without the framework's folder named, the
    // source tree's bundle is not found.
    const char* named = std::getenv("QXW_RESOURCES_DIR");
    // Copied before the variable changes, because the pointer from getenv may stop being valid
    // after unsetenv or setenv.
    const std::string framework = named ? named : "";
    ::unsetenv("QXW_RESOURCES_DIR");
    EXPECT_EQ(Bundle::resourceSearchPaths(), std::vector<String>{app_->bundlePath()});
    // SetUp puts no resource bundle into the app folder, which is the one folder searched now.
    EXPECT_FALSE(Bundle::resourceBundle());
    ::setenv("QXW_RESOURCES_DIR", QXW_SOURCE_DIR "/resources", 1);
    // The miss above must not be remembered: the variable's new value counts at the next call.
    auto fromFramework = Bundle::resourceBundle();
    ASSERT_TRUE(fromFramework);
    EXPECT_EQ(fromFramework->bundlePath(), String(QXW_SOURCE_DIR "/resources/TulvanWallet_Portal.bundle"));

    writeText(bundleDir() + "/TulvanWallet_Portal.bundle/ServiceOnce.plist",
              xmlPlist("<dict><key>service</key><array><string>a</string></array></dict>"));
    // The framework's bundle of this name has been opened already and its folder is still named,
    // yet the copy that now exists in the app's folder must win.
    auto shipped = Bundle::resourceBundle(kPortalResourceBundleName);
    ASSERT_TRUE(shipped);
    EXPECT_EQ(shipped->bundlePath(), String(bundleDir() + "/TulvanWallet_Portal.bundle"));
    EXPECT_EQ(shipped->propertyListNamed("ServiceOnce")["service"][0].string(), "a");
    // A bundle is a folder, and a lookup by stem and extension finds folders as well as files.
    EXPECT_EQ(Bundle::mainBundle()->pathForResource("TulvanWallet_Portal", "bundle"),
              String(bundleDir() + "/TulvanWallet_Portal.bundle"));

    writeText(path("extra/Other.bundle/x.txt"), "x");
    ::setenv("QXW_RESOURCES_DIR", path("extra").c_str(), 1);
    EXPECT_TRUE(Bundle::resourceBundle("Other"));
    ::unsetenv("QXW_RESOURCES_DIR");
    // The bundle was found a moment ago and still exists on disk, but its parent folder is no
    // longer searched, so having been opened once is not enough.
    EXPECT_FALSE(Bundle::resourceBundle("Other"));
    if (!framework.empty()) ::setenv("QXW_RESOURCES_DIR", framework.c_str(), 1);
    // A name that steps through a parent folder finds nothing.
    EXPECT_FALSE(Bundle::resourceBundle("../Host.app/TulvanWallet_Portal"));
    // The path exists but is a file, and a bundle must be a folder.
    EXPECT_FALSE(Bundle::bundleWithPath(String(bundleDir() + "/icon.png")));
}

// Like the platform's bundle objects: a launch opens a resource bundle once and keeps its Info
// values; a folder removed since is no longer found, and the next launch reads the folder anew.
TEST_F(BundleTest, ResourceBundleIsOpenedOncePerLaunch) {
    const std::string bundle = bundleDir() + "/Kept.bundle";
    auto info = [](const char* id) {
        return xmlPlist(std::string("<dict><key>CFBundleIdentifier</key><string>") + id + "</string></dict>");
    };
    writeText(bundle + "/Info.plist", info("kept.one"));
    auto first = Bundle::resourceBundle("Kept");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->bundleIdentifier(), "kept.one");
    // The file changes under an open bundle: the same object comes back below, still with
    // kept.one.
    writeText(bundle + "/Info.plist", info("kept.two"));
    auto again = Bundle::resourceBundle("Kept");
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->bundleIdentifier(), "kept.one");

    relaunch();
    auto afterRelaunch = Bundle::resourceBundle("Kept");
    ASSERT_TRUE(afterRelaunch);
    // The variable first still holds the old object, so its address cannot have been reused and
    // differing pointers prove a new object.
    EXPECT_NE(afterRelaunch, first);
    EXPECT_EQ(afterRelaunch->bundleIdentifier(), "kept.two");

    std::filesystem::remove_all(bundle);
    // The object opened in this launch is still held by the test, so this passes only if the
    // folder's existence is looked at again.
    EXPECT_FALSE(Bundle::resourceBundle("Kept"));
}

// Every lookup in the shipped bundles answers what the file system holds at that moment, also
// within one launch that opened the bundles once: an entry made, moved in or out, removed, turned into a
// folder, or a link whose target comes and goes. stat(2) on the path is the reference.
TEST_F(BundleTest, ShippedBundleLookupsFollowEveryChangeWithinALaunch) {
    namespace fs = std::filesystem;
    const std::string res = bundleDir() + "/TulvanWallet_Portal.bundle";
    writeText(res + "/a.png", "a");
    auto resources = Bundle::resourceBundle();
    ASSERT_TRUE(resources);
    ASSERT_EQ(resources->bundlePath(), String(res));
    auto main = Bundle::mainBundle();
    ASSERT_TRUE(main);

    // The entry b@2x asks for the scaled file by its literal name, while b reaches it only through
    // the scaled lookup.
    const std::vector<std::pair<std::string, std::string>> names = {{"a", "png"},   {"b", "png"},    {"b@2x", "png"},
                                                                    {"dir", "png"}, {"link", "png"}, {"Info", "plist"}};
    // Asks both bundles for every name in three ways. Since stat follows links, a link without a
    // target counts as absent.
    auto check = [&](const std::string& step) {
        for (const auto& bundle : {main, resources})
            for (const auto& [stem, ext] : names) {
                const std::string p = bundle->bundlePath().utf8() + "/" + stem + "." + ext;
                struct stat st;
                const bool there = ::stat(p.c_str(), &st) == 0;
                const bool folder = there && S_ISDIR(st.st_mode);
                EXPECT_EQ(bundle->pathForResource(String(stem), String(ext)), there ? String(p) : String())
                    << step << ": " << p;
                // Asked by whole file name, a folder is no answer: while dir.png is a folder this
                // gives nil, though the stem and extension above give its path.
                EXPECT_EQ(bundle->pathForResource(String(stem + "." + ext), String()),
                          there && !folder ? String(p) : String())
                    << step << ", by its file name: " << p;
                EXPECT_EQ(bundle->pathForScaledResource(String(stem), String(ext)),
                          there ? String(p)
                          : stem == "b" && fs::exists(bundle->bundlePath().utf8() + "/b@2x.png")
                              ? String(bundle->bundlePath().utf8() + "/b@2x.png")
                              : String())
                    << step << ", scaled: " << p;
            }
    };
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"as shipped", [] {}},
        {"a file made", [&] { writeText(res + "/b.png", "b"); }},
        {"a file moved in",
         [&] {
             writeText(path("elsewhere/b@2x.png"), "b2");
             fs::rename(path("elsewhere/b@2x.png"), res + "/b@2x.png");
         }},
        {"a file removed", [&] { fs::remove(res + "/a.png"); }},
        {"a folder made", [&] { fs::create_directory(res + "/dir.png"); }},
        {"a link to nothing", [&] { fs::create_symlink(path("elsewhere/target.png"), res + "/link.png"); }},
        {"the link's target made", [&] { writeText(path("elsewhere/target.png"), "t"); }},
        {"the link's target removed", [&] { fs::remove(path("elsewhere/target.png")); }},
        {"the folder replaced by a file",
         [&] {
             // The folder is empty, so a plain remove is enough. The name stays the same and only
             // its kind changes, which turns the nil answer for the whole file name into a path.
             fs::remove(res + "/dir.png");
             writeText(res + "/dir.png", "d");
         }},
        {"a file moved out", [&] { fs::rename(res + "/b.png", path("elsewhere/b.png")); }},
        {"files made in the app's bundle",
         [&] {
             // These names have been asked of the main bundle and missed in every step so far, so
             // a remembered miss would show here.
             writeText(bundleDir() + "/b.png", "b");
             writeText(bundleDir() + "/a.png", "a");
         }},
        {"the app's bundle's Info.plist removed", [&] { fs::remove(bundleDir() + "/Info.plist"); }},
    };
    for (const auto& [step, change] : steps) {
        change();
        check(step);
    }

    // The resource bundle itself moved away and back, in the same launch.
    fs::rename(res, path("elsewhere/moved.bundle"));
    // Without the app's copy the framework folder may still supply a bundle of this name, so only
    // the old path is ruled out, not every answer.
    auto gone = Bundle::resourceBundle();
    EXPECT_FALSE(gone && gone->bundlePath() == String(res));
    fs::rename(path("elsewhere/moved.bundle"), res);
    auto back = Bundle::resourceBundle();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->bundlePath(), String(res));
    // Earlier steps left dir.png as a file, and it is found again after the move back.
    EXPECT_EQ(back->pathForResource("dir", "png"), String(res + "/dir.png"));
}

// A plain TEST, so the fixture's SetUp does not run and there is no app whose folder could serve.
TEST(BundleWithoutSession, HasNoMainBundle) {
    EXPECT_FALSE(Bundle::mainBundle());
    EXPECT_FALSE(Bundle::settingsBundle());
}

}  // namespace
