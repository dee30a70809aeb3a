// The demo host's payment, the sandbox server already running: a launch of the host app under
// the mock clock, the SDK registered, the order paid through the real cash desk screens as the
// demo host pays it (the pay method row, the debit card on the chooser, 选定, each digit on the
// secure pad, 完成 on the result screen) until the host hears the result and the wallet's screens
// are gone, and the launch ended (its session's end included; the state folder is removed after
// the clock stops). Against it, plain libcurl sends the same requests, in the same
// order, with the same bytes (method, target, headers, body), recorded by the server during the
// round before, through one easy handle for the whole run (reset before each request; the
// wallet's requests ask for "Connection: close", so each opens its own connection on both sides,
// and neither side resumes a TLS session: each exchange makes a full handshake).
// Rounds interleave; the medians of the wall times and of the per-round ratios are printed, with
// the peak memory.
//
// Usage: bench_demo_payment [rounds [-v]]   (QXW_RESOURCES_DIR names the SDK's resource folder)
#include <curl/curl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include <px/base/Format.h>
#include <px/base/PropertyList.h>
#include <px/dispatch/Clock.h>
#include <px/dispatch/RunLoop.h>
#include <px/net/HostMap.h>
#include <px/net/TrustStore.h>
#include <px/sandbox/PaymentRoutes.h>
#include <px/sandbox/Server.h>
#include <px/storage/UserDefaults.h>
#include <px/system/App.h>
#include <px/system/Device.h>
#include <px/system/Session.h>
#include <px/testing/UiDriver.h>
#include <px/ui/Make.h>
#include <px/ui/NavigationController.h>
#include <px/ui/Window.h>

#include <qxwallet/QXWallet.h>
#include <qxwallet/QXWalletPayResult.h>
#include <qxwallet/QXWalletSDKMainManager.h>

#include "../apps/demo-host/CashDeskUser.h"
#include "../apps/sandbox-server/src/PayRoutes.h"
#include "../apps/sandbox-server/src/TrackerRoutes.h"
#include "../apps/sandbox-server/src/WTRoutes.h"

namespace {

using clock_type = std::chrono::steady_clock;

// The demo host's order and its user, alice.
constexpr const char* kOrder =
    "order_no=SBDEMO20260101&sp_no=sandbox-sp-1001&total_amount=100&goods_name=%E6%B2%99%E7%AE%B1&sign=c2lnbg==";
constexpr const char* kLoginToken = "sandbox-login-alice";
constexpr double kStepSeconds = 30;

// The host's screen and delegate, logged in as alice; it keeps the first result.
class BenchHost : public px::ui::ViewController,
                  public qxw::QXWalletSDKMainManagerDelegate,
                  public qxw::QXWalletSDKMainManagerDelegate_QXWalletPayResultWithCodePayDesc {
public:
    bool isLogin() override { return true; }
    void loginWithDelegateWithController(const px::ObjectRef&, const px::ObjectRef&) override {}
    void onLoginChanaged(const px::Value&) override {}
    px::Value QXWalletLoginInfo(const px::String&) override {
        return px::Dictionary{{"qxuss", kLoginToken}, {"uid", "20260001"}, {"displayname", "alice"}};
    }
    px::String QXWalletLoginSToken(const px::String&) override { return px::String(); }
    int getLoginType() override { return 0; }
    void handleWalletErrorWithCode(int) override {}
    void QXWalletPayResultWithCodePayDesc(int c, const px::String& text) override {
        if (answered) return;
        answered = true;
        code = c;
        desc = text;
    }
    bool answered = false;
    int code = -1;
    px::String desc;
};

// Prints the scripted user's steps and when the server received each request (the second
// argument "-v"), in ms since the round began.
bool verbose = false;
clock_type::time_point roundStart = clock_type::now();
double sinceRoundStart() { return std::chrono::duration<double, std::milli>(clock_type::now() - roundStart).count(); }
void mark(const char* what) {
    if (verbose) std::fprintf(stderr, "%7.1f ms  %s\n", sinceRoundStart(), what);
}

// One request as the server received it.
struct Exchange {
    std::string method, target, host;
    std::vector<std::string> headers;  // "Name: value", as sent
    std::string body;
    bool multipart = false;
};

// Whether a header's name is `lower` (given in lower case).
bool named(const px::String& name, const char* lower) { return name.lowercaseString() == px::String(lower); }

struct Sandbox {
    px::sandbox::Server server;
    std::shared_ptr<px::sandbox::PaymentRoutes> payment;
    std::shared_ptr<px::sandbox::PayRoutes> pay;
    std::shared_ptr<px::sandbox::WTRoutes> wt;
    std::shared_ptr<px::sandbox::TrackerRoutes> tracker;
    std::mutex mutex;
    bool recording = false;
    std::vector<Exchange> log;

