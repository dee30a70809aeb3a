#include <sandbox/CashDeskRoutes.h>

#include <map>

using namespace px;

namespace sandbox {

namespace {

std::mutex registryMutex;
// The switches by the payment routes of their server.
std::map<const PaymentRoutes*, std::weak_ptr<CashDeskRoutes>>& registry() {
    static std::map<const PaymentRoutes*, std::weak_ptr<CashDeskRoutes>> switches;
    return switches;
}

struct Refusal {
    const char* ret;
    const char* msg;
};

// The usual texts of the refusals.
constexpr Refusal kRefusals[] = {
    {"15500", "您的银行卡已过期，请更新卡信息"},
    {"100015", "支付密码错误，您还可以输入2次"},
    {"100018", "支付密码已锁定，请3小时后再试"},
    {"65312", "指纹信息已失效，请使用密码支付"},
    {"65313", "指纹支付失败，请使用密码支付"},
    {"60500", "余额暂不可用"},
    {"80320", "优惠已结束"},
    {"80321", "优惠名额已满"},
    {"80326", "优惠券已失效"},
    {"80327", "活动已变更"},
    {"5003", "登录已过期，请重新登录"},
    {"51000", "该笔交易存在风险，已被拒绝"},
    {"70001", "该卡暂不可用，请更换支付方式"},
};

Dictionary errContentFor(const String& ret) {
    if (ret == String("15500")) return Dictionary{{"card_no", "6217********6666"}};
    if (ret == String("100015")) return Dictionary{{"use_vcode_to_pay", "1"}};
    if (ret == String("70001")) return Dictionary{{"need_other_pay_method", "1"}};
    if (ret == String("80320") || ret == String("80321") || ret == String("80326") || ret == String("80327")) {
        return Dictionary{{"order_amount", "1000"},
                          {"mkt_solution", Dictionary{{"easypay_amount", "1000"}, {"balance_amount", "0"}}}};
    }
    return Dictionary();
}

}  // namespace

std::shared_ptr<CashDeskRoutes> CashDeskRoutes::install(Server&, const std::shared_ptr<PaymentRoutes>& payment) {
    auto routes = std::shared_ptr<CashDeskRoutes>(new CashDeskRoutes());
    std::lock_guard<std::mutex> g(registryMutex);
    registry()[payment.get()] = routes;
    return routes;
}

void CashDeskRoutes::failNextPayWith(const String& ret, const String& msg) {
    std::lock_guard<std::mutex> g(mutex_);
    ret_ = ret;
    msg_ = msg;
    if (msg_.isNil()) {
        for (const auto& r : kRefusals)
            if (ret == String(r.ret)) msg_ = r.msg;
    }
    if (msg_.isNil()) msg_ = String("支付失败");
}

void CashDeskRoutes::reset() {
    std::lock_guard<std::mutex> g(mutex_);
    ret_ = String();
    msg_ = String();
    checkRet_ = String();
    checkMsg_ = String();
}

long CashDeskRoutes::payCount() const {
    std::lock_guard<std::mutex> g(mutex_);
    return pays_;
}

std::optional<Reply> CashDeskRoutes::takeAnswer() {
    std::lock_guard<std::mutex> g(mutex_);
    ++pays_;
    if (ret_.isNil()) return std::nullopt;
    const String ret = ret_;
    const String msg = msg_;
    ret_ = String();
    msg_ = String();
    return Reply::json(
        Dictionary{{"ret", ret}, {"msg", msg}, {"content", Dictionary()}, {"errContent", errContentFor(ret)}});
}

std::shared_ptr<CashDeskRoutes> CashDeskRoutes::routesFor(const WalletCall& call) {
    std::lock_guard<std::mutex> g(registryMutex);
    auto it = registry().find(&call.payment);
    return it != registry().end() ? it->second.lock() : nullptr;
}

std::optional<Reply> CashDeskRoutes::switchedPayAnswer(const WalletCall& call) {
    auto routes = routesFor(call);
    return routes ? routes->takeAnswer() : std::nullopt;
}

void CashDeskRoutes::failNextPasswordCheckWith(const String& ret, const String& msg) {
    std::lock_guard<std::mutex> g(mutex_);
    checkRet_ = ret;
    checkMsg_ = msg;
    if (checkMsg_.isNil()) {
        for (const auto& r : kRefusals)
            if (ret == String(r.ret)) checkMsg_ = r.msg;
    }
    if (checkMsg_.isNil()) checkMsg_ = String("密码校验失败");
}

std::optional<Reply> CashDeskRoutes::takeCheckAnswer() {
    std::lock_guard<std::mutex> g(mutex_);
    if (checkRet_.isNil()) return std::nullopt;
    Reply reply = Reply::json(Dictionary{{"ret", checkRet_}, {"msg", checkMsg_}, {"content", Dictionary()}});
    checkRet_ = String();
    checkMsg_ = String();
    return reply;
}

std::optional<Reply> CashDeskRoutes::switchedPasswordCheckAnswer(const WalletCall& call) {
    auto routes = routesFor(call);
    return routes ? routes->takeCheckAnswer() : std::nullopt;
}

}  // namespace sandbox
