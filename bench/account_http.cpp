// The account library's HTTP client (KIRUHTTPClient::postPath: the form body built from the
// parameters, the library's User-Agent, the platform's HTTP client on a worker, the reply handed
// to the main queue) against plain libcurl sending the same headers and body from the main
// thread, a fresh easy handle per request on both sides (as the platform's client uses one per
// exchange), to the sandbox server in this process: over HTTPS as the library talks to its
// servers (a full TLS handshake per request on both sides), and over plain HTTP, where the
// client's own work is the largest share; each against plain libcurl on a worker handing its
// answer to the main queue (the same asynchrony) and on the main thread (with what the
// asynchrony itself costs). The server's /echo answer repeats the method,
// path, headers and body it got: both sides must get the same answer before timing.
//
// Usage: bench_account_http [--rounds N]
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <string>

#include <px/dispatch/Queue.h>
#include <px/dispatch/RunLoop.h>
#include <px/net/TrustStore.h>
#include <sandbox/Server.h>
#include <px/testing/TestSession.h>

#include "accountlib/Network/KIRUHTTPClient.h"
#include "accountlib/Network/KIRUHTTPService.h"

#include "BenchHarness.h"

namespace {

namespace qb = qxw::bench;

// A signed account call's fields, as the login service sends them.
px::Value parameters() {
    return px::Value(qxw::KIRUHTTPService::signedParameters(px::Dictionary{{"qxuss", "QXUSS-alice_sbx-2050001"},
                                                                           {"appid", "1"},
                                                                           {"tpl", "qxwalletsdk"},
                                                                           {"sdkversion", "6.15.10"},
                                                                           {"mobile", "13800001234"},
                                                                           {"username", "alice_sbx"},
                                                                           {"ts", "1767225600"}}));
}

std::string postWithLibrary(const std::shared_ptr<qxw::KIRUHTTPClient>& client, const px::String& url,
                            const px::Value& params) {
    std::string answer;
    bool done = false;
    client->postPath(
        url, params,
        [&](const px::Data& data) {
            answer = data.toStdString();
            done = true;
        },
        [&](const px::ErrorRef& error) {
            qb::fail("the account library's POST failed: " + (error ? error->localizedDescription().utf8() : ""));
        });
    qb::check(px::dispatch::RunLoop::runUntil([&] { return done; }, 15), "the account library's POST timed out");
    return answer;
}

size_t collect(char* p, size_t size, size_t n, void* out) {
    static_cast<std::string*>(out)->append(p, size * n);
    return size * n;
}

struct Raw {
    std::string url, body, userAgent, ca;
    std::string post() const {
        CURL* easy = curl_easy_init();
        std::string answer;
        curl_slist* headers = curl_slist_append(nullptr, ("User-Agent: " + userAgent).c_str());
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        if (!ca.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, ca.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &answer);
        const CURLcode rc = curl_easy_perform(easy);
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        curl_slist_free_all(headers);
        curl_easy_cleanup(easy);
        qb::check(rc == CURLE_OK && status == 200,
                  std::string("plain libcurl's POST failed: ") + curl_easy_strerror(rc));
        return answer;
    }
};

void compareOver(sandbox::Scheme scheme, const char* name, int rounds, int batch) {
    sandbox::Options o;
    o.scheme = scheme;
    sandbox::Server server(o);
    qb::check(server.start(), "the sandbox server did not start");
    const px::String url = server.baseURL() + "/echo";
    auto client = qxw::KIRUHTTPClient::create();
    const px::Value params = parameters();
    Raw raw{url.utf8(), qxw::KIRUHTTPClient::stringEncodedWith(params).utf8(), client->userAgent().utf8(),
            scheme == sandbox::Scheme::Https ? sandbox::Server::caCertificatePath().utf8() : std::string()};
    qb::checkSame(std::string("the echoed account POST over ") + name, postWithLibrary(client, url, params),
                  raw.post());
    const std::string what = std::string("account library POST over ") + name + ", KIRUHTTPClient / plain libcurl";
    {
        qb::print(qb::compare(
                      what + " on a worker, answer on the main queue", rounds, batch,
                      [&] { benchmark::DoNotOptimize(postWithLibrary(client, url, params)); },
                      [&] {
                          std::string answer;
                          bool done = false;
                          px::dispatch::Queue::global()->async([&] {
                              std::string a = raw.post();
                              px::dispatch::Queue::main()->async([&, a = std::move(a)]() mutable {
                                  answer = std::move(a);
                                  done = true;
                              });
                          });
                          qb::check(px::dispatch::RunLoop::runUntil([&] { return done; }, 15),
                                    "plain libcurl on a worker timed out");
                          benchmark::DoNotOptimize(answer);
                      }),
                  "ms");
    }
    qb::print(qb::compare(
                  what + " on the main thread", rounds, batch,
                  [&] { benchmark::DoNotOptimize(postWithLibrary(client, url, params)); },
                  [&] { benchmark::DoNotOptimize(raw.post()); }),
              "ms");
    server.stop();
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = qb::roundsFromArgs(argc, argv, 41);
    qb::useResources();
    curl_global_init(CURL_GLOBAL_DEFAULT);
    px::testing::TestSession::Options options;
    options.mockClock = false;
    px::testing::TestSession session(options);
    px::net::TrustStore::shared()->addCertificateAuthorityFile(sandbox::Server::caCertificatePath());
    compareOver(sandbox::Scheme::Https, "HTTPS", rounds, 10);
    compareOver(sandbox::Scheme::Http, "HTTP", rounds, 40);
    curl_global_cleanup();
    return 0;
}
