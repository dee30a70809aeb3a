// One form POST on loopback (sandbox server in-process, plain HTTP, then HTTPS with a full TLS
// handshake per request on both sides): through the platform's HTTP client (request object,
// cookie storage, trust store, libcurl transport, response object) against plain libcurl with a
// fresh easy handle per request, as the client uses. The
// server's /echo answer repeats the method, headers and body it got: both sides must get the
// same answer before timing.
//
// Usage: bench_http_post [--rounds N]
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <string>

#include <px/net/HTTPClient.h>
#include <sandbox/Server.h>

#include "BenchHarness.h"

namespace {

namespace qb = qxw::bench;

const std::string kBody =
    "order_no=20260101000001&total_amount=100&goods_name=%E5%95%86%E5%93%81&sign=abcdef0123456789";
const char* const kContentType = "application/x-www-form-urlencoded; charset=utf-8";

size_t collect(char* p, size_t size, size_t n, void* out) {
    static_cast<std::string*>(out)->append(p, size * n);
    return size * n;
}

std::string postWithClient(const px::net::HTTPClientRef& client, const std::string& url) {
    auto req = px::net::URLRequest::create(url);
    req->setHTTPMethod("POST");
    req->setValueForHTTPHeaderField(kContentType, "Content-Type");
    req->setHTTPBody(px::Data::fromString(kBody));
    px::net::HTTPURLResponseRef response;
    px::ErrorRef error;
    px::Data data = client->sendSynchronousRequest(req, &response, &error);
    qb::check(!error && response && response->statusCode() == 200, "the platform client's POST failed");
    return data.toStdString();
}

std::string postWithCurl(const std::string& url, const std::string& ca) {
    CURL* easy = curl_easy_init();
    std::string body;
    curl_slist* headers = curl_slist_append(nullptr, (std::string("Content-Type: ") + kContentType).c_str());
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // The platform client offers every coding libcurl reads, as this does.
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    if (!ca.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, ca.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(kBody.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, kBody.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    CURLcode rc = curl_easy_perform(easy);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
    qb::check(rc == CURLE_OK && status == 200, "plain libcurl's POST failed");
    return body;
}

void compareOver(sandbox::Scheme scheme, const char* name, int rounds, int batch) {
    sandbox::Options o;
    o.scheme = scheme;
    sandbox::Server server(o);
    qb::check(server.start(), "the sandbox server did not start");
    const std::string url = server.baseURL().utf8() + "/echo";
    const bool tls = scheme == sandbox::Scheme::Https;
    const std::string ca = tls ? sandbox::Server::caCertificatePath().utf8() : std::string();
    auto trust = px::net::TrustStore::create();
    if (tls) trust->addCertificateAuthorityFile(sandbox::Server::caCertificatePath());
    px::net::HTTPClient::Configuration config;
    config.trustStore = trust;
    config.cookies = px::storage::CookieStorage::create(px::String());
    auto client = px::net::HTTPClient::create(config);
    qb::checkSame(std::string("the echoed POST over ") + name, postWithClient(client, url), postWithCurl(url, ca));
    qb::print(qb::compare(
                  std::string("one form POST over ") + name + ", platform HTTP client / plain libcurl", rounds, batch,
                  [&] { benchmark::DoNotOptimize(postWithClient(client, url)); },
                  [&] { benchmark::DoNotOptimize(postWithCurl(url, ca)); }),
              tls ? "ms" : "us");
    server.stop();
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = qb::roundsFromArgs(argc, argv, 41);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    compareOver(sandbox::Scheme::Http, "HTTP", rounds, 50);
    compareOver(sandbox::Scheme::Https, "HTTPS", rounds, 10);
    curl_global_cleanup();
    return 0;
}
