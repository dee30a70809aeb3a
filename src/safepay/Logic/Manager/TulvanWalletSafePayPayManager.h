#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include <px/base/Error.h>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/dispatch/Timer.h>
#include <px/rt/ClassRegistry.h>

#include "commonlogic/Utils/NetWork/TulvanWalletRequest.h"

namespace qxw {

class QXWalletBSCPayInfo;
class QXWalletCalculatingMoneyResult;
class QXWalletPayInfo;
class QXWalletPayResultInfo;
class QXWalletVcodeInfo;
class QXWalletVcodeResultInfo;
class QXWalletWithdrawInfo;
class TulvanWalletCalculatingMoneyRequest;
class TulvanWalletRequest;

// resultCode of a pay whose final state the result query did not learn in time.
inline constexpr int32_t kTulvanWalletPayResultStillUnknown = -2;
// How long the result query is polled after a pay, and how long it waits between two queries.
inline constexpr double kTulvanWalletPayResultPollLimitSeconds = 20.0;
inline constexpr double kTulvanWalletPayResultPollIntervalSeconds = 3.0;
// The names of the result query.
inline constexpr const char* kTulvanWalletPayResultQueryName = "get_easypay_trans_state_android";
inline constexpr const char* kTulvanWalletCreditPayResultQueryName = "get_credit_pay_android_result";
// retMsg of a pay that could not be sent: the order's type has no pay address, or the address
// is not HTTPS, or the result query has no signing key configured.
inline constexpr const char* kTulvanWalletPayNoAddressMessage = "该订单暂不支持支付";
inline constexpr const char* kTulvanWalletPayInsecureAddressMessage = kTulvanWalletInsecureAddressMessage;
inline constexpr const char* kTulvanWalletPayNoQueryKeyMessage = "无法查询支付结果";

// Runs the money-moving requests: the pay, the merchant-scans-user (B-scan-C) pay, the SMS-code
// step of a pay, the amount calculation of a composite pay and the balance withdraw. After a pay
// that is not from the balance it polls the signed result query until the server settles the
// pay or the time limit passes.
//
// Call it on the main thread; every block is called once, on the main queue (an empty block is
// allowed). A request that cannot go out (no address, an address that is not HTTPS) ends in the
// block's failure, never in silence. Each poll has its own flag, timer and deadline: a second
// pay never ends the first one's poll.
class TulvanWalletSafePayPayManager : public px::Object {
    PX_CLASS("TulvanWalletSafePayPayManager")
    using PayBlock = std::function<void(const std::shared_ptr<QXWalletPayResultInfo>& result)>;
    using VcodeBlock = std::function<void(const std::shared_ptr<QXWalletVcodeResultInfo>& result)>;
    using CalculatingMoneyBlock =
        std::function<void(const std::shared_ptr<QXWalletCalculatingMoneyResult>& result, const px::ErrorRef& error)>;
    using WithdrawBlock =
        std::function<void(const std::shared_ptr<QXWalletWithdrawInfo>& result, const px::ErrorRef& error)>;

    static std::shared_ptr<TulvanWalletSafePayPayManager> create();
    static void registerClass();
    virtual void init();

    // ---- operations ----------------------------------------------------------------------------
    // Pays; on success builds the result query into payInfo's postParamString and, unless the pay
    // is from the balance, polls it. The block gets the final result: resultCode 0 settled, -2
    // still unknown at the limit, else the failure with its message, error content and original
    // amounts.
    void payBlock(const std::shared_ptr<QXWalletPayInfo>& payInfo, PayBlock block);
    // The B-scan-C pay; its success result is a QXWalletBSCPayResultInfo (or the poll's result).
    // The pay info's password digest and seed are cleared once the answer is in.
    void bscPayBlock(const std::shared_ptr<QXWalletBSCPayInfo>& payInfo, PayBlock block);
    void sendVcodeBlock(const std::shared_ptr<QXWalletVcodeInfo>& vcodeInfo, VcodeBlock block);
    void calculatingMoneyBlock(const std::shared_ptr<QXWalletPayInfo>& payInfo, CalculatingMoneyBlock block);
    void doWithdrawBlock(const std::shared_ptr<QXWalletPayInfo>& payInfo, WithdrawBlock block);
    // Drops the in-flight record of the amount calculation: its answer then calls no block.
    void cancelCaluatingMoneyRequest();

    // ---- result polling --------------------------------------------------------------------------
    // Polls the result query held in payInfo's postParamString and calls the block with the
    // parsed answer, or with `payResultInfo` (score nil, resultCode -2) at the first check after
    // the time limit. This poll becomes the current one.
    void postForPayPayResultInfoBlock(const std::shared_ptr<QXWalletPayInfo>& payInfo,
                                      const std::shared_ptr<QXWalletPayResultInfo>& payResultInfo, PayBlock block);
    // Start and stop the time limit of the current poll.
    void createPostForPayRepeatTimer();
    void resetPostFoPayRepeatFlag();
    // Whether the current poll may go on; its time-limit timer (nil when none runs).
    bool repeatFlag() const;
    void setRepeatFlag(bool flag);
    px::dispatch::TimerRef repeatTimer() const;

    // ---- parameter builders ---------------------------------------------------------------------
    // The discount parameters of the amount calculation: at most "easypay_channel",
    // "activity_list" and "coupon_list".
    px::Dictionary getActivityAndCouponToJson(const std::shared_ptr<QXWalletPayInfo>& payInfo);
    void buildCalculatingMoneyRequestPayInfo(const std::shared_ptr<TulvanWalletCalculatingMoneyRequest>& request,
                                             const std::shared_ptr<QXWalletPayInfo>& payInfo);
    // The signed result query "?order_no=…&name=…&bank_no=…&sign=…" (values percent-escaped; the
    // signature over the unescaped "order_no=%@&name=%@&bank_no=%@" followed by "&key=" and the
    // key). Nil when no signing key is configured.
    static px::String resultQueryText(const px::String& orderNo, const px::String& name, const px::String& bankNo);

    struct Poll;

protected:
    TulvanWalletSafePayPayManager() = default;

private:
    void pollOnce(const std::shared_ptr<Poll>& poll);
    void answerPay(const std::shared_ptr<QXWalletPayInfo>& payInfo, bool isBalancePay,
                   const std::shared_ptr<QXWalletPayResultInfo>& result, const PayBlock& block);
    std::shared_ptr<Poll> currentPoll() const;

    mutable std::mutex pollMutex_;
    std::shared_ptr<Poll> current_;
};

using TulvanWalletSafePayPayManagerRef = std::shared_ptr<TulvanWalletSafePayPayManager>;

}  // namespace qxw
