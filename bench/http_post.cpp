// One form POST on loopback (plain HTTP, sandbox server in-process): through the platform's
// HTTP client (request object, cookie storage, trust store, libcurl transport, response
// object) against plain libcurl with a fresh easy handle per request, as the client uses.
// Links: px_net, sandbox_server_lib, libcurl, Google Benchmark.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <string>

#include <px/net/HTTPClient.h>
#include <px/sandbox/Server.h>

namespace {

px::sandbox::Server& server() {
    static px::sandbox::Server* s = [] {
        px::sandbox::Options o;
        o.scheme = px::sandbox::Scheme::Http;
        auto* srv = new px::sandbox::Server(o);
        srv->start();
        return srv;
    }();
    return *s;
}

const std::string kBody =
    "order_no=20260101000001&total_amount=100&goods_name=%E5%95%86%E5%93%81&sign=abcdef0123456789";

void BM_HttpPost_Client(benchmark::State& state) {
    std::string url = server().baseURL().utf8() + "/echo";
    auto client = px::net::HTTPClient::create(
        {nullptr, px::net::TrustStore::create(), px::storage::CookieStorage::create(px::String()), nullptr});
    for (auto _ : state) {
        auto req = px::net::URLRequest::create(url);
        req->setHTTPMethod("POST");
        req->setValueForHTTPHeaderField("application/x-www-form-urlencoded; charset=utf-8", "Content-Type");
        req->setHTTPBody(px::Data::fromString(kBody));
        px::net::HTTPURLResponseRef response;
        px::ErrorRef error;
        px::Data data = client->sendSynchronousRequest(req, &response, &error);
        if (error || !response || response->statusCode() != 200) state.SkipWithError("request failed");
        benchmark::DoNotOptimize(data);
    }
}

size_t collect(char* p, size_t size, size_t n, void* out) {
    static_cast<std::string*>(out)->append(p, size * n);
    return size * n;
}

void BM_HttpPost_PlainCurl(benchmark::State& state) {
    std::string url = server().baseURL().utf8() + "/echo";
    curl_global_init(CURL_GLOBAL_DEFAULT);
    for (auto _ : state) {
        CURL* easy = curl_easy_init();
        std::string body;
        curl_slist* headers =
            curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded; charset=utf-8");
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(kBody.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, kBody.c_str());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
        CURLcode rc = curl_easy_perform(easy);
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        if (rc != CURLE_OK || status != 200) state.SkipWithError("request failed");
        curl_slist_free_all(headers);
        curl_easy_cleanup(easy);
        benchmark::DoNotOptimize(body);
    }
}

BENCHMARK(BM_HttpPost_Client)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HttpPost_PlainCurl)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
