#pragma once
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>

#include "commonlogic/Service/QXWalletPrivacyHostDelegateSource.h"

#include "foundation/Utils/Service/QXWalletService.h"

namespace qxw {

// The registry name of the privacy service.
inline constexpr const char* kQXWalletSecurityCenterPrivacyServiceName = "QXWalletSecurityCenterPrivacyService";
inline constexpr const char* kQXWalletSecurityCenterPrivacyServiceProtocol = "QXWalletSecurityCenterPrivacyService";

// Per-user privacy flags kept in the user defaults, and the login id they are keyed by.
class QXWalletSecurityCenterPrivacyService : public QXWalletService {
public:
    // The current login id; "" without a login.
    virtual px::String fetchLoginID() = 0;
    // "kTulvanWalletHomePrivacyOpen_" + login id; nil without a login id.
    virtual px::String privacyOpenKey() = 0;
    virtual void setPrivacyOpen(bool open) = 0;
    virtual bool isPrivacyOpen() = 0;
    virtual bool isTurnOnPrivacySecurity() = 0;
    virtual bool showPasswordMark() = 0;
    virtual void resetShowMark(bool mark) = 0;
    virtual void clearPrivacySecurity() = 0;
    virtual bool showPasswordVC() = 0;
    virtual void resetPrivacySecurity(bool on) = 0;
    virtual bool isFirstEnterTradeList() = 0;
    virtual bool isFirstEnterBalance() = 0;
};

}  // namespace qxw
