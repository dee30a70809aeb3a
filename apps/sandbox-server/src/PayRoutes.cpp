/*
 * Registers the sandbox's pay, card, SMS, amount and settlement endpoints and answers them from
 * shared state: the ledger reached through the payment routes, the password state PasswordRoutes
 * hands out, and the result queries kept in PayRoutes. A pay passes an SMS-code, first-password,
 * fingerprint or password check and then reaches bookedPay, which books it in the ledger, records
 * it and answers with the booked figures. A later result query is recorded, has its signature
 * checked, and may be answered as pending several times before the order counts as settled. The
 * caller must keep the object install returns, because the result query holds it only weakly.
 */
#include <sandbox/PayRoutes.h>
#include <sandbox/RealNameRoutes.h>
#include <sandbox/ResultRoutes.h>

#include <algorithm>
#include <atomic>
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

// How a booked order was paid, as the pay answer and the result query list it: [[name, cents]].
Array payTypeInfo(const Ledger::Order& order) {
    Array info;
    // Each part is listed only when it paid something: 300 from the balance and 700 from a card
    // give [["余额","300"],["银行卡","700"]], and an order with neither gives an empty array.
    if (order.balancePaid > 0) info.addObject(Array{"余额", String(std::to_string(order.balancePaid))});
    if (order.cardPaid > 0)
        info.addObject(
            Array{order.method.hasSuffix("credit") ? "澄月付" : "银行卡", String(std::to_string(order.cardPaid))});
    return info;
}

// A refusal whose details of the failure ride next to the content, as "errContent".
Reply refusalWithDetails(const char* ret, const String& msg, const Dictionary& errContent) {
    // "content" is sent as an empty object even though the details sit elsewhere, so the envelope
    // keeps its usual keys.
    return Reply::json(Dictionary{{"ret", ret}, {"msg", msg}, {"content", Dictionary()}, {"errContent", errContent}});
}

// Whether the form's salted pay-password digest (in `field`, salted with its "seed") is the test
// password's.
bool paysWithTestPassword(const WalletCall& c, const char* field) {
    // The expected digest is rebuilt with the seed of the same form, so one password gives another
    // digest for another seed. A form without a seed is refused before any comparison.
    String seed = c.decrypted("seed"), password = c.decrypted(field);
    return !seed.isEmpty() && password.utf8() == saltedPasswordDigest(PayRoutes::kPaymentPassword, seed.utf8());
}

// A card form's new password (bind, repair): absent is fine (nil state change, true); present, its
// unsalted digest and salted confirmation must agree. False for a mismatch.
bool takeNewPassword(const WalletCall& c, PasswordState& passwords, const char* digestField, const char* confirmField) {
    // Presence is judged by nil alone: a field that was sent but is empty counts as a new password
    // and goes through the check below.
    if (c.request.param(digestField).isNil()) return true;
    String digest = PasswordRoutes::newPassword(c, digestField, confirmField);
    // The stored password is replaced only after the pair agreed, so a mismatch leaves the current
    // one in force.
    if (digest.isNil()) return false;
    passwords.set(digest);
    return true;
}

// The ledger's refusals of a pay, as the real server answers them.
Reply ledgerRefusal(Ledger::Refusal why, const String& cardNo) {
    switch (why) {
    case Ledger::Refusal::Repeated:
        return walletAnswer("5139", "该订单已支付，请勿重复支付");
    case Ledger::Refusal::Balance:
        return refusalWithDetails("60500", "余额不足", Dictionary{{"need_other_pay_method", "0"}});
    case Ledger::Refusal::CardExpired:
        // pay.cardNo is the decrypted number from the form, so it is masked before it goes into
        // the answer.
        return refusalWithDetails("15500", "您的银行卡已过期，请更新卡信息",
                                  Dictionary{{"card_no", Ledger::masked(cardNo)}});
    case Ledger::Refusal::CardFrozen:
        return refusalWithDetails("70001", "该卡已冻结，请更换支付方式", Dictionary{{"need_other_pay_method", "1"}});
    case Ledger::Refusal::CardLimit:
        return refusalWithDetails("70001", "超出该卡支付限额，请更换支付方式",
                                  Dictionary{{"need_other_pay_method", "1"}});
    // bookedPay, the only caller, comes here with a real refusal; None is listed to keep the
    // switch complete.
    case Ledger::Refusal::None:
        break;
    }
    return walletAnswer("0", "ok");
}

