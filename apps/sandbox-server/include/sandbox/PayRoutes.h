#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <sandbox/PaymentRoutes.h>
#include <sandbox/Server.h>

namespace sandbox {

class WebCashierRoutes;

// The sandbox's pay, card, SMS, amount and result-query routes. Each checks the common
// parameters through the payment routes, reads the encrypted fields with the session key and
// answers the envelope {"ret", "msg", "content"}. The empty "imei" the pay and bind forms
// carry as their own (the client keeps a request's own "imei") is accepted.
//
// Test values: payment password "135790"; SMS code "123456"; a card number ending in "0000"
// fails the card check (ret "5001") with original amounts in "errContent"; a pay whose
// "message_vcode" is "000000" is answered ret "65301" with "use_vcode_to_pay" "1". The result
// query is signed with the "resultQueryKey" of the resource bundle's payment.plist.
//
// Each pay is booked in the payment routes' ledger (Ledger.h) at its order's amount and recorded
// on the server (Server.h, GET /_sandbox/records); a bind adds the card to the user's and is
// recorded too. A code that comes with a pay ("message_vcode") must be the test SMS code (else ret
// "5005"), whatever else the pay carries.
//
// The pay's order number chooses how its result query answers: "pending…" never settles (ret
// "3002", still in progress); "settle<N>-…" is in progress for its first N queries, then paid;
// any other is paid at once; an order shown on the web cashier page and not paid there is in
// progress (WebCashierRoutes). The B-scan-C pay answers the order number as its bank transaction
// number. A withdraw needs the card number, the salted pay password and a whole amount above 0.
//
//   POST /_u/wireless/card_check     POST /_u/wireless/send_sms     POST /_u/wireless/card_bind
//   POST /_u/cashdesk/wireless_pay   GET  /mc/0/wireless_interface/0/
//   POST /_u/cashdesk/calc_mkt_pay   POST /_u/wireless/verify_sms   POST /_u/o2o/b2c/pay
//   POST /_u/wireless/balance/withdraw_application
class PayRoutes {
public:
    static constexpr const char* kPaymentPassword = kSandboxPaymentPassword;
    static constexpr const char* kSmsCode = "123456";

    // One result query as it arrived (values decoded).
    struct ResultQuery {
        String orderNo, name, bankNo, service;
        bool signatureValid = false;
    };

    static std::shared_ptr<PayRoutes> install(Server& server, std::shared_ptr<PaymentRoutes> payment);
    // The result-query key of the resource bundle settings (nil when unreadable).
    static String resultQueryKey();

    // Every result query received so far, in order.
    std::vector<ResultQuery> resultQueries() const;
    // The real-name routes installed with these (RealNameRoutes.h).
    std::shared_ptr<class RealNameRoutes> realName() const { return realName_; }
    // The web cashier's page, notify and banner routes.
    const std::shared_ptr<WebCashierRoutes>& webCashier() const { return webCashier_; }

private:
    PayRoutes() = default;
    // Records a query; answers how many queries that order had before.
    int recordResultQuery(const ResultQuery& query);
    // The routes that move money and settle pays: result query, B-scan-C pay, withdraw.
    static void installSettlementRoutes(Server& server, const std::shared_ptr<PayRoutes>& routes);

    std::shared_ptr<PaymentRoutes> payment_;
    std::shared_ptr<class RealNameRoutes> realName_;
    mutable std::mutex mutex_;
    std::vector<ResultQuery> queries_;
    std::map<std::string, int> queriesPerOrder_;
    std::shared_ptr<WebCashierRoutes> webCashier_;
};

}  // namespace sandbox
