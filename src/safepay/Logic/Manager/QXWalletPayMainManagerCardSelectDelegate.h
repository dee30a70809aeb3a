#pragma once
#include <px/base/String.h>

namespace qxw {

// The bank pick's listener (the card form): each message is its own capability, sent only to a
// listener that has it.
class QXWalletPayMainManagerCardSelectDelegate_selectBankCode {
public:
    virtual ~QXWalletPayMainManagerCardSelectDelegate_selectBankCode() = default;
    // The user picked the bank with this code.
    virtual void selectBankCode(const px::String& bankCode) = 0;
};
class QXWalletPayMainManagerCardSelectDelegate_cancelSelectBank {
public:
    virtual ~QXWalletPayMainManagerCardSelectDelegate_cancelSelectBank() = default;
    // The pick was given up.
    virtual void cancelSelectBank() = 0;
};
class QXWalletPayMainManagerCardSelectDelegate_willShowBankList {
public:
    virtual ~QXWalletPayMainManagerCardSelectDelegate_willShowBankList() = default;
    // The bank list is about to be shown.
    virtual void willShowBankList() = 0;
};

}  // namespace qxw
