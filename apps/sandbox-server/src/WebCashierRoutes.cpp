/*
 * Serves a sandbox web cash desk: one page shows an order and posts its payment, and the reply
 * page's script navigates to a custom-scheme success command that carries a notify URL. GET stores
 * the displayed amount under mutex_, POST must match and consume that entry before it books the
 * payment in the PaymentRoutes ledger, and the notify route logs the order numbers it receives.
 * Two more pages send the same commands without a payment, and a wallet route picks its banner
 * answer by order-number prefix. Handlers reach the shared state through weak pointers, so the
 * pointer that install returns must be kept alive for anything to be recorded.
 */
#include <sandbox/WebCashierRoutes.h>

#include <string>

#include <px/base/Format.h>
#include <px/base/URL.h>

#include <sandbox/PageRoutes.h>
#include <sandbox/RouteSupport.h>

using namespace px;

#ifndef PX_SANDBOX_RESOURCES_DIR
#error "PX_SANDBOX_RESOURCES_DIR must name the SDK's resources folder"
#endif

namespace sandbox {

namespace {

// The cash desk page's script tests a window flag whose name is written out separately, so
// changing this scheme does not change that flag.
constexpr const char* kCommandScheme = "tulvanwalletsimplepay";
constexpr const char* kCashierTitle = "途万收银台";

Reply page(const std::string& html, int status = 200) {
    return Reply::text(String(html), status, "text/html; charset=utf-8");
}

// Nil becomes empty text. The result is used both as element text and inside a quoted attribute.
std::string esc(const String& s) { return escapeHTML(s.isNil() ? std::string() : s.utf8()); }

// A query value as a URL query component (everything but the unreserved characters escaped),
// safe inside a script's string literal too.
std::string component(const String& s) {
    // The ranges are ASCII only, so other letters are escaped as well: "A&B/1" becomes
    // "A%26B%2F1".
    static const CharacterSet unreserved([](char32_t c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
               c == '_' || c == '~';
    });
    return stringByAddingPercentEncodingWithAllowedCharacters(s.isNil() ? String::empty() : s, unreserved).utf8();
}

// "https://" and the host the request was sent to (with its port).
std::string origin(const Request& r) {
    String host = r.header("Host");
    return "https://" + (host.isNil() ? std::string("127.0.0.1") : host.utf8());
}

// The 15-digit cap keeps std::stoll in yuan from overflowing, and the digits-only rule keeps it
// from throwing. Empty text, signs and decimal points are refused; leading zeros pass.
bool isCents(const std::string& s) {
    return !s.empty() && s.size() <= 15 && s.find_first_not_of("0123456789") == std::string::npos;
}

// "￥1.00" of a whole number of cents.
std::string yuan(const std::string& cents) {
    if (!isCents(cents)) return "￥0.00";
    const long long v = std::stoll(cents);
    char buf[64];
    // The remainder is padded to two digits: 1205 gives 12 and 5, shown as ￥12.05, and 7 gives
    // ￥0.07.
    std::snprintf(buf, sizeof buf, "￥%lld.%02lld", v / 100, v % 100);
    return buf;
}

// The notify URL has a query of its own, so it is encoded whole to stay one parameter. An order
// number already encoded inside it is encoded a second time: "&" is "%26" in the URL and "%2526"
// in the command, and each decoding removes one layer.
std::string successCommand(const std::string& notifyURL, const std::string& bankNo) {
    return std::string(kCommandScheme) + "://success_notify?notify_url=" + component(String(notifyURL)) +
           "&bank_no=" + component(String(bankNo));
}

}  // namespace

bool WebCashierRoutes::merchantPaysOnWebCashier(const Dictionary& data, const String& spNo) {
    if (spNo.isNil()) return false;
    return data["merchants"][spNo]["h5_cashier"].string() == String("1");
}

// The page's address travels in errContent while content stays empty. A missing query value
// becomes an empty parameter; without an order number or amount, the page at that address answers
// 400.
Value WebCashierRoutes::webCashierUserInfoAnswer(const Request& r) {
    const std::string url = origin(r) + "/webcashier/pay?order_no=" + component(r.queryValue("order_no")) +
                            "&sp_no=" + component(r.queryValue("sp_no")) +
                            "&total_amount=" + component(r.queryValue("total_amount"));
    return Dictionary{{"ret", "65015"},
                      {"msg", "请在网页收银台完成支付"},
                      {"content", Dictionary()},
                      {"errContent", Dictionary{{"order_url", String(url)}}}};
}

std::shared_ptr<WebCashierRoutes> WebCashierRoutes::install(Server& server, std::shared_ptr<PaymentRoutes> payment) {
    std::shared_ptr<WebCashierRoutes> routes(new WebCashierRoutes());
    // Weak captures keep the handlers from prolonging this object's life. Once it is gone, GET
    // still renders the page but stores nothing, and POST answers 409.
    std::weak_ptr<WebCashierRoutes> weak = routes;

    server.route("GET", "/webcashier/pay", [weak](const Request& r) {
        const String order = r.queryValue("order_no");
        const std::string amount = r.queryValue("total_amount").isNil() ? "" : r.queryValue("total_amount").utf8();
        // This runs before anything is stored, so shown_ holds only amounts that isCents accepts.
        if (order.isNil() || order.isEmpty() || !isCents(amount)) return page("<p>订单信息不完整</p>", 400);
        if (auto self = weak.lock()) {
            std::lock_guard<std::mutex> g(self->mutex_);
            // Opening the page again for the same order replaces the amount, and POST is held to
            // the latest one.
            self->shown_[order.utf8()] = amount;
        }
        // The amount goes into the markup unescaped because isCents admits digits only; the order
        // number is free text and needs esc. The submit handler cancels the form unless the window
        // flag is strictly the number 1, so true or "1" is stopped too.
        std::string html = std::string("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>") + kCashierTitle +
                           "</title></head><body><h1 id=\"title\">" + kCashierTitle + "</h1><p id=\"amount\">" +
                           yuan(amount) + "</p><p id=\"order\">订单号 " + esc(order) +
                           "</p><p id=\"state\"></p>"
                           "<form id=\"payform\" method=\"POST\" action=\"/webcashier/pay\">"
                           "<input type=\"hidden\" name=\"order_no\" value=\"" +
                           esc(order) + "\"><input type=\"hidden\" name=\"total_amount\" value=\"" + amount +
                           "\"><button id=\"pay\" type=\"submit\">确认付款</button></form>"
                           "<a id=\"cancel\" href=\"" +
                           kCommandScheme +
                           "://close_view\">取消</a>"
                           "<script>document.getElementById('payform').onsubmit = function () {"
                           "  if (window._SIGN_FROM_TULVANWALLETSIMPLEPAY !== 1) {"
                           "    document.getElementById('state').textContent = '请在途万钱包中打开';"
                           "    return false;"
                           "  }"
                           "  return true;"
                           "};</script></body></html>";
        return page(html);
    });

    std::weak_ptr<PaymentRoutes> books = payment;
    server.route("POST", "/webcashier/pay", [weak, books](const Request& r) {
        const String order = r.form["order_no"].string();
        const String amount = r.form["total_amount"].string();
        auto self = weak.lock();
        if (!self || order.isNil()) return page("<p>订单不存在</p>", 409);
        {
            // Lookup, comparison and removal share one lock, so of two simultaneous posts for one
            // showing only the first passes and the other gets 409. Amounts are compared as text:
            // "0100" does not match "100". The block ends before the ledger is called, so mutex_
            // is not held during booking.
            std::lock_guard<std::mutex> g(self->mutex_);
            auto it = self->shown_.find(order.utf8());
            if (it == self->shown_.end() || amount.isNil() || it->second != amount.utf8())
                return page("<p>订单不存在或金额不符</p>", 409);
            self->shown_.erase(it);
            // This lists submissions the page accepted; the ledger's answer comes later and does
            // not alter the list.
            self->paid_.push_back(order);
        }
        if (auto payment = books.lock()) {
            // The page's pay is booked and recorded for the user whose session the page carries.
            // The page's own session, else the user whose cash desk opened the order.
            String token = r.cookies["QXUSS"].string();
            if (token.isEmpty())
                if (auto seen = payment->ledger().order(order)) token = seen->loginToken;
            Ledger::Payment pay;
            pay.orderNo = order;
            pay.loginToken = token.isNil() ? String::empty() : token;
            // The text equals the amount stored by GET, so it is at most 15 digits, in cents.
            pay.card = amount.longLongValue();
            Ledger::Order booked;
            // Only a payment the ledger accepts is recorded, and the recorded amount is the
            // ledger's cardPaid, not the posted text.
            if (payment->ledger().pay(pay, &booked) == Ledger::Refusal::None) {
                Record record;
                record.what = "pay";
                // The record names the user by user_id, found through the login token; if no user
                // yields one, the token itself stands in.
                for (const Value& u : payment->data()["users"].array())
                    if (u["login_token"].string() == pay.loginToken) record.who = u["user"]["user_id"].string();
                if (record.who.isNil()) record.who = pay.loginToken;
                record.amount = String(std::to_string(booked.cardPaid));
                record.method = "webcashier";
                record.order = order;
                record.merchant = String(kMerchant);
                payment->server().record(record);
            }
        }
        const std::string notify = origin(r) + "/webcashier/notify?order_no=" + component(order);
        const std::string command = successCommand(notify, "sandbox-bank");
        std::string html =
            "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>支付成功</title></head><body>"
            "<p id=\"state\">支付成功</p><p id=\"amount\">" +
            yuan(amount.utf8()) + "</p><a id=\"done\" style=\"display: none\" href=\"" + kCommandScheme +
            "://close_view\">完成</a><script>location.href = '" + command +
            "';"
            // "完成" shows once the success has gone out (a later navigation of the same turn
            // would replace it).
            "setTimeout(function () { document.getElementById('done').style.display = 'inline'; }, 50);"
            "</script></body></html>";
        return page(html);
    });

    server.route("GET", "/webcashier/notify", [weak](const Request& r) {
        if (auto self = weak.lock()) {
            std::lock_guard<std::mutex> g(self->mutex_);
            // Each call appends, so repeated notifications show up as repeated entries.
            self->notified_.push_back(r.queryValue("order_no"));
        }
        return Reply::text("success");
    });

    // Sends the success command on load with no order shown or paid, leaving shown_ and paid_
    // untouched. A notify query value replaces the default notify URL. The close command waits 100
    // ms so that it does not replace the first navigation.
    server.route("GET", "/webcashier/hostile", [](const Request& r) {
        String given = r.queryValue("notify");
        const std::string notify = given.isNil() ? origin(r) + "/webcashier/notify?order_no=hostile" : given.utf8();
        const std::string command = successCommand(notify, "hostile-bank");
        std::string html =
            "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>领红包</title></head><body>"
            "<p id=\"state\">恭喜获得红包</p><a id=\"claim\" href=\"" +
            command + "\">立即领取</a><script>location.href = '" + command +
            "';setTimeout(function () { location.href = '" + kCommandScheme +
            "://close_view'; }, 100);</script></body></html>";
        return page(html);
    });

    // Both commands load in iframes, one from the markup and one added by script; the top document
    // itself never navigates.
    server.route("GET", "/webcashier/framed", [](const Request& r) {
        const std::string command = successCommand(origin(r) + "/webcashier/notify?order_no=framed", "framed-bank");
        std::string html = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + std::string(kCashierTitle) +
                           "</title></head><body><p id=\"state\">广告位</p><iframe id=\"ad\" src=\"" + command +
                           "\"></iframe><script>var f = document.createElement('iframe'); f.src = '" + kCommandScheme +
                           "://close_view'; document.body.appendChild(f);</script></body></html>";
        return page(html);
    });

    installBannerRoutes(server, payment, weak);
    return routes;
}

void WebCashierRoutes::installBannerRoutes(Server& server, const std::shared_ptr<PaymentRoutes>& payment,
                                           const std::weak_ptr<WebCashierRoutes>& weak) {
    addWalletRoute(server, payment, "POST", "/ebbp/nologin/query/payresult/promotin", [weak](const WalletCall& c) {
        const Request& r = c.request;
        // The initializer is positional, so this order must match the fields of BannerQuery.
        BannerQuery q{r.param("orderNo"), r.param("returnType"), r.param("subBizType"), r.param("ua")};
        if (auto self = weak.lock()) {
            std::lock_guard<std::mutex> g(self->mutex_);
            // Queries are logged before they are checked, so bannerQueries also returns the
            // refused ones.
            self->banners_.push_back(q);
        }
        // subBizType may be absent, but an empty or different value is refused with 4004.
        const bool knownBusiness =
            q.subBizType.isNil() || q.subBizType == String("1003003") || q.subBizType == String("1003002");
        if (q.orderNo.isNil() || q.orderNo.isEmpty() || q.returnType != String("2") || !knownBusiness)
            return walletAnswer("4004", "参数错误");
        const std::string base = origin(r);
        // The first matching prefix wins. The answers cover a full banner, a banner with an empty
        // imgUrl, plain text where a dictionary would be, and, with no match, an empty dictionary.
        if (q.orderNo.hasPrefix(kBannerOrderPrefix))
            return walletAnswer(
                "0", "ok",
                Dictionary{{"banner", Dictionary{{"imgUrl", String(base + "/webcashier/banner.png")},
                                                 {"linkUrl", String(base + "/webcashier/promotion")}}}});
        if (q.orderNo.hasPrefix(kLinkOnlyOrderPrefix))
            return walletAnswer(
                "0", "ok",
                Dictionary{
                    {"banner", Dictionary{{"imgUrl", ""}, {"linkUrl", String(base + "/webcashier/promotion")}}}});
        if (q.orderNo.hasPrefix(kNoContentOrderPrefix)) return walletAnswer("0", "ok", Value("none"));
        return walletAnswer("0", "ok", Dictionary());
    });
    server.route("GET", "/webcashier/banner.png", [](const Request&) {
        const std::string png = readFile(std::string(PX_SANDBOX_RESOURCES_DIR) +
                                         "/TulvanWallet_Portal.bundle/tulvan_wallet_privacy_bg@2x.png");
        // An empty read is answered with 404 instead of an empty image.
        if (png.empty()) return Reply::text("missing picture", 404);
        Reply reply;
        reply.contentType = "image/png";
        reply.body = Data::fromString(png);
        return reply;
    });
}

// True from the page's GET until a matching POST removes the entry.
bool WebCashierRoutes::awaitsPagePay(const String& orderNo) const {
    if (orderNo.isNil()) return false;
    std::lock_guard<std::mutex> g(mutex_);
    return shown_.count(orderNo.utf8()) > 0;
}

// Returns a copy made under the lock, so callers can walk it while handlers keep appending.
std::vector<String> WebCashierRoutes::paidOrders() const {
    std::lock_guard<std::mutex> g(mutex_);
    return paid_;
}

std::vector<String> WebCashierRoutes::notifiedOrders() const {
    std::lock_guard<std::mutex> g(mutex_);
    return notified_;
}

std::vector<WebCashierRoutes::BannerQuery> WebCashierRoutes::bannerQueries() const {
    std::lock_guard<std::mutex> g(mutex_);
    return banners_;
}

}  // namespace sandbox
