#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <px/base/Base64.h>
#include <px/base/Json.h>
#include <px/base/PropertyList.h>
#include <px/net/TrustStore.h>
#include <px/rt/ClassRegistry.h>
#include <px/rt/Hooks.h>
#include <px/storage/UserDefaults.h>
#include <sandbox/LoopbackServer.h>
#include <px/testing/TestSession.h>
#include <px/ui/TextField.h>

#include <sandbox/TrackerRoutes.h>
#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "foundation/Utils/Context/QXWalletContext.h"
#include "qxwallet/QXWallet.h"
#include "tracker/Service/QXWalletTrackerImpl.h"
#include "tracker/V2/QXWalletTrackerImplV2.h"

namespace qxw::testsupport {

// A host object whose methods the rule files of the tests name: a tap with a sender, a choice
// of items with a count, and values of each kind the rules read.
class TrackerProbe : public px::Object {
    PX_CLASS("TrackerProbe")
    static std::shared_ptr<TrackerProbe> create() { return std::shared_ptr<TrackerProbe>(new TrackerProbe()); }
    static void registerClass() {
        px::rt::ClassBuilder<TrackerProbe>("NSObject")
            .field("title", &TrackerProbe::title)
            .field("payPassword", &TrackerProbe::payPassword)
            .field("items", &TrackerProbe::items)
            .field("secretField", &TrackerProbe::secretField)
            .hookPoint("tap:")
            .hookPoint("choose:count:")
            .registerClass();
    }
    void tap(const px::Value& sender) {
        PX_HOOK_POINT(this, kClassName, "tap:", sender);
        ++taps;
    }
    void chooseCount(const px::Value& items, long count) {
        PX_HOOK_POINT(this, kClassName, "choose:count:", items, count);
    }

    px::String title = "probe", payPassword = "135790";
    px::Array items;
    std::shared_ptr<px::ui::TextField> secretField;
    int taps = 0;

protected:
    TrackerProbe() = default;
};

inline void writePlistFile(const std::filesystem::path& path, const px::Value& plist) {
    const px::Data data =
        px::PropertyListSerialization::dataWithPropertyList(plist, px::PropertyListSerialization::XMLFormat);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data.bytes()), static_cast<std::streamsize>(data.length()));
}

// A session whose app ships its own copy of the SDK's resource bundle, with the run-once list
// naming the tracker generation under test (or none) and the test's rule file; the payment
// hosts are the sandbox server's, which serves the analytics routes.
class TrackerTest : public px::testing::SessionTest {
protected:
    // The tracker class the run-once list names (nil: none).
    virtual const char* generation() const { return "QXWalletTrackerImpl"; }
    // The rule file the app ships (nil: the SDK's own).
    virtual px::Value ruleFile() const { return px::Value(); }

    void SetUp() override {
        SessionTest::SetUp();
        server_ = std::make_unique<sandbox::LoopbackServer>();
        ASSERT_TRUE(px::net::TrustStore::shared()->addCertificateAuthorityFile(sandbox::LoopbackServer::caPath()));
        routes_ = sandbox::TrackerRoutes::install(server_->server());
        qxw::registerAll();
        TrackerProbe::registerClass();
        installBundle();
        startWallet();
    }
    void TearDown() override {
        SessionTest::TearDown();
        routes_.reset();
        server_.reset();
    }

    std::filesystem::path bundleDir() const {
        return std::filesystem::path(ts().bundlePath().utf8()) / "TulvanWallet_Portal.bundle";
    }
    void installBundle() {
        namespace fs = std::filesystem;
        const fs::path from = fs::path(QXW_SOURCE_DIR) / "resources" / "TulvanWallet_Portal.bundle";
        fs::create_directories(bundleDir());
        fs::copy(from, bundleDir(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        px::Array once;
        for (const auto& e : px::PropertyListSerialization::propertyListWithData(
                                 px::Data::fromString(sandbox::readFile((from / "ServiceOnce.plist").string())))
                                 .array()) {
            const px::String cls = e["class"].string();
            if (cls == px::String("QXWalletTrackerImpl") || cls == px::String("QXWalletTrackerImplV2")) continue;
            once.addObject(e);
        }
        if (generation()) once.addObject(px::Dictionary{{"class", px::String(generation())}});
        writePlistFile(bundleDir() / "ServiceOnce.plist", px::Value(once));
        if (!ruleFile().isNil()) writePlistFile(bundleDir() / "eventConfig.plist", ruleFile());
    }
    // The developer settings of a custom environment point the payment hosts at the sandbox
    // before the run-once services start (as the demo host does).
    void startWallet() {
        auto defaults = px::storage::UserDefaults::standardUserDefaults();
        defaults->setObjectForKey(kQXWalletServiceCustom, kQXWalletServiceSelectedKey);
        defaults->setObjectForKey(host(), "kPayApiHttpsHost");
        defaults->setObjectForKey(host(), "kPayApiHttpHost");
        defaults->setObjectForKey(host(), kQXWalletPayApiHttpsHostKey);
        // The strategy is asked for while the tracker starts, before the hosts settle: its
        // override names the sandbox.
        defaults->setObjectForKey(host() + "callback?cmd=2201&callback=productReportStrategy", "kTrackerStrategyHost");
        QXWalletContextGet();
        defaults->setObjectForKey(host(), kQXWalletPayApiHttpsHostKey);
        defaults->setObjectForKey("3.2.1", "QXWalletSDKVersion");
        defaults->setObjectForKey("sandbox", "QXWalletSDKChannelID");
    }
    void relaunchWallet() {
        relaunch();
        ASSERT_TRUE(px::net::TrustStore::shared()->addCertificateAuthorityFile(sandbox::LoopbackServer::caPath()));
        startWallet();
    }
    px::String host() const { return server_->baseURL() + "/"; }

    // Waits until the started generation owns "QXWalletTracker" and has run its queued work.
    template <class T>
    std::shared_ptr<T> registeredTracker() {
        std::shared_ptr<T> found;
        runUntil([&] {
            found = std::dynamic_pointer_cast<T>(QXWalletContextGet()->findServiceByName(kQXWalletTrackerServiceName));
            return found != nullptr;
        });
        return found;
    }

    // The events of the first generation's uploads the sandbox took, by name.
    std::vector<px::String> takenEventNames() const {
        std::vector<px::String> names;
        for (const auto& u : routes_->uploads())
            if (u.taken && u.route == sandbox::TrackerRoutes::Route::MobileStat)
                for (const auto& e : u.document["events"].array()) names.push_back(e["dim_event_name"].stringValue());
        return names;
    }
    std::vector<px::String> takenV2Keys() const {
        std::vector<px::String> names;
        for (const auto& u : routes_->uploads())
            if (u.taken && u.route == sandbox::TrackerRoutes::Route::ChanpinStat)
                for (const auto& e : u.document["array"].array()) names.push_back(e["en"].stringValue());
        return names;
    }

    std::unique_ptr<sandbox::LoopbackServer> server_;
    std::shared_ptr<sandbox::TrackerRoutes> routes_;
};

}  // namespace qxw::testsupport
