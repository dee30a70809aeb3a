#pragma once
#include <memory>
#include <mutex>
#include <map>
#include <string>
#include <vector>

#include <px/base/String.h>
#include <px/base/Value.h>
#include <sandbox/PaymentRoutes.h>
#include <sandbox/Server.h>

namespace sandbox {

// The payment server's web cashier and the life-pay promotion banner.
//
// Web cashier. The user info of an order of the merchant "sandbox-sp-h5" (test data:
// "h5_cashier": "1") is answered ret "65015" with errContent.order_url, the cashier page on the
// host the request came to. The page (scripts run) shows the merchant, the amount and the order and
// a "确认付款" button; outside the wallet (no `_SIGN_FROM_TULVANWALLETSIMPLEPAY` on the page) the
// button only says "请在途万钱包中打开". Paying posts the form; the answer page announces
// "tulvanwalletsimplepay://success_notify?notify_url=…&bank_no=…" (the notify address percent-
// encoded, on the same host) and offers "完成" (close_view). "取消" is close_view too. An order
// shown on the cashier and not paid there is still in progress for the result query
// (PayRoutes); once paid, it is settled.
//   GET  /webcashier/pay?order_no=&sp_no=&total_amount=   the cashier page (amount in cents)
//   POST /webcashier/pay   order_no, total_amount          pays; 409 for an order never shown or
//                                                          an amount that differs
//   GET  /webcashier/notify?order_no=                      the notify call ("success")
//   GET  /webcashier/hostile   a page that sends both commands by itself (success with a notify
//                              address on this host, then close)
//   GET  /webcashier/framed    a page whose two iframes send the commands
//
// Banner (POST, common parameters checked): /ebbp/nologin/query/payresult/promotin with
// `orderNo`, `returnType` "2" and `subBizType` ("1003003" or "1003002", or none). The order
// number chooses the answer: "SBRECHARGE-BANNER…" a banner (imgUrl /webcashier/banner.png on this
// host, linkUrl /webcashier/promotion), "SBRECHARGE-LINKONLY…" a link with an empty image,
// "SBRECHARGE-NOCONTENT…" an answer whose content is no object, any other no banner; a request
// without `orderNo`, with another `returnType` or `subBizType` is answered ret "4004".
//   GET  /webcashier/banner.png     the banner picture (PNG)
class WebCashierRoutes {
public:
    static constexpr const char* kMerchant = "sandbox-sp-h5";
    static constexpr const char* kBannerOrderPrefix = "SBRECHARGE-BANNER";
    static constexpr const char* kLinkOnlyOrderPrefix = "SBRECHARGE-LINKONLY";
    static constexpr const char* kNoContentOrderPrefix = "SBRECHARGE-NOCONTENT";

    static std::shared_ptr<WebCashierRoutes> install(Server& server, std::shared_ptr<PaymentRoutes> payment);

    // Whether the merchant takes its pays on the web cashier (test data "h5_cashier").
    static bool merchantPaysOnWebCashier(const Dictionary& data, const String& spNo);
    // The user-info answer of such an order: ret "65015" with the cashier page's address.
    static Value webCashierUserInfoAnswer(const Request& request);

    // The order was shown on the cashier page and has not been paid there.
    bool awaitsPagePay(const String& orderNo) const;
    // Orders paid on the page, notify calls received and banner requests, in order.
    std::vector<String> paidOrders() const;
    std::vector<String> notifiedOrders() const;
    struct BannerQuery {
        String orderNo, returnType, subBizType, ua;
    };
    std::vector<BannerQuery> bannerQueries() const;

private:
    WebCashierRoutes() = default;
    static void installBannerRoutes(Server& server, const std::shared_ptr<PaymentRoutes>& payment,
                                    const std::weak_ptr<WebCashierRoutes>& weak);

    mutable std::mutex mutex_;
    std::map<std::string, std::string> shown_;  // order number -> its amount, as the page showed it
    std::vector<String> paid_;
    std::vector<String> notified_;
    std::vector<BannerQuery> banners_;
};

}  // namespace sandbox
