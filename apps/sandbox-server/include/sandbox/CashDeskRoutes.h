#pragma once
#include <memory>
#include <mutex>
#include <optional>

#include <px/base/String.h>
#include <px/base/Value.h>
#include <sandbox/PaymentRoutes.h>
#include <sandbox/Server.h>

#include <sandbox/RouteSupport.h>

namespace sandbox {

// The cash desk's switches of the sandbox: a test (or a demo) makes the next pay of the payment
// server answer one of the refusals a real server sends at the cash desk, with the message and
// error content the real answer carries. A switch holds for one pay, then the pay route answers
// as usual again.
//
//   ret "15500"  card expired: errContent {"card_no"} (update the card)
//   ret "100015" wrong password: errContent {"use_vcode_to_pay": "1"} (an SMS pay is offered)
//   ret "100018" password locked
//   ret "65312" / "65313" the fingerprint token is invalid / refused
//   ret "60500"  the balance cannot pay
//   ret "80320", "80321", "80326", "80327" the discount has gone: errContent with the original
//                amounts {"order_amount", "mkt_solution": {"easypay_amount", …}}
//   ret "5003"   login expired; "51000" refused by risk control
//   ret "70001" with errContent {"need_other_pay_method": "1"} another pay method is needed
//   any other ret: that code with the message given
//
// The password check before an SMS pay (POST /_u/wireless/mobile_password_check and _verify) has
// a switch of its own: the next check answers the ret given ("100015" wrong password with the
// tries left, "100018" locked, or any other) with the refusal's usual text, then checks again.
class CashDeskRoutes {
public:
    static std::shared_ptr<CashDeskRoutes> install(Server& server, const std::shared_ptr<PaymentRoutes>& payment);

    // The next pay answers `ret` (message `msg`, or the refusal's usual text when nil).
    void failNextPayWith(const String& ret, const String& msg = String());
    // Clears a switch that no pay used.
    void reset();
    // How many pays reached the pay route since the switches were installed.
    long payCount() const;
    // The answer the pay route gives when a switch is set for its server (and clears it).
    static std::optional<Reply> switchedPayAnswer(const WalletCall& call);
    // The next password check answers `ret` (message `msg`, or the usual text when nil).
    void failNextPasswordCheckWith(const String& ret, const String& msg = String());
    // The answer the password check gives when its switch is set (and clears it).
    static std::optional<Reply> switchedPasswordCheckAnswer(const WalletCall& call);

private:
    CashDeskRoutes() = default;
    std::optional<Reply> takeAnswer();
    std::optional<Reply> takeCheckAnswer();
    static std::shared_ptr<CashDeskRoutes> routesFor(const WalletCall& call);

    mutable std::mutex mutex_;
    String ret_;
    String msg_;
    long pays_ = 0;
    String checkRet_;
    String checkMsg_;
};

}  // namespace sandbox
