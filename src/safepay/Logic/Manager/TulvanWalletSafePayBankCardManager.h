#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include <px/base/Error.h>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

class QXWalletBankItem;
class QXWalletBindResult;
class QXWalletCardInfo;
class QXWalletChannelBankListResult;
class QXWalletCheckCardInfoResult;
class QXWalletGetCardInfoResult;
class QXWalletOrderInfo;
class QXWalletPayInfo;
class TulvanWalletCardSignRequest;
class TulvanWalletChannelBankListRequest;
class TulvanWalletFindPwdBankCardListRequest;
class TulvanWalletPayCheckCardInfoRequest;
class TulvanWalletPayGetCardInfoRequest;
class TulvanWalletRealnameVerifySMSRequest;
class TulvanWalletRequestAuthAppleySMSRequest;

// The bank-card service of the payment logic: checks, looks up, binds and repairs cards, sends
// and checks their SMS codes, lists the supported banks and the cards that can recover the
// payment password. Every operation sends one request through the first-generation network
// client and calls its block once, on the main queue: (nil, result) on success, (error, nil or
// the result the failure carries) on failure, the error being the client's (its user info is
// the server's answer). A block may be empty. Card elements leave the device encrypted; the
// holder name and certificate type travel as typed.
//
// Call it on the main thread. A request for a URL whose answer is still awaited is dropped by
// the client without any callback.
class TulvanWalletSafePayBankCardManager : public px::Object {
    PX_CLASS("TulvanWalletSafePayBankCardManager")
    template <class T>
    using ResultBlock = std::function<void(const px::ErrorRef& error, const std::shared_ptr<T>& result)>;
    using ErrorBlock = std::function<void(const px::ErrorRef& error)>;
    using TextBlock = std::function<void(const px::ErrorRef& error, const px::String& result)>;
    using ValueBlock = std::function<void(const px::ErrorRef& error, const px::Value& result)>;

    static std::shared_ptr<TulvanWalletSafePayBankCardManager> create();
    static void registerClass();
    virtual void init();

    // ---- operations ----------------------------------------------------------------------------
    // Checks a typed card for the order. Replaces (cancels) a check still running and returns
    // the new request's result code at once: 0, "the check is under way". On failure the block
    // gets the order's original amounts parsed from the error's user info.
    int32_t checkCardInfoPayInfoBlock(const std::shared_ptr<QXWalletCardInfo>& cardInfo,
                                      const std::shared_ptr<QXWalletOrderInfo>& orderInfo,
                                      ResultBlock<QXWalletCheckCardInfoResult> block);
    void getCardInfoBlock(const std::shared_ptr<QXWalletPayInfo>& payInfo,
                          ResultBlock<QXWalletGetCardInfoResult> block);
    void bindCardRequestTypeBlock(const std::shared_ptr<QXWalletCardInfo>& cardInfo, uint32_t requestType,
                                  ResultBlock<QXWalletBindResult> block);
    void activeCompleteBlock(const std::shared_ptr<QXWalletCardInfo>& cardInfo, ErrorBlock block);
    // The bank of a card number (the bank item is nil when the answer names none).
    void queryCardBinByCardNOWithBlock(const px::String& cardNo, ResultBlock<QXWalletBankItem> block);
    void sendSMSTokenBlock(const std::shared_ptr<QXWalletCardInfo>& cardInfo, const px::String& token,
                           ResultBlock<QXWalletCheckCardInfoResult> block);
    void transferSendSMSWithNumWithTokenBlock(const px::String& idt, const px::String& recvCardNum,
                                              const px::String& token, ResultBlock<QXWalletCheckCardInfoResult> block);
    // Replaces (cancels) a bank-list query still running.
    void queryChannelBankListWithBlock(const std::shared_ptr<QXWalletPayInfo>& payInfo,
                                       ResultBlock<QXWalletChannelBankListResult> block);
    void getFindPasswordVerificationCodeWithBlock(const std::shared_ptr<QXWalletCardInfo>& cardInfo,
                                                  ResultBlock<QXWalletCheckCardInfoResult> block);
    // The SMS token of a checked find-password code (nil when the answer has none).
    void checkFindPasswordVerificationCodeWithBlock(const std::shared_ptr<QXWalletCardInfo>& cardInfo, TextBlock block);
    // QXWalletCardInfo objects; replaces (cancels) a card-list query still running.
    void queryBandCardArrayForFindPwdWithBlock(ResultBlock<px::MutableArray> block);
    void realnameSendSmswithRequestWithBlock(const std::shared_ptr<TulvanWalletRequestAuthAppleySMSRequest>& request,
                                             ErrorBlock block);
    void realnameVerifySmsWithRequestWithBlock(const std::shared_ptr<TulvanWalletRealnameVerifySMSRequest>& request,
                                               ErrorBlock block);
    // The answer's content dictionary (nil when none); the request is kept until cancelled.
    void cardSignWithRequestWithBlock(const std::shared_ptr<TulvanWalletCardSignRequest>& request, ValueBlock block);

