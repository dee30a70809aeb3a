// One signed account request built as the login service builds it: the device fingerprint `di`
// (31 fields, AES under a fresh IV, check digest), the signature over the sorted fields and the
// app key, the form body and the request object. Nothing is sent. Target: < 100 µs.
// Links: qxwallet, px_testing, Google Benchmark.
#include <benchmark/benchmark.h>

#include <px/net/URLRequest.h>
#include <px/testing/TestSession.h>

#include "accountlib/Device/KIRUDeviceInfoHelper.h"
#include "accountlib/Login/KIRULoginService.h"
#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Network/KIRUHTTPService.h"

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
    }
}
BENCHMARK(BM_AccountSignedRequestWithDeviceInfo)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
