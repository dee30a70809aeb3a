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
// Rounds interleave, the order flipped each round (the baseline sends what the last payment sent);
// the server records both sides, and a round fails unless plain libcurl sent the same requests
// with the same bytes. The medians of the wall times and of the per-round ratios are printed,
// with the peak memory.
//
// Usage: bench_demo_payment [--rounds N] [-v]
#include <curl/curl.h>
#include <strings.h>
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
#include <sandbox/PaymentRoutes.h>
#include <sandbox/Server.h>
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
#include "../apps/demo-host/PayingHost.h"
#include "BenchHarness.h"
#include <sandbox/PayRoutes.h>
#include <sandbox/TrackerRoutes.h>
#include <sandbox/WTRoutes.h>

namespace {

namespace qb = qxw::bench;
using clock_type = std::chrono::steady_clock;

// Each launch pays an order number of its own (the sandbox refuses an order paid already).
std::string orderNumber(int launch) { return "SBDEMO20260101" + std::to_string(1000 + launch); }
int launches = 0;
constexpr double kStepSeconds = 30;
using BenchHost = demo::PayingHost;

// Prints the scripted user's steps and when the server received each request (the second
// argument "-v"), in ms since the round began.
bool verbose = false;
clock_type::time_point roundStart = clock_type::now();
double sinceRoundStart() { return std::chrono::duration<double, std::milli>(clock_type::now() - roundStart).count(); }
// CPU seconds of this thread (who) or the whole process.
double cpuSeconds(int who) {
    rusage u{};
    getrusage(who, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + 1e-6 * double(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}
double mainCpuAtStart = 0, processCpuAtStart = 0;
void mark(const char* what) {
    if (verbose)
        std::fprintf(stderr, "%7.1f ms  %s (CPU since the round began: main thread %.1f ms, process %.1f ms)\n",
                     sinceRoundStart(), what, 1e3 * (cpuSeconds(RUSAGE_THREAD) - mainCpuAtStart),
                     1e3 * (cpuSeconds(RUSAGE_SELF) - processCpuAtStart));
}

// One request as the server received it.
struct Exchange {
    std::string method, target, host;
    std::vector<std::string> headers;  // "Name: value", as sent
    std::string body;
    bool multipart = false;
    friend bool operator==(const Exchange&, const Exchange&) = default;
};

// Whether a header's name is `lower` (given in lower case).
bool named(const px::String& name, const char* lower) { return name.lowercaseString() == px::String(lower); }

struct Sandbox {
    sandbox::Server server;
    std::shared_ptr<sandbox::PaymentRoutes> payment;
    std::shared_ptr<sandbox::PayRoutes> pay;
    std::shared_ptr<sandbox::WTRoutes> wt;
    std::shared_ptr<sandbox::TrackerRoutes> tracker;
    std::mutex mutex;
    bool recording = false;
    std::vector<Exchange> log;

    bool start() {
        tracker = sandbox::TrackerRoutes::install(server);
        payment = sandbox::PaymentRoutes::install(server);
        if (!payment) return false;
        pay = sandbox::PayRoutes::install(server, payment);
        wt = sandbox::WTRoutes::install(server, payment);
        server.setRequestObserver([this](const sandbox::Request& r) {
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
        const std::string profile = qb::sourcePath("apps/demo-host/profile");
        px::Dictionary info = px::PropertyListSerialization::propertyListWithData(
                                  px::Data::fromString(sandbox::readFile(profile + "/device.plist")))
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
    mainCpuAtStart = cpuSeconds(RUSAGE_THREAD);
    processCpuAtStart = cpuSeconds(RUSAGE_SELF);
    Launch launch;
    const bool started = launch.start();
    *stateFolder = launch.root;
    if (!started) return false;
    mark("launch started");
    {
        px::net::HostMap::shared()->applyConfiguration(sandbox.server.hostMap());
        px::net::TrustStore::shared()->addCertificateAuthorityFile(sandbox::Server::caCertificatePath());
        demo::useServerAndRegister(sandbox.server.baseURL());
        auto host = px::ui::make<BenchHost>();
        auto window = demo::showInKeyWindow(host);

        mark("host screen shown");
        const auto t0 = clock_type::now();
        paid = demo::payTheOrder(host, orderNumber(++launches), sandbox::PayRoutes::kPaymentPassword, kStepSeconds,
                                 [](const px::String& line) {
                                     if (verbose)
                                         std::fprintf(stderr, "%7.1f ms  %s\n", sinceRoundStart(), line.c_str());
                                 });
        if (payOnly) *payOnly = seconds(t0, clock_type::now());
        mark("host told, the wallet's screens gone");
        demo::closeHostScreen(window, kStepSeconds);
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
    const std::string ca = sandbox::Server::caCertificatePath().utf8();
    const std::string port = std::to_string(sandbox.server.port());
    bool ok = true;
    for (const auto& e : exchanges) {
        curl_easy_reset(easy);
        std::string answer;
        curl_slist* headers = nullptr;
        bool accept = false;
        for (const auto& h : e.headers) {
            headers = curl_slist_append(headers, h.c_str());
            accept = accept || (h.size() > 7 && strncasecmp(h.c_str(), "accept:", 7) == 0);
        }
        // Nothing the wallet did not send: libcurl's own Accept and Expect stay out.
        if (!accept) headers = curl_slist_append(headers, "Accept:");
        headers = curl_slist_append(headers, "Expect:");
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

}  // namespace

int main(int argc, char** argv) {
    const int rounds = qb::roundsFromArgs(argc, argv, 21);
    verbose = argc > 1 && std::string(argv[argc - 1]) == "-v";
    qb::useResources();
    curl_global_init(CURL_GLOBAL_DEFAULT);
    px::dispatch::setMainThread();
    Sandbox sandbox;
    qb::check(sandbox.start(), "the sandbox server did not start");
    // A first launch warms the caches a running phone would have warm (files, the CA bundle of
    // this process is never read: the sandbox's CA covers every host).
    std::string stateFolder;
    auto removeState = [&stateFolder] {
        std::error_code ec;
        if (!stateFolder.empty()) std::filesystem::remove_all(stateFolder, ec);
        stateFolder.clear();
    };
    std::vector<Exchange> lastPayment;
    std::vector<double> payOnly;
    int round = 0;
    // One payment through the screens; what it sent is what the baseline sends next.
    auto ours = [&] {
        sandbox.record(true);
        double pay = 0;
        const auto t0 = clock_type::now();
        const bool paid = payThroughTheScreens(sandbox, &pay, &stateFolder);
        const double wall = seconds(t0, clock_type::now());
        sandbox.record(false);
        removeState();
        qb::check(paid, "round " + std::to_string(round) + ": the payment through the screens failed");
        auto log = sandbox.recorded();
        // The launch's end waits for the token request sent when the result page is left: the
        // baseline must send it too.
        qb::check(std::any_of(log.begin(), log.end(),
                              [](const Exchange& e) { return e.target.rfind("/_u/otp/createtoken/", 0) == 0; }),
                  "round " + std::to_string(round) + ": the token request was not recorded");
        lastPayment = std::move(log);
        payOnly.push_back(pay);
        return wall;
    };
    auto raw = [&] {
        sandbox.record(true);
        const auto t0 = clock_type::now();
        const bool sent = sendWithCurl(sandbox, lastPayment);
        const double wall = seconds(t0, clock_type::now());
        sandbox.record(false);
        qb::check(sent, "round " + std::to_string(round) + ": plain libcurl failed");
        qb::check(
            sandbox.recorded() == lastPayment,
            "round " + std::to_string(round) + ": plain libcurl did not send the payment's requests byte for byte");
        ++round;
        return wall;
    };
    ours();  // the warm-up, which also gives the baseline its first requests
    raw();
    payOnly.clear();
    round = 0;
    const auto result = qb::compareTimed("payment through the screens / plain libcurl", rounds, ours, raw);
    sandbox.server.stop();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto multipart =
        std::count_if(lastPayment.begin(), lastPayment.end(), [](const Exchange& e) { return e.multipart; });
    std::printf("requests per payment: %zu (multipart: %zu)\n", lastPayment.size(), std::size_t(multipart));
    std::printf("median wall, launch + payment through the screens + end: %.1f ms (pay alone %.1f ms)\n",
                1e3 * result.ours, 1e3 * qb::median(payOnly));
    std::printf("median wall, the same requests through plain libcurl: %.1f ms\n", 1e3 * result.raw);
    std::printf("peak memory (max RSS of the process): %.1f MB\n", usage.ru_maxrss / 1024.0);
    qb::print(result, "ms");
    curl_global_cleanup();
    return 0;
}
