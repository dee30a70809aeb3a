// One signed account request built as the login service builds it: the device fingerprint `di`
// (31 fields, AES under a fresh IV, check digest), the signature over the sorted fields and the
// app key, the form body and the request object. Nothing is sent. Target: < 100 µs (absolute:
// there is no raw side); the body must carry the fingerprint and the signature.
// Links: qxwallet, px_testing, Google Benchmark.
#include <benchmark/benchmark.h>

#include <px/net/URLRequest.h>
#include <px/testing/TestSession.h>

#include "accountlib/Device/KIRUDeviceInfoHelper.h"
#include "accountlib/Login/KIRULoginService.h"
#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Network/KIRUHTTPService.h"

#include "BenchHarness.h"

namespace {

void BM_AccountSignedRequestWithDeviceInfo(benchmark::State& state) {
    px::testing::TestSession ts;
    auto m = qxw::KIRUMainManager::sharedManager();
    m->setAppid("1");
    m->setAppkey("sbx-kiru-appkey-2026");
    m->setTpl("qxwalletsdk");
    const px::String url = "https://passport.acct.sandbox.test/v2/kiru/center/getuinfo";
    for (auto _ : state) {
        px::Dictionary params{
            {"qxuss", "QXUSS-alice_sbx-2050001"},
            {"appid", "1"},
            {"tpl", "qxwalletsdk"},
            {"sdkversion", "6.15.10"},
            {"di", qxw::KIRUDeviceInfoHelper::deviceInfoStringWithInterface("/v2/kiru/center/getuinfo")}};
        const px::Dictionary signedParams = qxw::KIRUHTTPService::signedParameters(params);
        auto request = px::net::URLRequest::create(url);
        request->setHTTPMethod("POST");
        request->setHTTPBody(qxw::KIRULoginService::encodeDictionary(px::Value(signedParams)));
        benchmark::DoNotOptimize(request);
        if (state.iterations() == 0) {
            const std::string body = request->HTTPBody().toStdString();
            qxw::bench::check(body.find("sig=") != std::string::npos && body.find("di=") != std::string::npos &&
                                  signedParams["di"].string().length() > 0,
                              "the signed request lacks its fingerprint or signature");
        }
    }
}
BENCHMARK(BM_AccountSignedRequestWithDeviceInfo)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qxw::bench::useResources();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
