#include <sandbox/PayRoutes.h>
#include <sandbox/RealNameRoutes.h>
#include <sandbox/ResultRoutes.h>

#include <cstdlib>
#include <limits>

#include <px/base/Json.h>

#include <sandbox/CardRoutes.h>
#include <sandbox/CashDeskRoutes.h>
#include <sandbox/CompositeRoutes.h>
#include <sandbox/Digests.h>
#include <sandbox/FingerprintRoutes.h>
#include <sandbox/PasswordRoutes.h>
#include <sandbox/RouteSupport.h>
#include <sandbox/WebCashierRoutes.h>

using namespace px;

namespace sandbox {

namespace {

// A refusal whose details of the failure ride next to the content, as "errContent".
Reply refusalWithDetails(const char* ret, const String& msg, const Dictionary& errContent) {
    return Reply::json(Dictionary{{"ret", ret}, {"msg", msg}, {"content", Dictionary()}, {"errContent", errContent}});
}

// Whether the form's salted pay-password digest (in `field`, salted with its "seed") is the test
// password's.
bool paysWithTestPassword(const WalletCall& c, const char* field) {
    String seed = c.decrypted("seed"), password = c.decrypted(field);
    return !seed.isEmpty() && password.utf8() == saltedPasswordDigest(PayRoutes::kPaymentPassword, seed.utf8());
}

// A card form's new password (bind, repair): absent is fine (nil state change, true); present, its
// unsalted digest and salted confirmation must agree. False for a mismatch.
bool takeNewPassword(const WalletCall& c, PasswordState& passwords, const char* digestField, const char* confirmField) {
    if (c.request.param(digestField).isNil()) return true;
    String digest = PasswordRoutes::newPassword(c, digestField, confirmField);
    if (digest.isNil()) return false;
    passwords.set(digest);
    return true;
}

}  // namespace

String PayRoutes::resultQueryKey() { return portalBundleSettings("payment.plist")["resultQueryKey"].string(); }

std::shared_ptr<PayRoutes> PayRoutes::install(Server& server, std::shared_ptr<PaymentRoutes> payment) {
    if (!payment) return nullptr;
    std::shared_ptr<PayRoutes> routes(new PayRoutes());
    routes->payment_ = payment;
    std::weak_ptr<PaymentRoutes> weak = payment;
    auto passwords = PasswordRoutes::install(server, payment);
    addWalletRoute(server, weak, "POST", "/_u/wireless/card_check",
                   [](const WalletCall& c) { return CardRoutes::cardCheckAnswer(c); });
    addWalletRoute(server, weak, "POST", "/_u/wireless/send_sms", [](const WalletCall& c) {
        if (c.decrypted("card_no").isEmpty() || c.decrypted("phone_number").isEmpty())
            return walletAnswer("5003", "短信发送失败");
        return walletAnswer("0", "ok",
                            Dictionary{{"sms_length", 6}, {"sms_type", "2"}, {"send_sms_phone", "138****0000"}});
    });
    addWalletRoute(server, weak, "POST", "/_u/wireless/card_bind", [passwords](const WalletCall& c) {
        if (c.decrypted("card_no").isEmpty() || c.request.param("vcode") != String(kSmsCode))
            return walletAnswer("5004", "验证码错误");
        if (!takeNewPassword(c, *passwords, "mobile_pass", "mobile_pass_confirm"))
            return walletAnswer("65211", "两次输入的密码不一致");
        return walletAnswer("0", "ok", Dictionary{{"notify", "绑卡成功"}, {"activity_desc", "绑卡礼包已发放"}});
    });
    addWalletRoute(server, weak, "POST", "/_u/cashdesk/wireless_pay", [passwords](const WalletCall& c) {
        const Request& r = c.request;
        if (auto switched = CashDeskRoutes::switchedPayAnswer(c)) return *switched;
        if (r.param("message_vcode") == String("000000"))
            return refusalWithDetails("65301", "请使用短信验证码支付", Dictionary{{"use_vcode_to_pay", "1"}});
        if (!r.param("use_vcode_to_pay").isNil() && r.param("message_vcode") == String(kSmsCode))
            return walletAnswer("0", "ok", Dictionary{{"order_no", "sandbox-order"}, {"bank_no", "sandbox-bank"}});
        if (!r.param("confirm_mobilepwd").isNil()) {
            // A pay that sets the first password: its SMS code, then the new password's digests.
            if (r.param("message_vcode") != String(kSmsCode)) return walletAnswer("5005", "验证码错误");
            if (!takeNewPassword(c, *passwords, "mobilepwd", "confirm_mobilepwd"))
                return walletAnswer("65211", "两次输入的密码不一致");
        } else if (auto token = FingerprintRoutes::checkTokenPay(c); token != FingerprintRoutes::TokenPay::None) {
            // A fingerprint pay: the token stands in for the password.
            if (token == FingerprintRoutes::TokenPay::Invalid)
                return walletAnswer("65312", "指纹信息已失效，请使用密码支付");
            if (token == FingerprintRoutes::TokenPay::WrongCode)
                return walletAnswer("65313", "指纹支付失败，请使用密码支付");
        } else if (!passwords->matches(c.decrypted("mobilepwd"), c.decrypted("seed"))) {
            return walletAnswer("65209", "支付密码错误");
        }
        Dictionary paid{{"order_no", r.param("order_no").isNil() ? String("sandbox-order") : r.param("order_no")},
                        {"bank_no", "sandbox-bank"},
                        {"paytype_info", Array{Array{"银行卡", "1000"}}},
                        {"total_amount", "1000"}};
        resultPageExtras(r, r.param("order_no"), paid);
        return walletAnswer("0", "ok", paid);
    });
    addWalletRoute(server, weak, "POST", "/_u/cashdesk/calc_mkt_pay", [](const WalletCall& c) {
        if (auto composite = CompositeRoutes::calculation(c)) return *composite;
        const Request& r = c.request;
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
                back.addObject(Dictionary{
                    {"id", e["id"]}, {"selectable", 1}, {"selected", e["selected"]}, {"discount_amount", "100"}});
            }
            content.set(list, back);
        }
        if (!r.param("easypay_channel").isEmpty()) {
            content.set("attended_bank_activity_list_id", String("channel-") + r.param("easypay_channel"));
            content.set("channel_activity_desc", String("银行立减"));
        }
        return walletAnswer("0", "ok", content);
    });
    addWalletRoute(server, weak, "POST", "/_u/wireless/verify_sms", [](const WalletCall& c) {
        if (c.request.param("vcode") != String(kSmsCode) || c.decrypted("phone_number").isEmpty())
            return walletAnswer("5005", "验证码错误");
        return walletAnswer("0", "ok");
    });
    installSettlementRoutes(server, routes);
    CardRoutes::install(server, payment, passwords);
    FingerprintRoutes::install(server, payment);
    routes->realName_ = RealNameRoutes::install(server, payment);
    routes->webCashier_ = WebCashierRoutes::install(server, payment);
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

