// What a launch of the demo host's payment costs the disk: the fsync calls the process really
// makes (counted here, in front of the C library's own), from the app's start to the end of its
// launch, while the host pays its order through the wallet's screens against the sandbox.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <px/base/Format.h>
#include <px/dispatch/Clock.h>
#include <px/dispatch/RunLoop.h>
#include <px/net/HostMap.h>
#include <px/net/TrustStore.h>
#include <px/storage/FileManager.h>
#include <px/storage/UserDefaults.h>
#include <px/system/HostStart.h>
#include <px/system/Session.h>
#include <px/ui/Make.h>
#include <px/ui/NavigationController.h>
#include <px/ui/Window.h>

#include <qxwallet/QXWallet.h>
#include <qxwallet/QXWalletPayResult.h>
#include <qxwallet/QXWalletSDKMainManager.h>

#include <sandbox/PayRoutes.h>
#include <sandbox/PaymentRoutes.h>
#include <sandbox/Server.h>
#include <sandbox/TrackerRoutes.h>
#include <sandbox/WTRoutes.h>

#include "../CashDeskUser.h"
#include "../PayingHost.h"

namespace {
std::atomic<int> gSyncCalls{0};

template <class F>
F realFunction(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}
}  // namespace

// Every fsync and fdatasync of the process comes here first (the program exports them, so the
// platform's libraries bind to these also when they are shared objects), then goes on to the C
// library's.
extern "C" int fsync(int fd) {
    static auto real = realFunction<int (*)(int)>("fsync");
    gSyncCalls.fetch_add(1);
    return real(fd);
}
extern "C" int fdatasync(int fd) {
    static auto real = realFunction<int (*)(int)>("fdatasync");
    gSyncCalls.fetch_add(1);
    return real(fd);
}

namespace {

using px::String;

constexpr double kStepSeconds = 30;
// The launch's bound: each store the payment changes (the app's defaults, the tracker's stat
// file, the keychain) replaced once, two fsyncs a replace (the file, then its folder).
constexpr int kMostSyncsPerLaunch = 6;

using Host = demo::PayingHost;

class LaunchDiskWritesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("QXW_RESOURCES_DIR"), nullptr);
        px::dispatch::setMainThread();
        tracker_ = sandbox::TrackerRoutes::install(server_);
        payment_ = sandbox::PaymentRoutes::install(server_);
        ASSERT_TRUE(payment_);
        pay_ = sandbox::PayRoutes::install(server_, payment_);
        wt_ = sandbox::WTRoutes::install(server_, payment_);
        ASSERT_TRUE(pay_ && wt_ && server_.start());
        std::string templ = (std::filesystem::temp_directory_path() / "qxw-launch-XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(templ.data()));
        root_ = templ;
    }
    void TearDown() override {
        server_.stop();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // The demo host's launch on its phone profile: the host's screen, the wallet's main manager,
    // the order paid through the cash desk screens, the launch's end. Answers whether it paid.
    bool payInALaunch(const std::string& state) {
        const String number = px::format("SBDISK2026010%d", ++launches_);
        px::system::startHost(QXW_SOURCE_DIR "/apps/demo-host/profile", String(state));
        px::dispatch::Clock::useMock();
        bool paid = false;
        {
            px::net::HostMap::shared()->applyConfiguration(server_.hostMap());
            px::net::TrustStore::shared()->addCertificateAuthorityFile(sandbox::Server::caCertificatePath());
            demo::useServerAndRegister(server_.baseURL());
            auto host = px::ui::make<Host>();
            auto window = demo::showInKeyWindow(host);
            paid = demo::payTheOrder(host, number.utf8(), sandbox::PayRoutes::kPaymentPassword, kStepSeconds,
                                     [](const String&) {});
            demo::closeHostScreen(window, kStepSeconds);
        }
        if (auto s = px::system::Session::current()) s->end();
        px::dispatch::Clock::useReal();
        return paid;
    }

    sandbox::Server server_;
    std::shared_ptr<sandbox::PaymentRoutes> payment_;
    std::shared_ptr<sandbox::PayRoutes> pay_;
    std::shared_ptr<sandbox::WTRoutes> wt_;
    std::shared_ptr<sandbox::TrackerRoutes> tracker_;
    std::string root_;
    int launches_ = 0;
};

TEST_F(LaunchDiskWritesTest, ADemoPaymentsLaunchMakesAtMostSixFsyncs) {
    // The count sees the platform's own writes: one atomic replace is two fsyncs.
    const int before = gSyncCalls.load();
    ASSERT_TRUE(px::storage::FileManager::create()->writeData(px::Data::fromString("x"), String(root_ + "/probe"), true,
                                                              nullptr, 0600));
    ASSERT_EQ(gSyncCalls.load() - before, 2);

    // A first launch on a new phone (the device's key and first files), then the one counted,
    // on the same phone and app, as a user's next payment is.
    ASSERT_TRUE(payInALaunch(root_ + "/phone"));
    const int start = gSyncCalls.load();
    ASSERT_TRUE(payInALaunch(root_ + "/phone"));
    const int launch = gSyncCalls.load() - start;
    EXPECT_LE(launch, kMostSyncsPerLaunch) << "fsyncs in the launch: " << launch;
    EXPECT_GT(launch, 0) << "a payment's launch leaves its changes on disk";

    // A launch on a phone and app of their own from the start (the app's first launch).
    const int fresh = gSyncCalls.load();
    ASSERT_TRUE(payInALaunch(root_ + "/new-phone"));
    const int first = gSyncCalls.load() - fresh;
    RecordProperty("fsyncs_next_launch", launch);
    RecordProperty("fsyncs_first_launch", first);
    std::printf("fsyncs: next launch %d, first launch on a new phone %d\n", launch, first);
}

}  // namespace