    // ---- cancels (no callback follows) ------------------------------------------------------------
    void cancelCheckCardInfo();
    void cancelGetCardInfoRequest();
    void cancelBankListRequest();
    void cancelCardSignRequest();
    void cancelFindPwdBankListRequest();
    void cancelSendSMS();
    void cancelRealnameSendSms();
    void cancelRealNameVerifySms();

    // ---- request builders ------------------------------------------------------------------------
    // Fills a card check from the card and the order (and the running pay's amounts).
    void createCheckCardInfoRequestElementsCardInfoOrderInfo(
        const std::shared_ptr<TulvanWalletPayCheckCardInfoRequest>& request,
        const std::shared_ptr<QXWalletCardInfo>& cardInfo, const std::shared_ptr<QXWalletOrderInfo>& orderInfo);
    void buildGetCardInfoRequestPayInfo(const std::shared_ptr<TulvanWalletPayGetCardInfoRequest>& request,
                                        const std::shared_ptr<QXWalletPayInfo>& payInfo);
    // {"activity_list", "coupon_list"} of the chosen composite items, each only when not empty.
    px::Dictionary getActivityAndCouponToJson(const std::shared_ptr<QXWalletPayInfo>& payInfo);
    // The supported-banks query text ("?k=v&k=v…", values as they are).
    px::String requestGetParamsString(const std::shared_ptr<QXWalletPayInfo>& payInfo);

    // ---- kept requests (nil when none) -------------------------------------------------------------
    const std::shared_ptr<TulvanWalletPayGetCardInfoRequest>& getCardInfoReq() const { return getCardInfoReq_; }
    const std::shared_ptr<TulvanWalletPayCheckCardInfoRequest>& checkCardInfoReq() const { return checkCardInfoReq_; }
    const std::shared_ptr<TulvanWalletChannelBankListRequest>& bankListReq() const { return bankListReq_; }
    const std::shared_ptr<TulvanWalletCardSignRequest>& cardSignRequest() const { return cardSignRequest_; }
    const std::shared_ptr<TulvanWalletFindPwdBankCardListRequest>& findPwdBankListReq() const {
        return findPwdBankListReq_;
    }

protected:
    TulvanWalletSafePayBankCardManager() = default;

private:
    std::shared_ptr<TulvanWalletPayGetCardInfoRequest> getCardInfoReq_;
    std::shared_ptr<TulvanWalletPayCheckCardInfoRequest> checkCardInfoReq_;
    std::shared_ptr<TulvanWalletChannelBankListRequest> bankListReq_;
    std::shared_ptr<TulvanWalletCardSignRequest> cardSignRequest_;
    std::shared_ptr<TulvanWalletFindPwdBankCardListRequest> findPwdBankListReq_;
};

using TulvanWalletSafePayBankCardManagerRef = std::shared_ptr<TulvanWalletSafePayBankCardManager>;

}  // namespace qxw
