#include "PayRoutes.h"

#include "Digests.h"

#include "CardRoutes.h"
#include "FingerprintRoutes.h"
#include "PasswordRoutes.h"
#include <fstream>
#include <cstdlib>
#include <functional>
#include <limits>
#include <regex>
#include <sstream>


#include <px/base/Json.h>

namespace px::sandbox {

namespace {

std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 32);
    return s;
}

std::string salted(const std::string& password, const std::string& seed) {
    return upper(md5Hex(upper(md5Hex(upper(md5Hex(password)))) + seed));
}

Reply answer(const char* ret, const String& msg, Dictionary content = {}, Dictionary extra = {}) {
    Dictionary envelope{{"ret", ret}, {"msg", msg}, {"content", content}};
    for (const auto& [k, v] : extra) envelope.set(k, v);
    return Reply::json(envelope);
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

String PayRoutes::resultQueryKey() {
    std::ifstream in(std::string(PX_SANDBOX_RESOURCES_DIR) + "/TulvanWallet_Portal.bundle/payment.plist");
    std::stringstream text;
    text << in.rdbuf();
    std::smatch m;
    std::string s = text.str();
    if (!std::regex_search(s, m, std::regex("<key>resultQueryKey</key>\\s*<string>([a-z]+)</string>"))) return String();
    return String(m[1].str());
}

std::shared_ptr<PayRoutes> PayRoutes::install(Server& server, std::shared_ptr<PaymentRoutes> payment) {
    if (!payment) return nullptr;
    std::shared_ptr<PayRoutes> routes(new PayRoutes());
    routes->payment_ = payment;
    std::weak_ptr<PaymentRoutes> weak = payment;
    Adder add = [&server, weak](const char* method, const char* path, Handler handler) {
        server.route(method, path, [weak, handler](const Request& r) {
            auto p = weak.lock();
            if (!p) return Reply::envelope(-1, "payment routes gone", {}, 503);
            CommonParameters common = p->check(r);
            // The pay and bind forms carry their own empty "imei", which the client keeps.
            bool ownEmptyImei = r.param("imei").isEmpty() && !r.param("imei").isNil();
            std::size_t problems = 0;
            for (const String& problem : common.problems)
                if (!(ownEmptyImei && problem.hasPrefix("imei"))) ++problems;
            if (problems > 0 || common.sessionKey.isEmpty()) return answer("40001", "bad common parameters");
            String key = common.sessionKey;
            auto dec = [key](const String& field) {
                return field.isNil() ? String() : WalletCrypto::decrypt(field, key);
            };
            return handler(r, dec);
        });
    };
    add("POST", "/_u/wireless/card_check", [](const Request& r, const auto& dec) {
        String card = dec(r.param("card_no"));
        if (card.isNil()) return answer("5002", "卡号无效");
        if (endsWith(card.utf8(), "0000"))
            return answer("5001", "卡片校验失败", {},
                          {{"errContent", Dictionary{{"order_amount", "1000"},
                                                     {"mkt_solution", Dictionary{{"easypay_amount", "900"},
                                                                                 {"activity_list", Array{Dictionary{{"id", "act1"}, {"selected", 1}}}}}}}}});
        return answer("0", "ok", {{"send_sms_by_vrp", true}, {"sms_length", 6}, {"sms_type", "1"}});
    });
    add("POST", "/_u/wireless/send_sms", [](const Request& r, const auto& dec) {
        if (dec(r.param("card_no")).isEmpty() || dec(r.param("phone_number")).isEmpty())
            return answer("5003", "短信发送失败");
        return answer("0", "ok", {{"sms_length", 6}, {"sms_type", "2"}, {"send_sms_phone", "138****0000"}});
    });
    add("POST", "/_u/wireless/card_bind", [](const Request& r, const auto& dec) {
        if (dec(r.param("card_no")).isEmpty() || r.param("vcode") != String(kSmsCode)) return answer("5004", "验证码错误");
        return answer("0", "ok", {{"notify", "绑卡成功"}});
    });
    add("POST", "/_u/cashdesk/wireless_pay", [](const Request& r, const auto& dec) {
        if (r.param("message_vcode") == String("000000"))
            return answer("65301", "请使用短信验证码支付", {}, {{"errContent", Dictionary{{"use_vcode_to_pay", "1"}}}});
        String seed = dec(r.param("seed")), password = dec(r.param("mobilepwd"));
        if (!r.param("use_vcode_to_pay").isNil() && r.param("message_vcode") == String(kSmsCode))
            return answer("0", "ok", {{"order_no", "sandbox-order"}, {"bank_no", "sandbox-bank"}});
        if (seed.isEmpty() || password.utf8() != salted(kPaymentPassword, seed.utf8()))
            return answer("65209", "支付密码错误");
        return answer("0", "ok", {{"order_no", r.param("order_no").isNil() ? String("sandbox-order") : r.param("order_no")},
                                  {"bank_no", "sandbox-bank"}, {"paytype_info", Array{Array{"银行卡", "1000"}}},
                                  {"total_amount", "1000"}});
    });
    add("POST", "/_u/cashdesk/calc_mkt_pay", [](const Request& r, const auto&) {
        long long total = r.param("total_amount").longLongValue();
        long long balance = r.param("balance_amount").longLongValue();
        long long card = total > balance ? total - balance : 0;
        Dictionary content{{"easypay_amount", String(std::to_string(card))},
                           {"balance_amount", String(std::to_string(total - card))},
                           {"amount_before_channel", String(std::to_string(card))}};
        // The chosen activities and coupons come back usable, as they were chosen.
        for (const char* list : {"activity_list", "coupon_list"}) {
            Value sent = JSONSerialization::JSONObjectWithString(r.param(list));
            if (!sent.isArray()) continue;
            Array back, items = sent.array();
            for (std::size_t i = 0; i < items.count(); ++i) {
                const Value& e = items[i];
                back.addObject(Dictionary{{"id", e["id"]}, {"selectable", 1}, {"selected", e["selected"]},
                                          {"discount_amount", "100"}});
            }
            content.set(list, back);
        }
        if (!r.param("easypay_channel").isEmpty()) {
            content.set("attended_bank_activity_list_id", String("channel-") + r.param("easypay_channel"));
            content.set("channel_activity_desc", String("银行立减"));
        }
        return answer("0", "ok", content);
    });
    add("POST", "/_u/wireless/verify_sms", [](const Request& r, const auto& dec) {
        if (r.param("vcode") != String(kSmsCode) || dec(r.param("phone_number")).isEmpty())
            return answer("5005", "验证码错误");
        return answer("0", "ok");
    });
    installSettlementRoutes(routes, add);
    CardRoutes::install(server, payment);
    PasswordRoutes::install(server, payment);
    FingerprintRoutes::install(server, payment);
    return routes;
}

std::vector<PayRoutes::ResultQuery> PayRoutes::resultQueries() const {
    std::lock_guard<std::mutex> g(mutex_);
    return queries_;
}

int PayRoutes::recordResultQuery(const ResultQuery& query) {
    std::lock_guard<std::mutex> g(mutex_);
    queries_.push_back(query);
    return queriesPerOrder_[query.orderNo.utf8()]++;
}

void PayRoutes::installSettlementRoutes(const std::shared_ptr<PayRoutes>& routes, const Adder& add) {
    std::weak_ptr<PayRoutes> weak = routes;
    add("GET", "/mc/0/wireless_interface/0/", [weak](const Request& r, const Decrypt&) {
        ResultQuery query{r.queryValue("order_no"), r.queryValue("name"), r.queryValue("bank_no"),
                          r.queryValue("service")};
        String key = resultQueryKey();
        std::string text = "order_no=" + query.orderNo.utf8() + "&name=" + query.name.utf8() +
                           "&bank_no=" + query.bankNo.utf8();
        query.signatureValid = !key.isNil() && r.queryValue("sign").utf8() == upper(md5Hex(text + "&key=" + key.utf8()));
        auto self = weak.lock();
        const int earlier = self ? self->recordResultQuery(query) : 0;
        if (!query.signatureValid) return answer("3001", "签名错误");
        const std::string order = query.orderNo.utf8();
        int pendingQueries = 0;
        if (order.rfind("pending", 0) == 0) {
            pendingQueries = std::numeric_limits<int>::max();
        } else if (order.rfind("settle", 0) == 0) {
            pendingQueries = std::atoi(order.c_str() + 6);
        }
        if (earlier < pendingQueries) return answer("3002", "支付处理中");
        return answer("0", "ok", {{"pay_result", "1"}, {"score_tip", "积分+10"}, {"total_amount", "1000"}});
    });
    add("POST", "/_u/o2o/b2c/pay", [](const Request& r, const Decrypt& dec) {
        if (r.param("pay_code").isEmpty()) return answer("5006", "付款码无效");
        String seed = dec(r.param("seed")), password = dec(r.param("mobile_pwd"));
        if (seed.isEmpty() || password.utf8() != salted(kPaymentPassword, seed.utf8()))
            return answer("65209", "支付密码错误");
        String order = r.param("order_no").isEmpty() ? String("sandbox-bsc") : r.param("order_no");
        return answer("0", "ok", {{"bank_no", "sandbox-bank"}, {"bank_send_trans_no", order},
                                  {"score_tip", "积分+5"}, {"paytype_desc", "银行卡"},
                                  {"pay_result", Dictionary{{"paytype_info", Array{Array{"银行卡", "1000"}}},
                                                            {"total_amount", "1000"}}}});
    });
    add("POST", "/_u/wireless/balance/withdraw_application", [](const Request& r, const Decrypt& dec) {
        if (dec(r.param("bank_card_num")).isEmpty()) return answer("5008", "银行卡号无效");
        String seed = dec(r.param("seed")), password = dec(r.param("pay_password"));
        if (seed.isEmpty() || password.utf8() != salted(kPaymentPassword, seed.utf8()))
            return answer("65209", "支付密码错误");
        const std::string amount = r.param("amount").utf8();
        const bool whole = !amount.empty() && amount.find_first_not_of("0123456789") == std::string::npos;
        if (!whole || amount.size() > 15 || std::stoll(amount) <= 0) return answer("5007", "提现金额无效");
        return answer("0", "ok", {{"estimated_msg", "预计2小时内到账"}, {"cash_amount", String(amount)}});
    });
}

}  // namespace px::sandbox
