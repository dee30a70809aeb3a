// JSON parsing into px::Value (nlohmann's SAX events straight into Values)
// against a plain nlohmann::json DOM parse of the same bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <px/base/Json.h>

namespace {

// A payment server answer of about 50 KB: the envelope, the user's state,
// a list of cards and coupons, as the wallet receives it.
std::string paymentAnswer(int cardCount = 100, int couponCount = 80) {
    std::string cards, coupons;
    for (int i = 0; i < cardCount; ++i) {
        if (i) cards += ",";
        cards +=
            R"({"card_no":"62220201000)" + std::to_string(100000 + i) +
            R"(","bank_name":"中国工商银行","bank_code":"ICBC",)"
            R"("card_type":)" +
            std::to_string(i % 2 + 1) + R"(,"is_default":)" + (i == 0 ? "true" : "false") +
            R"(,"single_limit":5000000,"day_limit":20000000,"rate":0.0035,"mobile":"138****)" +
            std::to_string(1000 + i) +
            R"(","icon_url":"https:\/\/static.example.com\/bank\/icbc@2x.png","status":"1","desc":"单笔限额5万元，单日限额20万元","support_quick":1,"channel":null})";
    }
    for (int i = 0; i < couponCount; ++i) {
        if (i) coupons += ",";
        coupons +=
            R"({"id":")" + std::to_string(900000 + i) + R"(","title":"满100减)" + std::to_string(i % 20 + 1) +
            R"(","amount":)" + std::to_string((i % 20 + 1) * 100) +
            R"(,"threshold":10000,"expire":"2027-01-31 23:59:59","selected":"0","scope":["wallet","bank"],"tags":{"new":true,"hot":false}})";
    }
    return R"({"ret":0,"msg":"成功","content":{"user":{"uid":"1234567890","display_name":"张三","has_pwd":true,)"
           R"("balance":123456,"credit":{"usable":true,"amount":500000}},"card_list":[)" +
           cards + R"(],"coupon_list":[)" + coupons +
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

// Interleaved pairs: per round a batch of ours, then a batch of the plain parse; the median of
// the per-round ratios.
double medianRatio(const std::string& text, int rounds, int batch) {
    using clock = std::chrono::steady_clock;
    const px::Data data = px::Data::fromString(text);
    std::vector<double> ratios;
    for (int r = 0; r < rounds; ++r) {
        auto t0 = clock::now();
        for (int i = 0; i < batch; ++i) {
            px::Value v = px::JSONSerialization::JSONObjectWithData(data);
            benchmark::DoNotOptimize(v);
        }
        auto t1 = clock::now();
        for (int i = 0; i < batch; ++i) {
            nlohmann::json j = nlohmann::json::parse(text.begin(), text.end());
            benchmark::DoNotOptimize(j);
        }
        auto t2 = clock::now();
        ratios.push_back(std::chrono::duration<double>(t1 - t0).count() /
                         std::chrono::duration<double>(t2 - t1).count());
    }
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const std::string small = paymentAnswer(19, 16), large = payload();
    std::printf("ratio JSON -> px::Value / nlohmann::json::parse, %.1f KB answer: %.3f\n", small.size() / 1024.0,
                medianRatio(small, 41, 200));
    std::printf("ratio JSON -> px::Value / nlohmann::json::parse, %.1f KB answer: %.3f\n", large.size() / 1024.0,
                medianRatio(large, 41, 40));
    return 0;
}
