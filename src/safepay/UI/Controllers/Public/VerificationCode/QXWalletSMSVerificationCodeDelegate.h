#pragma once

namespace qxw {

// What the SMS page asks of its opener; each message is sent only when the opener answers it.
class QXWalletSMSVerificationCodeDelegate_sendMessageFromCardDetail {
public:
    virtual ~QXWalletSMSVerificationCodeDelegate_sendMessageFromCardDetail() = default;
    // Sends the code again: 0 sent, 1 no network, any other value a failure.
    virtual int sendMessageFromCardDetail() = 0;
};
class QXWalletSMSVerificationCodeDelegate_changePaymentMethod {
public:
    virtual ~QXWalletSMSVerificationCodeDelegate_changePaymentMethod() = default;
    virtual void changePaymentMethod() = 0;
};
class QXWalletSMSVerificationCodeDelegate_fingerPayToPassPay {
public:
    virtual ~QXWalletSMSVerificationCodeDelegate_fingerPayToPassPay() = default;
    virtual void fingerPayToPassPay() = 0;
};

}  // namespace qxw
