/*
 * Splits one delegate into an abstract class per message, so that a receiver takes on only the
 * messages it inherits. Each message is pure virtual, which obliges an inheriting receiver to
 * implement it. The method names differ, so one object can inherit many of the classes without
 * ambiguity; QXWalletSDKMainManager does so for nine of them and thereby receives the pay flow's
 * results.
 */
#pragma once
#include <px/base/Value.h>

namespace qxw {

// The host's result delegate of the pay main manager. Every message is optional: each is a
// capability the delegate answers by inheriting it, asked with px::rt::responds before use.
// The argument is the notification object or result dictionary of the flow (a controller for
// safeCenterWithController).

class QXWalletPayMainManagerDelegate_QXWalletPaySuccessed {
public:
    // Virtual so that an object deleted through one of these bases is destroyed whole, whichever
    // base the pointer names.
    virtual ~QXWalletPayMainManagerDelegate_QXWalletPaySuccessed() = default;
    virtual void QXWalletPaySuccessed(const px::Value& data) = 0;
};
class QXWalletPayMainManagerDelegate_QXWalletPayFailed {
public:
    virtual ~QXWalletPayMainManagerDelegate_QXWalletPayFailed() = default;
    virtual void QXWalletPayFailed(const px::Value& data) = 0;
};
class QXWalletPayMainManagerDelegate_QXWalletPayCancel {
public:
    virtual ~QXWalletPayMainManagerDelegate_QXWalletPayCancel() = default;
    virtual void QXWalletPayCancel(const px::Value& data) = 0;
};
class QXWalletPayMainManagerDelegate_QXWalletBindSuccessed {
public:
    virtual ~QXWalletPayMainManagerDelegate_QXWalletBindSuccessed() = default;
    virtual void QXWalletBindSuccessed(const px::Value& data) = 0;
};
class QXWalletPayMainManagerDelegate_QXWalletBindFailed {
public:
    virtual ~QXWalletPayMainManagerDelegate_QXWalletBindFailed() = default;
    virtual void QXWalletBindFailed(const px::Value& data) = 0;
};
class QXWalletPayMainManagerDelegate_QXWalletResetPasswordSuccessed {
public:
    virtual ~QXWalletPayMainManagerDelegate_QXWalletResetPasswordSuccessed() = default;
    virtual void QXWalletResetPasswordSuccessed(const px::Value& data) = 0;
};
class QXWalletPayMainManagerDelegate_QXWalletResetPasswordFailed {
public:
    virtual ~QXWalletPayMainManagerDelegate_QXWalletResetPasswordFailed() = default;
    virtual void QXWalletResetPasswordFailed(const px::Value& data) = 0;
};
class QXWalletPayMainManagerDelegate_QXWalletPayFailedInWallet {
public:
    virtual ~QXWalletPayMainManagerDelegate_QXWalletPayFailedInWallet() = default;
    // Separate from QXWalletPayFailed: inheriting that class alone, as QXWalletSDKMainManager
    // does, does not make an object a receiver of this message.
    virtual void QXWalletPayFailedInWallet(const px::Value& data) = 0;
};
class QXWalletPayMainManagerDelegate_safeCenterWithController {
public:
    virtual ~QXWalletPayMainManagerDelegate_safeCenterWithController() = default;
    // The controller arrives wrapped in a Value. QXWalletSDKMainManager's method of the same name
    // takes an ObjectRef and does not override this one.
    virtual void safeCenterWithController(const px::Value& data) = 0;
};
class QXWalletPayMainManagerDelegate_jumpToMyTrade {
public:
    virtual ~QXWalletPayMainManagerDelegate_jumpToMyTrade() = default;
    virtual void jumpToMyTrade(const px::Value& data) = 0;
};
class QXWalletPayMainManagerDelegate_jumpToMyBalance {
public:
    virtual ~QXWalletPayMainManagerDelegate_jumpToMyBalance() = default;
    virtual void jumpToMyBalance(const px::Value& data) = 0;
};
class QXWalletPayMainManagerDelegate_QXWalletPayWithdrawComplete {
public:
    virtual ~QXWalletPayMainManagerDelegate_QXWalletPayWithdrawComplete() = default;
    // The one message without an argument; a method that adds one would not implement it, and the
    // receiver would stay abstract.
    virtual void QXWalletPayWithdrawComplete() = 0;
};
class QXWalletPayMainManagerDelegate_onLoginChanaged {
public:
    virtual ~QXWalletPayMainManagerDelegate_onLoginChanaged() = default;
    // The spelling is part of the interface: a method spelled otherwise leaves the receiver
    // abstract.
    virtual void onLoginChanaged(const px::Value& data) = 0;
};
class QXWalletPayMainManagerDelegate_passwordVerificationSuccessed {
public:
    virtual ~QXWalletPayMainManagerDelegate_passwordVerificationSuccessed() = default;
    virtual void passwordVerificationSuccessed(const px::Value& data) = 0;
};
class QXWalletPayMainManagerDelegate_schemePaySuccessedByResult {
public:
    virtual ~QXWalletPayMainManagerDelegate_schemePaySuccessedByResult() = default;
    // Success and failure are separate classes, so a receiver that wants both outcomes of a scheme
    // pay must inherit both.
    virtual void schemePaySuccessedByResult(const px::Value& data) = 0;
};
class QXWalletPayMainManagerDelegate_schemePayFailedByResult {
public:
    virtual ~QXWalletPayMainManagerDelegate_schemePayFailedByResult() = default;
    virtual void schemePayFailedByResult(const px::Value& data) = 0;
};

}  // namespace qxw