void PayRoutes::installSettlementRoutes(Server& server, const std::shared_ptr<PayRoutes>& routes) {
    std::weak_ptr<PaymentRoutes> payment = routes->payment_;
    std::weak_ptr<PayRoutes> weak = routes;
    addWalletRoute(server, payment, "GET", "/mc/0/wireless_interface/0/", [weak](const WalletCall& c) {
        const Request& r = c.request;
        ResultQuery query{r.queryValue("order_no"), r.queryValue("name"), r.queryValue("bank_no"),
                          r.queryValue("service")};
        String key = resultQueryKey();
        std::string text =
            "order_no=" + query.orderNo.utf8() + "&name=" + query.name.utf8() + "&bank_no=" + query.bankNo.utf8();
        query.signatureValid = !key.isNil() && r.queryValue("sign").utf8() == upperMd5(text + "&key=" + key.utf8());
        auto self = weak.lock();
        const int earlier = self ? self->recordResultQuery(query) : 0;
        if (!query.signatureValid) return walletAnswer("3001", "签名错误");
        const std::string order = query.orderNo.utf8();
        int pendingQueries = 0;
        if (order.rfind("pending", 0) == 0) {
            pendingQueries = std::numeric_limits<int>::max();
        } else if (order.rfind("settle", 0) == 0) {
            pendingQueries = std::atoi(order.c_str() + 6);
        }
        if (earlier < pendingQueries) return walletAnswer("3002", "支付处理中");
        if (self && self->webCashier_ && self->webCashier_->awaitsPagePay(query.orderNo))
            return walletAnswer("3002", "支付处理中");
        Dictionary settled{{"pay_result", "1"}, {"score_tip", "积分+10"}, {"total_amount", "1000"}};
        resultPageExtras(r, query.orderNo, settled);
        return walletAnswer("0", "ok", settled);
    });
    addWalletRoute(server, payment, "POST", "/_u/o2o/b2c/pay", [](const WalletCall& c) {
        const Request& r = c.request;
        if (r.param("pay_code").isEmpty()) return walletAnswer("5006", "付款码无效");
        if (!paysWithTestPassword(c, "mobile_pwd")) return walletAnswer("65209", "支付密码错误");
        String order = r.param("order_no").isEmpty() ? String("sandbox-bsc") : r.param("order_no");
        return walletAnswer("0", "ok",
                            Dictionary{{"bank_no", "sandbox-bank"},
                                       {"bank_send_trans_no", order},
                                       {"score_tip", "积分+5"},
                                       {"paytype_desc", "银行卡"},
                                       {"pay_result", Dictionary{{"paytype_info", Array{Array{"银行卡", "1000"}}},
                                                                 {"total_amount", "1000"}}}});
    });
    addWalletRoute(server, payment, "POST", "/_u/wireless/balance/withdraw_application", [](const WalletCall& c) {
        if (c.decrypted("bank_card_num").isEmpty()) return walletAnswer("5008", "银行卡号无效");
        if (!paysWithTestPassword(c, "pay_password")) return walletAnswer("65209", "支付密码错误");
        const std::string amount = c.request.param("amount").utf8();
        const bool whole = !amount.empty() && amount.find_first_not_of("0123456789") == std::string::npos;
        if (!whole || amount.size() > 15 || std::stoll(amount) <= 0) return walletAnswer("5007", "提现金额无效");
        return walletAnswer("0", "ok",
                            Dictionary{{"estimated_msg", "预计2小时内到账"}, {"cash_amount", String(amount)}});
    });
}

}  // namespace sandbox