// A pay whose codes checked out: booked in the ledger (the order's total, from the balance and
// the card as the form splits it), recorded, and answered with the order's figures.
Reply bookedPay(const WalletCall& c) {
    const Request& r = c.request;
    // A pay that names no order is an order of its own.
    static std::atomic<long> unnamed{0};
    // The counter is atomic because pays may arrive on several threads at once; the first unnamed
    // pay becomes "sandbox-order-1", the next "sandbox-order-2".
    const String orderNo =
        r.param("order_no").isEmpty() ? String("sandbox-order-" + std::to_string(++unnamed)) : r.param("order_no");
    const String payType = r.param("pay_type");
    // Looked up before the pay is booked, so that a pay without a split can take its total from an
    // order the ledger already has.
    const auto known = c.payment.ledger().order(orderNo);
    long long balance = r.param("balance_pay_amount").longLongValue();
    long long card = r.param("pay_amount").longLongValue();
    // The default applies only when neither amount is positive. With a known total of 1000,
    // pay_type "1" gives balance 1000 and card 0, any other pay_type gives balance 0 and card
    // 1000.
    if (balance <= 0 && card <= 0) {
        // No split named: the order's total (or what the form says it is) by the pay's own method.
        const long long total = known ? known->total : r.param("total_amount").longLongValue();
        if (payType == String("1")) balance = total;
        else card = total;
    }
    Ledger::Payment pay;
    pay.orderNo = orderNo;
    pay.loginToken = c.common.loginToken;
    pay.merchant = r.param("sp_no");
    // One amount can be negative while the other is positive and skips the default above; clamping
    // turns it into 0 before the ledger sees it.
    pay.balance = std::max(balance, 0LL);
    pay.card = std::max(card, 0LL);
    pay.cardNo = c.decrypted("card_no");
    pay.credit = payType == String("credit_pay");
    Ledger::Order order;
    // The ledger fills `order` for a pay it accepts, so everything below reads the booked figures
    // and not the ones the form claimed.
    if (auto why = c.payment.ledger().pay(pay, &order); why != Ledger::Refusal::None)
        return ledgerRefusal(why, pay.cardNo);
    // Binding comes after the ledger accepted the pay, so a refused pay adds no card.
    if (r.param("need_bind_card") == String("1") && !order.card.isEmpty()) {
        // A new card that pays is bound with it.
        c.payment.ledger().addCard(c.common.loginToken, order.card);
        recordCall(c, "bind", "card", order.card, String(), orderNo, order.merchant);
    }
    // The recorded amount is the sum of both parts: 300 from the balance and 700 from the card are
    // recorded as "1000".
    recordCall(c, "pay", order.method, order.card, String(std::to_string(order.balancePaid + order.cardPaid)), orderNo,
               order.merchant);

    Dictionary paid{{"order_no", orderNo},
                    {"bank_no", "sandbox-bank"},
                    {"paytype_info", payTypeInfo(order)},
                    {"total_amount", String(std::to_string(order.total))}};
    resultPageExtras(r, orderNo, paid);
    return walletAnswer("0", "ok", paid);
}

}  // namespace

// Read from the bundle on each call, not cached; the result query treats a nil key as a failed
// signature.
String PayRoutes::resultQueryKey() { return portalBundleSettings("payment.plist")["resultQueryKey"].string(); }

