#pragma once
#include <memory>

#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>

#include "commonlogic/Service/QXWalletSecurityCenterPrivacyService.h"

namespace qxw {

// User-default keys and key parts of the privacy flags.
inline constexpr const char* kQXWalletHomePrivacyOpenPrefix = "kTulvanWalletHomePrivacyOpen_";
inline constexpr const char* kQXWalletPrivacySecurityShowPasswordKey = "QXWallet_PrivacySecurityShowPasswordKey";
inline constexpr const char* kQXWalletPrivacySecurityKey = "QXWallet_PrivacySecurityKey";
inline constexpr const char* kQXWalletPrivacySecurityTradeListFirstKey = "QXWallet_PrivacySecurityTradeListFirstKey";
inline constexpr const char* kQXWalletPrivacySecurityBalanceFirstKey = "QXWallet_PrivacySecurityBalanceFirstKey";

// The privacy service. While the user-info manager reports a login, the login id comes from the
// host delegate's login information: its "uid", else its "uname"; a login that has neither is
// known by the SHA-256 digest of its login token, never by the token itself.
class QXWalletSecurityCenterPrivacyServiceImpl : public px::Object, public QXWalletSecurityCenterPrivacyService {
    PX_CLASS("QXWalletSecurityCenterPrivacyServiceImpl")
    static std::shared_ptr<QXWalletSecurityCenterPrivacyServiceImpl> create();

    // Looks up the service registered under kQXWalletSecurityCenterPrivacyServiceName.
    void start() override;
    std::shared_ptr<QXWalletSecurityCenterPrivacyService> privacyService() const { return privacyService_.lock(); }

    // Where the host's delegate is found (held without ownership); without one there is no login id.
    void setHostDelegateSource(const std::shared_ptr<QXWalletPrivacyHostDelegateSource>& source) {
        hostDelegateSource_ = source;
    }
    std::shared_ptr<QXWalletPrivacyHostDelegateSource> hostDelegateSource() const { return hostDelegateSource_.lock(); }

    px::String fetchLoginID() override;
    px::String privacyOpenKey() override;
    void setPrivacyOpen(bool open) override;
    bool isPrivacyOpen() override;
    bool isTurnOnPrivacySecurity() override { return false; }
    bool showPasswordMark() override;
    void resetShowMark(bool mark) override;
    void clearPrivacySecurity() override;
    bool showPasswordVC() override;
    void resetPrivacySecurity(bool on) override;
    bool isFirstEnterTradeList() override;
    bool isFirstEnterBalance() override;

protected:
    QXWalletSecurityCenterPrivacyServiceImpl() = default;

private:
    // MD5 of login id + suffix; nil without a login id.
    px::String userKey(const char* suffix);
    bool isFirstEnter(const char* suffix);

    std::weak_ptr<QXWalletSecurityCenterPrivacyService> privacyService_;
    std::weak_ptr<QXWalletPrivacyHostDelegateSource> hostDelegateSource_;
};

}  // namespace qxw