    bool start() {
        tracker = px::sandbox::TrackerRoutes::install(server);
        payment = px::sandbox::PaymentRoutes::install(server);
        if (!payment) return false;
        pay = px::sandbox::PayRoutes::install(server, payment);
        wt = px::sandbox::WTRoutes::install(server, payment);
        server.setRequestObserver([this](const px::sandbox::Request& r) {
            Exchange e{r.method.utf8(), r.target.utf8(), {}, {}, r.body.toStdString(), !r.files.empty()};
            for (const auto& [name, value] : r.headers) {
                if (named(name, "host")) e.host = value.utf8();
                // libcurl writes these itself from the body it sends.
                if (named(name, "content-length") || named(name, "transfer-encoding")) continue;
                if (named(name, "content-type") && value.hasPrefix("multipart/")) e.multipart = true;
                e.headers.push_back(name.utf8() + ": " + value.utf8());
            }
            if (verbose)
                std::fprintf(stderr, "%7.1f ms  server got %s %s\n", sinceRoundStart(), e.method.c_str(),
                             e.target.substr(0, e.target.find('?')).c_str());
            std::lock_guard<std::mutex> lock(mutex);
            if (recording) log.push_back(std::move(e));
        });
        return pay && wt && server.start();
    }
    void record(bool on) {
        std::lock_guard<std::mutex> lock(mutex);
        recording = on;
        if (on) log.clear();
    }
    std::vector<Exchange> recorded() {
        std::lock_guard<std::mutex> lock(mutex);
        return log;
    }
};

double seconds(clock_type::time_point a, clock_type::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// A launch of the demo host's app on the demo host's phone (apps/demo-host/profile), in a fresh
// state folder, under the mock clock. The launch ends with its session; the state folder stays
// for the caller to remove outside the timed part (removing it is this program's housekeeping,
// not part of a launch: on a phone the app's files stay).
struct Launch {
    std::string root;
    bool start() {
        std::string templ = (std::filesystem::temp_directory_path() / "qxw-bench-XXXXXX").string();
        if (!::mkdtemp(templ.data())) return false;
        root = templ;
        const std::string profile = QXW_SOURCE_DIR "/apps/demo-host/profile";
        px::Dictionary info = px::PropertyListSerialization::propertyListWithData(
                                  px::Data::fromString(px::sandbox::readFile(profile + "/device.plist")))
                                  .dictionary();
        auto device = px::system::Device::create(px::String(root + "/device"), info);
        auto app = px::system::App::createFromBundle(px::String(profile), px::String(root + "/sandbox"));
        if (!device || !app) return false;
        mark("device and app made");
        px::system::Session::start(device, app);
        px::dispatch::Clock::useMock();
        return true;
    }
    ~Launch() {
        if (root.empty()) return;
        px::dispatch::RunLoop::drain();
        px::dispatch::RunLoop::settleBackgroundWork(kStepSeconds);
        if (auto s = px::system::Session::current()) s->end();
        px::dispatch::Clock::useReal();
        mark("launch ended");
    }
};

// One launch of the host app that pays the order through the screens; false when the pay did
// not end with the paid order's result text.
bool payThroughTheScreens(Sandbox& sandbox, double* payOnly, std::string* stateFolder) {
    bool paid = false;
    roundStart = clock_type::now();
    Launch launch;
    const bool started = launch.start();
    *stateFolder = launch.root;
    if (!started) return false;
    mark("launch started");
    {
        px::net::HostMap::shared()->applyConfiguration(sandbox.server.hostMap());
        px::net::TrustStore::shared()->addCertificateAuthorityFile(px::sandbox::Server::caCertificatePath());
        const px::String base = sandbox.server.baseURL();
        auto defaults = px::storage::UserDefaults::standardUserDefaults();
        defaults->setObjectForKey(px::String("自定义"), "kServiceSelected");
        defaults->setObjectForKey(base + "/", "kPayApiHttpsHost");
        defaults->setObjectForKey(base + "/", "kPayApiHttpHost");
        qxw::registerAll();

        auto host = px::ui::make<BenchHost>();
        host->setTitle("Demo Host");
        auto window = px::ui::Window::create();
        window->setRootViewController(px::ui::NavigationController::createWithRootViewController(host));
        window->makeKeyAndVisible();
        px::dispatch::RunLoop::drain();

        mark("host screen shown");
        const auto t0 = clock_type::now();
        auto runUntil = [](const std::function<bool()>& done, double s) {
            return px::dispatch::RunLoop::runUntil(done, s);
        };
        auto manager = qxw::QXWalletSDKMainManager::getInstance();
        manager->setRootViewController(host);
        if (manager->sdkPublicInit(host) && manager->qxWalletMainEnterWithOrderInfo(kOrder) &&
            runUntil([&] { return host->answered || demo::cashDeskIsShown(); }, kStepSeconds) &&
            demo::payAtCashDesk(px::sandbox::PayRoutes::kPaymentPassword, px::String("6666"), runUntil,
                                [](const px::String& line) {
                                    if (verbose)
                                        std::fprintf(stderr, "%7.1f ms  %s\n", sinceRoundStart(), line.c_str());
                                }) &&
            runUntil([&] { return host->answered; }, kStepSeconds) &&
            runUntil([] { return !demo::cashDeskIsShown(); }, kStepSeconds)) {
            const px::String expected =
                px::format(qxw::kQXWalletPayResultDescFormat, 0, px::String("SBDEMO20260101"), px::String::empty());
            paid = host->code == 0 && host->desc == expected;
        }
        if (payOnly) *payOnly = seconds(t0, clock_type::now());
        mark("host told, the wallet's screens gone");
        manager->setRootViewController(nullptr);
        manager->setDelegate(nullptr);
        window->setRootViewController(nullptr);
        window->setHidden(true);
        px::dispatch::RunLoop::drain();
        px::dispatch::RunLoop::settleBackgroundWork(kStepSeconds);
        mark("host screen gone, background work settled");
    }
    return paid;
}

size_t collect(char* p, size_t size, size_t n, void* out) {
    static_cast<std::string*>(out)->append(p, size * n);
    return size * n;
}

// The same requests through plain libcurl, one after another; false when one fails.
bool sendWithCurl(const Sandbox& sandbox, const std::vector<Exchange>& exchanges) {
    // One handle for the run (the wallet's requests close their connections, so it keeps none).
    static CURL* easy = curl_easy_init();
    const std::string ca = px::sandbox::Server::caCertificatePath().utf8();
    const std::string port = std::to_string(sandbox.server.port());
    bool ok = true;
    for (const auto& e : exchanges) {
        curl_easy_reset(easy);
        std::string answer;
        curl_slist* headers = nullptr;
        for (const auto& h : e.headers) headers = curl_slist_append(headers, h.c_str());
        // A named host goes to the server's port, as the SDK's host map sends it.
        const std::string name = e.host.substr(0, e.host.find(':'));
        curl_slist* connectTo = nullptr;
        if (name != "127.0.0.1") connectTo = curl_slist_append(nullptr, (name + ":443:127.0.0.1:" + port).c_str());
        const std::string url = "https://" + e.host + e.target;
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // The SDK opens each exchange on a handle of its own, so it never resumes a TLS session;
        // neither does this (a kept session would spare the baseline part of each handshake).
        curl_easy_setopt(easy, CURLOPT_SSL_SESSIONID_CACHE, 0L);
        curl_easy_setopt(easy, CURLOPT_CAINFO, ca.c_str());
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, e.method.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        if (connectTo) curl_easy_setopt(easy, CURLOPT_CONNECT_TO, connectTo);
        if (e.method != "GET" && e.method != "HEAD") {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(e.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, e.body.c_str());
        }
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &answer);
        long status = 0;
        if (curl_easy_perform(easy) != CURLE_OK) ok = false;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        if (status == 0) ok = false;
        if (verbose) {
            double connect = 0, total = 0;
            curl_easy_getinfo(easy, CURLINFO_APPCONNECT_TIME, &connect);
            curl_easy_getinfo(easy, CURLINFO_TOTAL_TIME, &total);
            std::fprintf(stderr, "plain libcurl: %s %s: TLS set up %.1f ms, whole %.1f ms\n", e.method.c_str(),
                         e.target.substr(0, e.target.find('?')).c_str(), 1e3 * connect, 1e3 * total);
        }
        curl_slist_free_all(headers);
        curl_slist_free_all(connectTo);
    }
    return ok;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    verbose = argc > 2 && std::string(argv[2]) == "-v";
    if (const char* env = std::getenv("QXW_RESOURCES_DIR"); !env || !*env) {
        std::fprintf(stderr, "QXW_RESOURCES_DIR must name the SDK's resource folder\n");
        return 2;
    }
    curl_global_init(CURL_GLOBAL_DEFAULT);
    px::dispatch::setMainThread();
    Sandbox sandbox;
    if (!sandbox.start()) {
        std::fprintf(stderr, "the sandbox server did not start\n");
        return 1;
    }
    // A first launch warms the caches a running phone would have warm (files, the CA bundle of
    // this process is never read: the sandbox's CA covers every host).
    std::string stateFolder;
    auto removeState = [&stateFolder] {
        std::error_code ec;
        if (!stateFolder.empty()) std::filesystem::remove_all(stateFolder, ec);
        stateFolder.clear();
    };
    const bool warm = payThroughTheScreens(sandbox, nullptr, &stateFolder);
    removeState();
    if (!warm) {
        std::fprintf(stderr, "the warm-up payment failed\n");
        return 1;
    }

    std::vector<double> ours, payOnly, raw, ratios;
    std::size_t exchanges = 0, multipart = 0;
    for (int r = 0; r < rounds; ++r) {
        sandbox.record(true);
        double pay = 0;
        const auto t0 = clock_type::now();
        const bool paid = payThroughTheScreens(sandbox, &pay, &stateFolder);
        const auto t1 = clock_type::now();
        sandbox.record(false);
        removeState();
        if (!paid) {
            std::fprintf(stderr, "round %d: the payment failed\n", r);
            return 1;
        }
        const auto log = sandbox.recorded();
        // The launch's end waits for the token request sent when the result page is left: the
        // baseline must send it too.
        if (std::none_of(log.begin(), log.end(),
                         [](const Exchange& e) { return e.target.rfind("/_u/otp/createtoken/", 0) == 0; })) {
            std::fprintf(stderr, "round %d: the token request was not recorded\n", r);
            return 1;
        }
        exchanges = log.size();
        multipart = std::count_if(log.begin(), log.end(), [](const Exchange& e) { return e.multipart; });
        const auto t2 = clock_type::now();
        if (!sendWithCurl(sandbox, log)) {
            std::fprintf(stderr, "round %d: plain libcurl failed\n", r);
            return 1;
        }
        const auto t3 = clock_type::now();
        ours.push_back(seconds(t0, t1));
        payOnly.push_back(pay);
        raw.push_back(seconds(t2, t3));
        ratios.push_back(seconds(t0, t1) / seconds(t2, t3));
    }
    sandbox.server.stop();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("requests per payment: %zu (multipart: %zu)\n", exchanges, multipart);
    std::printf("median wall, launch + payment through the screens + end: %.1f ms (pay alone %.1f ms)\n",
                1e3 * median(ours), 1e3 * median(payOnly));
    std::printf("median wall, the same requests through plain libcurl: %.1f ms\n", 1e3 * median(raw));
    std::printf("ratio payment through the screens / plain libcurl (median of %d rounds): %.2f\n", rounds,
                median(ratios));
    std::printf("peak memory (max RSS of the process): %.1f MB\n", usage.ru_maxrss / 1024.0);
    curl_global_cleanup();
    return 0;
}