// Returns nullptr, with no route registered, when there are no payment routes. The password state
// is obtained first because the bind, pay and card handlers below all share that one object; a
// password set while binding is then the one the next pay is checked against.
std::shared_ptr<PayRoutes> PayRoutes::install(Server& server, std::shared_ptr<PaymentRoutes> payment) {
    if (!payment) return nullptr;
    // The constructor is private, which rules out std::make_shared here.
    std::shared_ptr<PayRoutes> routes(new PayRoutes());
    routes->payment_ = payment;
    // The server is given only a weak pointer; the strong one in payment_ keeps the payment routes
    // alive as long as the returned object.
    std::weak_ptr<PaymentRoutes> weak = payment;
    auto passwords = PasswordRoutes::install(server, payment);
    addWalletRoute(server, weak, "POST", "/_u/wireless/card_check",
                   [](const WalletCall& c) { return CardRoutes::cardCheckAnswer(c); });
    // Nothing is sent: both encrypted fields must be present, and the answer announces six digits,
    // the length of kSmsCode, and a fixed masked phone number.
    addWalletRoute(server, weak, "POST", "/_u/wireless/send_sms", [](const WalletCall& c) {
        if (c.decrypted("card_no").isEmpty() || c.decrypted("phone_number").isEmpty())
            return walletAnswer("5003", "短信发送失败");
        return walletAnswer("0", "ok",
                            Dictionary{{"sms_length", 6}, {"sms_type", "2"}, {"send_sms_phone", "138****0000"}});
    });
    addWalletRoute(server, weak, "POST", "/_u/wireless/card_bind", [passwords](const WalletCall& c) {
        if (c.decrypted("card_no").isEmpty() || c.request.param("vcode") != String(kSmsCode))
            return walletAnswer("5004", "验证码错误");
        // The SMS code was tested before this, and the card is added after it, so a wrong code
        // changes no password and a password mismatch binds no card.
        if (!takeNewPassword(c, *passwords, "mobile_pass", "mobile_pass_confirm"))
            return walletAnswer("65211", "两次输入的密码不一致");
        // Masked once here, so the ledger and the call record both get the masked number.
        const String card = Ledger::masked(c.decrypted("card_no"));
        c.payment.ledger().addCard(c.common.loginToken, card);
        recordCall(c, "bind", "card", card, String(), c.request.param("order_no"), c.request.param("sp_no"));
        if (!c.request.param("mobile_pass").isNil()) recordCall(c, "password", "set");
        return walletAnswer("0", "ok", Dictionary{{"notify", "绑卡成功"}, {"activity_desc", "绑卡礼包已发放"}});
    });
    addWalletRoute(server, weak, "POST", "/_u/cashdesk/wireless_pay", [passwords](const WalletCall& c) {
        const Request& r = c.request;
        // When this gives an answer it is final, and none of the checks below run.
        if (auto switched = CashDeskRoutes::switchedPayAnswer(c)) return *switched;
        // Must stay ahead of the next check: "000000" is not the test code either and would
        // otherwise be answered 5005.
        if (r.param("message_vcode") == String("000000"))
            return refusalWithDetails("65301", "请使用短信验证码支付", Dictionary{{"use_vcode_to_pay", "1"}});
        // A code that came with the pay is the test code, whatever else the pay carries.
        if (!r.param("message_vcode").isEmpty() && r.param("message_vcode") != String(kSmsCode))
            return walletAnswer("5005", "验证码错误");
        // "use_vcode_to_pay" counts by its presence, whatever its value. With the test code it
        // replaces the password; without a code the pay goes on to the checks below.
        if (!r.param("use_vcode_to_pay").isNil() && r.param("message_vcode") == String(kSmsCode)) return bookedPay(c);
        // An empty "message_vcode" gets past the general code check above, so this branch, which
        // must have a code, compares it again.
        if (!r.param("confirm_mobilepwd").isNil()) {
            // A pay that sets the first password: its SMS code, then the new password's digests.
            if (r.param("message_vcode") != String(kSmsCode)) return walletAnswer("5005", "验证码错误");
            if (!takeNewPassword(c, *passwords, "mobilepwd", "confirm_mobilepwd"))
                return walletAnswer("65211", "两次输入的密码不一致");
            recordCall(c, "password", "set");
        } else if (auto token = FingerprintRoutes::checkTokenPay(c); token != FingerprintRoutes::TokenPay::None) {
            // A fingerprint pay: the token stands in for the password.
            if (token == FingerprintRoutes::TokenPay::Invalid)
                return walletAnswer("65312", "指纹信息已失效，请使用密码支付");
            // Any other token result falls through to the booking without a password check.
            if (token == FingerprintRoutes::TokenPay::WrongCode)
                return walletAnswer("65313", "指纹支付失败，请使用密码支付");
        } else if (!passwords->matches(c.decrypted("mobilepwd"), c.decrypted("seed"))) {
            return walletAnswer("100015", "支付密码错误");
        }
        return bookedPay(c);
    });
    addWalletRoute(server, weak, "POST", "/_u/cashdesk/calc_mkt_pay", [](const WalletCall& c) {
        // A composite calculation, when there is one, replaces the simple split below.
        if (auto composite = CompositeRoutes::calculation(c)) return *composite;
        const Request& r = c.request;
        long long total = r.param("total_amount").longLongValue();
        long long balance = r.param("balance_amount").longLongValue();
        // The balance pays first and the card takes the rest: total 1000 with balance 300 gives
        // card 700. With balance 1500 the card pays 0 and balance_amount, computed as total minus
        // card, is held to 1000.
        long long card = total > balance ? total - balance : 0;
        Dictionary content{{"easypay_amount", String(std::to_string(card))},
                           {"balance_amount", String(std::to_string(total - card))},
                           {"amount_before_channel", String(std::to_string(card))}};
        // The chosen activities and coupons come back usable, as they were chosen.
        for (const char* list : {"activity_list", "coupon_list"}) {
            // Each list arrives as JSON text in a form field; one that is not an array is left out
            // of the answer.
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
    // Reads routes->payment_, so it has to follow the assignment above. Its handler looks at
    // webCashier_ only when a request comes in, which is why that may be filled in later.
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

// Returns how many queries came earlier for the order: 0 for the first, 1 for the second. The list
// and the count change under one lock, so simultaneous queries for one order get different
// numbers.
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
        // The signed text has a fixed order, for example "order_no=A1&name=n&bank_no=b&key=..."
        // for order A1. A nil key makes the signature invalid instead of signing with nothing.
        query.signatureValid = !key.isNil() && r.queryValue("sign").utf8() == upperMd5(text + "&key=" + key.utf8());
        auto self = weak.lock();
        // Recorded before the signature is answered, so a query with a wrong signature is listed
        // too and counts as an earlier one.
        const int earlier = self ? self->recordResultQuery(query) : 0;
        if (!query.signatureValid) return walletAnswer("3001", "签名错误");
        const std::string order = query.orderNo.utf8();
        int pendingQueries = 0;
        // The order number's prefix chooses the behaviour: "pending..." stays pending on every
        // realistic count.
        if (order.rfind("pending", 0) == 0) {
            pendingQueries = std::numeric_limits<int>::max();
        } else if (order.rfind("settle", 0) == 0) {
            // The number after the six letters of "settle" says how many queries stay pending:
            // "settle2" gives 3002 for earlier = 0 and 1, and the third query settles. Without
            // digits atoi gives 0 and the first query settles.
            pendingQueries = std::atoi(order.c_str() + 6);
        }
        if (earlier < pendingQueries) return walletAnswer("3002", "支付处理中");
        // Independent of the count: the order stays pending while the web cashier still waits for
        // its page to be paid.
        if (self && self->webCashier_ && self->webCashier_->awaitsPagePay(query.orderNo))
            return walletAnswer("3002", "支付处理中");
        Dictionary settled{{"pay_result", "1"}, {"score_tip", "积分+10"}};
        // Total and pay types are added only for an order the ledger holds as paid, and come from
        // its booking.
        if (auto order = c.payment.ledger().order(query.orderNo); order && order->paid) {
            settled.set("total_amount", String(std::to_string(order->total)));
            settled.set("paytype_info", payTypeInfo(*order));
        }
        resultPageExtras(r, query.orderNo, settled);
        return walletAnswer("0", "ok", settled);
    });
    addWalletRoute(server, payment, "POST", "/_u/o2o/b2c/pay", [](const WalletCall& c) {
        const Request& r = c.request;
        // The answer's figures are fixed at 1000 and nothing is booked in the ledger; only the
        // transaction number follows the form.
        if (r.param("pay_code").isEmpty()) return walletAnswer("5006", "付款码无效");
        if (!paysWithTestPassword(c, "mobile_pwd")) return walletAnswer("100015", "支付密码错误");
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
        if (!paysWithTestPassword(c, "pay_password")) return walletAnswer("100015", "支付密码错误");
        const std::string amount = c.request.param("amount").utf8();
        // Only digits pass, so "12.5", "-3" and " 7" are all refused.
        const bool whole = !amount.empty() && amount.find_first_not_of("0123456789") == std::string::npos;
        // The order matters: std::stoll throws on text that is no number or is out of range, and
        // at this point it sees only one to 15 digits, which fit a long long. An amount of "0" or
        // "000" is refused by the last test.
        if (!whole || amount.size() > 15 || std::stoll(amount) <= 0) return walletAnswer("5007", "提现金额无效");
        return walletAnswer("0", "ok",
                            Dictionary{{"estimated_msg", "预计2小时内到账"}, {"cash_amount", String(amount)}});
    });
}

}  // namespace sandbox
