#include "PayRoutes.h"

#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include <openssl/evp.h>

namespace px::sandbox {

namespace {

std::string md5Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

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
    using Handler = std::function<Reply(const Request&, const std::function<String(const String&)>&)>;
    auto add = [&server, weak](const char* method, const char* path, Handler handler) {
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
    add("GET", "/mc/0/wireless_interface/0/", [](const Request& r, const auto&) {
        String key = resultQueryKey();
        std::string text = "order_no=" + r.queryValue("order_no").utf8() + "&name=" + r.queryValue("name").utf8() +
                           "&bank_no=" + r.queryValue("bank_no").utf8();
        if (key.isNil() || r.queryValue("sign").utf8() != upper(md5Hex(text + "&key=" + key.utf8())))
            return answer("3001", "签名错误");
        return answer("0", "ok", {{"pay_result", "1"}, {"score_tip", "积分+10"}, {"total_amount", "1000"}});
    });
    add("POST", "/_u/cashdesk/calc_mkt_pay", [](const Request& r, const auto&) {
        long long total = r.param("total_amount").longLongValue();
        long long balance = r.param("balance_amount").longLongValue();
        long long card = total > balance ? total - balance : 0;
        return answer("0", "ok", {{"easypay_amount", String(std::to_string(card))},
                                  {"balance_amount", String(std::to_string(total - card))},
                                  {"amount_before_channel", String(std::to_string(card))}});
    });
    add("POST", "/_u/wireless/verify_sms", [](const Request& r, const auto& dec) {
        if (r.param("vcode") != String(kSmsCode) || dec(r.param("phone_number")).isEmpty())
            return answer("5005", "验证码错误");
        return answer("0", "ok");
    });
    return routes;
}

}  // namespace px::sandbox
