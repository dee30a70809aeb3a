// JSON parsing into px::Value (nlohmann's SAX events straight into Values)
// against a plain nlohmann::json DOM parse of the same bytes.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include <px/base/Json.h>

namespace {

// A payment server answer of about 50 KB: the envelope, the user's state,
// a list of cards and coupons, as the wallet receives it.
std::string paymentAnswer() {
    std::string cards, coupons;
    for (int i = 0; i < 100; ++i) {
        if (i) cards += ",";
        cards += R"({"card_no":"62220201000)" + std::to_string(100000 + i) + R"(","bank_name":"中国工商银行","bank_code":"ICBC",)"
                 R"("card_type":)" + std::to_string(i % 2 + 1) + R"(,"is_default":)" + (i == 0 ? "true" : "false") +
                 R"(,"single_limit":5000000,"day_limit":20000000,"rate":0.0035,"mobile":"138****)" + std::to_string(1000 + i) +
                 R"(","icon_url":"https:\/\/static.example.com\/bank\/icbc@2x.png","status":"1","desc":"单笔限额5万元，单日限额20万元","support_quick":1,"channel":null})";
    }
    for (int i = 0; i < 80; ++i) {
        if (i) coupons += ",";
        coupons += R"({"id":")" + std::to_string(900000 + i) + R"(","title":"满100减)" + std::to_string(i % 20 + 1) +
                   R"(","amount":)" + std::to_string((i % 20 + 1) * 100) + R"(,"threshold":10000,"expire":"2027-01-31 23:59:59","selected":"0","scope":["wallet","bank"],"tags":{"new":true,"hot":false}})";
    }
    return R"({"ret":0,"msg":"成功","content":{"user":{"uid":"1234567890","display_name":"张三","has_pwd":true,)"
           R"("balance":123456,"credit":{"usable":true,"amount":500000}},"card_list":[)" + cards + R"(],"coupon_list":[)" + coupons +
           R"(],"order":{"order_no":"2026123100000001","sp_no":"1000001","total_amount":1234,"goods_name":"测试商品"},"server_time":1767139200.123}})";
}

const std::string& payload() {
    static const std::string p = paymentAnswer();
    return p;
}

void BM_ParseIntoValue(benchmark::State& state) {
    const px::Data data = px::Data::fromString(payload());
    for (auto _ : state) {
        px::Value v = px::JSONSerialization::JSONObjectWithData(data);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(payload().size()));
    state.counters["payload_bytes"] = double(payload().size());
}
BENCHMARK(BM_ParseIntoValue);

void BM_PlainNlohmannParse(benchmark::State& state) {
    const std::string& p = payload();
    for (auto _ : state) {
        nlohmann::json j = nlohmann::json::parse(p.begin(), p.end());
        benchmark::DoNotOptimize(j);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(payload().size()));
}
BENCHMARK(BM_PlainNlohmannParse);

void BM_ParseIntoMutableValue(benchmark::State& state) {
    const px::Data data = px::Data::fromString(payload());
    for (auto _ : state) {
        px::Value v = px::JSONSerialization::JSONObjectWithData(data, px::JSONSerialization::MutableContainers);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(payload().size()));
}
BENCHMARK(BM_ParseIntoMutableValue);

}  // namespace

BENCHMARK_MAIN();
