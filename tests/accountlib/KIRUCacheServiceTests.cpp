// The configuration sync and the offline login pages, against the sandbox's published file and
// module pages, on the app's real user defaults and Library/kiru folder.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include <px/base/Base64.h>
#include <px/base/Date.h>
#include <px/storage/FileManager.h>
#include <px/storage/UserDefaults.h>
#include <px/ui/Bitmap.h>
#include <px/ui/Image.h>

#include "AccountConfigSupport.h"
#include "accountlib/Cache/KIRUCacheService.h"
#include "accountlib/Login/KIRULoginParamManager.h"
#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Utils/KIRUUtils.h"

namespace qxw {
namespace {

using Fault = sandbox::AccountConfigRoutes::ConfigFault;

// A module id is host and path without a scheme. It also serves as the relative path of the page's
// file below Library/kiru.
constexpr const char* kLoginId = "mobile-login.acct.sandbox.test/passport/login.html";
constexpr const char* kRegId = "mobile-login.acct.sandbox.test/passport/reg.html";

std::shared_ptr<px::storage::UserDefaults> defaults() { return px::storage::UserDefaults::standardUserDefaults(); }
std::shared_ptr<px::storage::FileManager> files() { return px::storage::FileManager::defaultManager(); }

px::String fileText(const px::String& path) { return files()->contentsAtPath(path).utf8String(); }

// Reads the record that the service persisted, not what the server sent, so it shows which modules
// a sync accepted.
px::Array storedModules() { return defaults()->dictionaryForKey("kiru_cache_status")["cache"]["modules"].array(); }

// The ids keep their stored order, so comparing with a list checks the order too.
std::vector<std::string> storedIds() {
    std::vector<std::string> out;
    for (const px::Value& m : storedModules()) out.push_back(m["id"].string().utf8());
    return out;
}

// Runs the shared cache service against the sandbox server. A test changes the published file or
// sets a fault, calls sync(), and then looks at the user defaults, the page files and the request
// log.
class KIRUCacheServiceTest : public testsupport::AccountConfigTest {
protected:
    void SetUp() override {
        testsupport::AccountConfigTest::SetUp();
        KIRUMainManager::sharedManager()->setTpl("qxwalletsdk");
    }
    // One sync; "done" or "failed" by the block that ran (both counted).
    std::string sync() {
        // The wait ends as soon as one block has run, and drain() then lets queued work finish, so
        // that a second call would still be counted. The sum must be exactly 1: a completion
        // followed by an error gives 2 and fails the test. When neither block runs in time the
        // result is "none".
        int completions = 0, errors = 0;
        KIRUCacheService::sharedInstance()->syncCacheStatusOnCompletionError([&] { ++completions; }, [&] { ++errors; });
        EXPECT_TRUE(runUntil([&] { return completions + errors > 0; }, 60));
        drain();
        EXPECT_EQ(completions + errors, 1);
        return completions ? "done" : errors ? "failed" : "none";
    }
    // Starts from the published configuration and replaces just cache.modules, so the other
    // settings stay valid and a test sees the effect of its module list alone.
    px::Dictionary configWithModules(const px::Array& modules) {
        px::Dictionary c = configRoutes().publishedConfig();
        px::Dictionary cache = c["cache"].dictionary();
        cache.setObjectForKey(modules, "modules");
        c.setObjectForKey(cache, "cache");
        return c;
    }
    // Sets no hash; a test that needs a mismatch adds one itself. The "ref" key is expected to be
    // missing from the stored record.
    static px::Dictionary module(const char* id, const char* file, long version) {
        return px::Dictionary{{"id", id}, {"file", file}, {"version", version}, {"ref", "r"}};
    }
};

// Covers one sync from an empty state: the request, the switches handed to the other managers, the
// module records, and the page files on disk.
TEST_F(KIRUCacheServiceTest, FirstSyncAppliesTheSwitchesAndKeepsTheModules) {
    ASSERT_EQ(sync(), "done");
    // The URL names the 5-minute bucket and the device information.
    std::map<std::string, std::string> query;
    for (const auto& [k, v] : configRoutes().lastConfigQuery()) query[k.utf8()] = v.utf8();
    // The bucket number is the time in seconds divided by 300 and rounded down: 1000000000 gives
    // 3333333, and so does any time until 1000000200. It is computed after the sync, so both must
    // fall into the same bucket.
    EXPECT_EQ(query["cdnversion"],
              std::to_string(static_cast<long long>(std::floor(px::Date::now().timeIntervalSince1970() / 300))));
    EXPECT_TRUE(query.count("di"));
    // The configuration file has to be the first request, since it names the modules to download.
    EXPECT_EQ(configRoutes().log().front(), "GET static.acct.sandbox.test /static/appkiru/conf/config.txt");

    // The list is stored as published, foreign domain included. Filtering happens when it is read,
    // in KIRUCookieManager::getCookieAuthorizedDomains().
    EXPECT_EQ(defaults()->objectForKey("kiru_cookies_authorized_domains"),
              px::Value(px::Array{"acct.sandbox.test", ".sandbox-passport.test", "evil.example"}));
    EXPECT_EQ(defaults()->stringForKey("kiru_fast_reg_sms_num"), "10690000000088");
    // The number just found in the user defaults must also be what the manager reports.
    EXPECT_EQ(KIRUMainManager::sharedManager()->fastRegSMSChannel(), "10690000000088");
    auto params = KIRULoginParamManager::sharedInstance();
    EXPECT_EQ(params->specificShareStrategy(), "2");
    EXPECT_EQ(params->preFetchTPLList(), px::Array{"sbtest1"});
    // The file says "default_https_enabled" 0: account requests stay https.
    EXPECT_TRUE(params->httpsEnabled());

    // Both modules stored without their server reference, with the server's own MD5.
    ASSERT_EQ(storedIds(), (std::vector<std::string>{kLoginId, kRegId}));
    EXPECT_FALSE(storedModules()[0].dictionary().contains("ref"));
    EXPECT_EQ(storedModules()[0]["hash"].string(),
              sandbox::AccountConfigRoutes::md5Of(configRoutes().modulePage("login.html")));
    // The id is appended unchanged, so its host and path parts become folders below Library/kiru.
    const px::String loginPath = ts().sandboxPath() + "/Library/kiru/" + kLoginId;
    EXPECT_EQ(KIRUUtils::pathForModuleId(kLoginId), loginPath);
    EXPECT_EQ(fileText(loginPath), configRoutes().modulePage("login.html"));
    // Without the app's style sheet the page is served as published.
    EXPECT_EQ(KIRUCacheService::sharedInstance()->loadCachePage(kLoginId), configRoutes().modulePage("login.html"));
    EXPECT_TRUE(KIRUMainManager::sharedManager()->cacheEnabled());
}

// Runs four configurations in a row, each sync working on the state the previous one left, so the
// steps cannot be reordered.
TEST_F(KIRUCacheServiceTest, LaterSyncsKeepDownloadAndPrune) {
    ASSERT_EQ(sync(), "done");
    // The baseline is 2, one download for the login page and one for the register page. The next
    // sync may add just one, for the new page.
    const long downloads = configRoutes().moduleRequests();
    ASSERT_EQ(downloads, 2);
    auto cache = KIRUCacheService::sharedInstance();
    // Loading the register page now means that the nil result after the prune also proves that no
    // copy in memory survived.
    ASSERT_FALSE(cache->loadCachePage(kRegId).isEmpty());

    // Same version and keys, file present: kept without a download. The register page is gone
    // from the file: its file and page go. A new module is fetched.
    configRoutes().setModulePage("extra.html", "<html><body>extra</body></html>");
    configRoutes().setConfig(
        configWithModules(px::Array{module(kLoginId, "login.html", 3),
                                    module("mobile-login.acct.sandbox.test/passport/extra.html", "extra.html", 1)}));
    ASSERT_EQ(sync(), "done");
    EXPECT_EQ(configRoutes().moduleRequests(), downloads + 1);
    // The kept module and the newly fetched one appear in the order of the configuration.
    EXPECT_EQ(storedIds(), (std::vector<std::string>{kLoginId, "mobile-login.acct.sandbox.test/passport/extra.html"}));
    EXPECT_FALSE(files()->fileExistsAtPath(KIRUUtils::pathForModuleId(kRegId)));
    EXPECT_TRUE(cache->loadCachePage(kRegId).isNil());

    // A new version whose download does not match its hash keeps the old record and file.
    const px::String oldPage = fileText(KIRUUtils::pathForModuleId(kLoginId));
    // The page on the server changes while the configuration announces the MD5 of another text, so
    // the download succeeds and the comparison fails.
    configRoutes().setModulePage("login.html", "<html>changed</html>");
    px::Dictionary changed = module(kLoginId, "login.html", 4);
    changed.setObjectForKey(sandbox::AccountConfigRoutes::md5Of("something else"), "hash");
    configRoutes().setConfig(configWithModules(px::Array{changed}));
    // A module that fails its hash check does not fail the sync: the completion block still runs,
    // and the record stays at version 3.
    ASSERT_EQ(sync(), "done");
    ASSERT_EQ(storedIds(), std::vector<std::string>{kLoginId});
    EXPECT_EQ(storedModules()[0]["version"].integerValue(), 3);
    EXPECT_EQ(fileText(KIRUUtils::pathForModuleId(kLoginId)), oldPage);

    // With the right hash the new page replaces the old one, in the file and in memory.
    configRoutes().setConfig(configWithModules(px::Array{module(kLoginId, "login.html", 4)}));
    ASSERT_EQ(sync(), "done");
    EXPECT_EQ(storedModules()[0]["version"].integerValue(), 4);
    EXPECT_EQ(fileText(KIRUUtils::pathForModuleId(kLoginId)), "<html>changed</html>");
    EXPECT_EQ(cache->loadCachePage(kLoginId), "<html>changed</html>");
}

// A good sync comes first, so that "unchanged" is measured against real values and not against
// empty ones.
TEST_F(KIRUCacheServiceTest, AReplyThatIsNoConfigurationChangesNothing) {
    ASSERT_EQ(sync(), "done");
    const px::Value status = defaults()->objectForKey("kiru_cache_status");
    const px::Value domains = defaults()->objectForKey("kiru_cookies_authorized_domains");
    const px::String page = fileText(KIRUUtils::pathForModuleId(kLoginId));
    // A captive portal's sign-in page, a server error, a cut file, an empty answer.
    for (Fault fault : {Fault::CaptivePortal, Fault::ServerError, Fault::Truncated, Fault::Empty}) {
        configRoutes().setConfigFault(fault, 1);
        EXPECT_EQ(sync(), "failed");
        // Defaults, page file, parameters and loaded page are all compared after each fault, so a
        // partly applied reply shows up whichever part it touched.
        EXPECT_EQ(defaults()->objectForKey("kiru_cache_status"), status);
        EXPECT_EQ(defaults()->objectForKey("kiru_cookies_authorized_domains"), domains);
        EXPECT_EQ(fileText(KIRUUtils::pathForModuleId(kLoginId)), page);
        EXPECT_EQ(KIRULoginParamManager::sharedInstance()->preFetchTPLList(), px::Array{"sbtest1"});
        EXPECT_EQ(KIRUCacheService::sharedInstance()->loadCachePage(kLoginId), page);
    }
}

// Mixes five modules that must be refused with one valid module, and expects the refusals to leave
// the sync and the valid module untouched.
TEST_F(KIRUCacheServiceTest, ModulesStayInTheirFolderAndOnConfiguredHosts) {
    const px::String hash = sandbox::AccountConfigRoutes::md5Of(configRoutes().modulePage("reg.html"));
    // The hash matches the real register page, so a refusal cannot come from the hash check and
    // must come from the id or the URL.
    auto bad = [&](const char* id, const px::String& url) {
        return px::Dictionary{{"id", id}, {"download_url", url}, {"hash", hash}, {"version", 1}};
    };
    const px::String good = "https://static.acct.sandbox.test/kiru/modules/reg.html";
    // The first three ids leave the page folder: by parent steps, by an absolute path, and by
    // parent steps with backslashes. The next two have a proper id but a plain http URL or another
    // host. The valid module stands last, so it is reached only if the entries before it are
    // skipped rather than ending the loop.
    configRoutes().setConfig(configWithModules(px::Array{
        bad("../../Documents/evil.html", good), bad("/tmp/evil.html", good), bad("a\\..\\b.html", good),
        bad("mobile-login.acct.sandbox.test/a/plain.html", "http://static.acct.sandbox.test/kiru/modules/reg.html"),
        bad("mobile-login.acct.sandbox.test/a/elsewhere.html",
            "https://portrait.acct.sandbox.test/kiru/modules/reg.html"),
        module(kRegId, "reg.html", 1)}));
    ASSERT_EQ(sync(), "done");
    EXPECT_EQ(storedIds(), std::vector<std::string>{kRegId});
    // Only the good module was fetched; nothing was written outside the page folder.
    EXPECT_EQ(configRoutes().moduleRequests(), 1);
    // Two steps up from Library/kiru is the sandbox root, so the first id would land in Documents.
    // The next check covers a result one step up, in Library/Documents.
    EXPECT_FALSE(files()->fileExistsAtPath(ts().sandboxPath() + "/Documents/evil.html"));
    EXPECT_FALSE(files()->fileExistsAtPath(ts().sandboxPath() + "/Library/Documents/evil.html"));
    // The same id is refused on reading as well.
    EXPECT_TRUE(KIRUCacheService::sharedInstance()->loadCachePage("../../Documents/evil.html").isNil());
}

TEST_F(KIRUCacheServiceTest, EveryFourthFailureOnlineTriesTheSecondCDNOverHttps) {
    // Set without a count, the fault lasts through all five syncs; the test above passes 1 and
    // sets it again in each round.
    configRoutes().setConfigFault(Fault::Empty);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(sync(), "failed");
    // Four failures count 1, 2, 3, then the fourth resets and tries the second CDN once.
    std::vector<std::string> paths;
    // The suffix matches both the usual path and the /cdn2 one, and leaves out other requests.
    for (const px::String& line : configRoutes().log())
        if (line.hasSuffix("config.txt")) paths.push_back(line.utf8());
    // Five syncs give one request each, and the fourth adds one more, which makes 6. Index 3 is
    // the fourth sync's first attempt, index 4 its second CDN attempt, and index 5 the fifth sync.
    ASSERT_EQ(paths.size(), 6u);
    EXPECT_EQ(paths[4], "GET static.acct.sandbox.test /cdn2/static/appkiru/conf/config.txt");
    EXPECT_EQ(std::count(paths.begin(), paths.end(), paths[4]), 1);
    // The fourth failure set the counter back, so the fifth one counts as 1 again.
    EXPECT_EQ(defaults()->integerForKey("kiru_cache_https_failure_times"), 1);
    // Each failed https fetch sends the certificate-error ping; nothing went over plain HTTP.
    ASSERT_TRUE(waitForPings(5));
    for (const auto& p : pings()) EXPECT_EQ(p.at("name"), "sslerr_config");
    EXPECT_TRUE(server().server().plainRequestLog().empty());
}

// Five failures pass the threshold of four, so a retry or a count would show here if this
// environment allowed it.
TEST_F(KIRUCacheServiceTest, TestEnvironmentsNeitherRetryNorPing) {
    // The RD file lives on the RD passport host.
    ASSERT_TRUE(px::net::HostMap::shared()->applyConfiguration(px::Dictionary{
        {"passport-rd.acct.sandbox.test:443", px::String("127.0.0.1:") + std::to_string(server().port()).c_str()}}));
    // The host entry above must exist before the sync, because this environment asks another host,
    // which has to lead to the loopback port.
    KIRUMainManager::sharedManager()->setEnvironmentType(2);
    ASSERT_EQ(sync(), "done");
    EXPECT_EQ(storedIds().size(), 2u);
    configRoutes().setConfigFault(Fault::Empty);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(sync(), "failed");
    // One good sync and five failed ones make 6, which leaves no room for a second CDN request.
    EXPECT_EQ(configRoutes().configRequests(), 6);
    EXPECT_EQ(defaults()->integerForKey("kiru_cache_https_failure_times"), 0);
    // Pending work is run first, since a ping still waiting in a queue would make the empty list
    // meaningless.
    drain();
    EXPECT_TRUE(pings().empty());
}

// Checks the three ways a page is found or altered: from memory with the style sheet put in, from
// memory unchanged, and from the app bundle.
TEST_F(KIRUCacheServiceTest, PagesGetTheAppStyleSheetAndShippedPagesAreFound) {
    // The app ships its style sheet and the two images it names.
    auto bitmap = px::ui::Bitmap::create(2, 2);
    // The image's content does not matter, but its exact bytes do: they come back as base64 in the
    // expected page.
    const px::Data png = px::ui::imagePNGRepresentation(px::ui::Image::imageWithCGImage(bitmap));
    ASSERT_TRUE(files()->writeData(png, ts().bundlePath() + "/kiru-nav-top-logo.png"));
    ASSERT_TRUE(files()->writeData(png, ts().bundlePath() + "/kiru-nav-back-btn-bg.png"));
    ASSERT_TRUE(files()->writeData(px::Data::fromString("h1{background:url([pass_header_logo_img])}"),
                                   ts().bundlePath() + "/kiru-custom-style.css"));
    // A page shipped with the app, named after the id's path parts.
    ASSERT_TRUE(files()->writeData(px::Data::fromString("<html>shipped</html>"),
                                   ts().bundlePath() + "/mobile-login.acct.sandbox.test_passport_help.html"));

    auto cache = KIRUCacheService::sharedInstance();
    // This exact tag is the place for the style sheet, and the whole tag is replaced by a style
    // element.
    const px::String marker = "<link href=\"\" type=text/css rel=stylesheet id=product-skin>";
    // The page text comes first and the id second. This puts a page straight into memory, without
    // a configuration or a download.
    cache->setPageInfoValueModuleId("<head>" + marker + "</head>", "h.test/a.html");
    const px::String expected = "<head><style type=\"text/css\">h1{background:url(data:image/png;base64," +
                                px::Base64::encode(png) + ")}</style></head>";
    EXPECT_EQ(cache->loadCachePage("h.test/a.html"), expected);
    // A page without the tag comes back as it was, even though the app ships a style sheet.
    cache->setPageInfoValueModuleId("<head>plain</head>", "h.test/b.html");
    EXPECT_EQ(cache->loadCachePage("h.test/b.html"), "<head>plain</head>");
    // The bundle file name is the id with each slash turned into an underscore:
    // "/passport/help.html" becomes "_passport_help.html".
    EXPECT_EQ(cache->loadCachePage("mobile-login.acct.sandbox.test/passport/help.html"), "<html>shipped</html>");
    cache->clearCachePage();
    // This page existed in memory alone, so clearing leaves nothing to load it from.
    EXPECT_TRUE(cache->loadCachePage("h.test/a.html").isNil());
    EXPECT_TRUE(cache->loadCachePage(px::String()).isNil());
}

}  // namespace
}  // namespace qxw
