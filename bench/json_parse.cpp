// JSON parsing into px::Value (nlohmann's SAX events straight into Values) against a plain
// nlohmann::json DOM parse of the same bytes, for a 9.6 KB and a 49 KB payment answer. Before
// timing, the Value is turned into an nlohmann::json and must equal the plain parse.
//
// Usage: bench_json_parse [--rounds N]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include <px/base/Json.h>

#include "BenchHarness.h"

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

// The parsed Value as an nlohmann::json, to compare with the plain parse.
nlohmann::json toJson(const px::Value& v) {
    switch (v.kind()) {
    case px::Value::Kind::Null:
        return nullptr;
    case px::Value::Kind::Bool:
        return v.boolValue();
    case px::Value::Kind::Int:
        return v.integerValue();
    case px::Value::Kind::Double:
        return v.doubleValue();
    case px::Value::Kind::String:
        return v.string().utf8();
    default:
        break;
    }
    if (v.isArray()) {
        nlohmann::json a = nlohmann::json::array();
        for (const auto& e : v.array()) a.push_back(toJson(e));
        return a;
    }
    if (v.isDictionary()) {
        nlohmann::json o = nlohmann::json::object();
        for (const auto& [k, e] : v.dictionary()) o[k.utf8()] = toJson(e);
        return o;
    }
    qxw::bench::fail("the parsed answer holds a value JSON has no form for");
}

void compareParses(const std::string& text, int rounds, int batch) {
    namespace qb = qxw::bench;
    const px::Data data = px::Data::fromString(text);
    char what[96];
    std::snprintf(what, sizeof what, "JSON -> px::Value / nlohmann::json::parse, %.1f KB answer", text.size() / 1024.0);
    const px::Value ours = px::JSONSerialization::JSONObjectWithData(data);
    qb::check(ours.isDictionary(), std::string(what) + ": our parse gave no dictionary");
    const nlohmann::json raw = nlohmann::json::parse(text);
    qb::check(toJson(ours) == raw, std::string(what) + ": the two parses differ");
    qb::print(qb::compare(
        what, rounds, batch,
        [&] {
            px::Value v = px::JSONSerialization::JSONObjectWithData(data);
            benchmark::DoNotOptimize(v);
        },
        [&] {
            nlohmann::json j = nlohmann::json::parse(text.begin(), text.end());
            benchmark::DoNotOptimize(j);
        }));
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = qxw::bench::roundsFromArgs(argc, argv, 41);
    compareParses(paymentAnswer(19, 16), rounds, 200);
    compareParses(paymentAnswer(), rounds, 40);
    return 0;
}
