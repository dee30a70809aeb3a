#pragma once
#include <functional>
#include <cstdint>
#include <memory>
#include <mutex>
#include <px/base/Data.h>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Font.h>
#include <px/ui/Geometry.h>

#include "commonlogic/Service/QXWalletSecurityCenterPrivacyService.h"

namespace qxw {

// Memory-cache entries of the salted password digest and its seed of the running pay
// (both encrypted with the session key).
inline constexpr const char* kQXWalletMobilePasswordCacheKey = "QXWalletMobilePassword";
inline constexpr const char* kQXWalletMobileSeedCacheKey = "QXWalletMobileSeed";
inline constexpr const char* kQXWalletDefaultCancelDoPayTitle = "确定放弃本次付款？";

// Payment helpers: digests, the seed, the password cache of a pay, the user id,
// the give-up-pay title and the user agent offered to the host. One instance per
// launch holds the order amount text.
class QXWalletPaySDKPublic : public px::Object {
    PX_CLASS("QXWalletPaySDKPublic")
    static std::shared_ptr<QXWalletPaySDKPublic> create();
    // The launch's instance.
    static std::shared_ptr<QXWalletPaySDKPublic> sharePublic();
    static void registerClass();

    px::String money() const;
    void setMoney(const px::String& money);

    // Where getUid finds the host's delegate (set by the entry layer).
    void setHostDelegateSource(const std::shared_ptr<QXWalletPrivacyHostDelegateSource>& source);
    // The host's B-scan-C success callback, installed by the entry layer: answers whether the
    // host's delegate has it and, given a text, sends it that text.
    using HostBScanCSuccess = std::function<bool(const px::String* text)>;
    void setHostBScanCSuccess(HostBScanCSuccess callback);
    static bool hostAnswersBScanCSuccess();
    static void sendHostBScanCSuccess(const px::String& text);

    // Lower-case hexadecimal MD5 of the text's UTF-8 bytes up to its first NUL; nil for nil.
    static px::String safePayMD5(const px::String& text);
    static px::String safePayMD5WithData(const px::Data& data);
    // Three 32-bit numbers from the secure random source, printed "%u%u%u".
    static px::String safePaySeed();
    // a-z become A-Z; every other character stays.
    static px::String safepayCapitalString(const px::String& text);
    // U(M(U(M(password)))): the password digest without seed.
    static px::String passwordDigest(const px::String& password);
    // U(M(digest followed by seed)): the salted digest.
    static px::String saltedDigest(const px::String& digest, const px::String& seed);

    // Stores the salted digest of the typed password under a fresh seed, both encrypted,
    // under kQXWalletMobilePasswordCacheKey and kQXWalletMobileSeedCacheKey.
    static void CachePwdSeed(const px::String& password);
    // Removes both entries (the pay flow ended).
    static void clearCachedPwdSeed();

    // The logged-in user's id from the host delegate's login info; nil when none.
    static px::String getUid();
    static px::String getCancelDoPayAlertTitle();
    // The wallet user agent with the SDK version and channel id of the user defaults.
    static px::String userAgent();
    // The size the text takes in the font within the bounding size, wrapping at words.
    static px::ui::Size stringSizeWithFontWithSizeWithString(const px::ui::FontRef& font, px::ui::Size size,
                                                             const px::String& text);
    // The payment hosts' override file ("wallet_config.plist" in Documents); nil when absent.
    px::Value loadPayApiHost() const;
    // The address of the supported-banks page for the running pay (balanceCharge changes nothing).
    static px::String checkPaySupportBankCardURLWithDebitOnlyWithRequestTypeWithBalanceCharge(bool debitOnly,
                                                                                              int32_t requestType,
                                                                                              bool balanceCharge);

protected:
    QXWalletPaySDKPublic() = default;

private:
    mutable std::mutex mutex_;
    px::String money_;
    std::weak_ptr<QXWalletPrivacyHostDelegateSource> hostDelegateSource_;
    HostBScanCSuccess hostBScanCSuccess_;
};

// Dictionary helper of the request builders.
namespace Exp {
// Stores the value unless it is nil or a text of length 0; other values always.
void setStringObjectForKey(px::MutableDictionary& dictionary, const px::Value& value, const px::String& key);
void setStringObjectForKey(px::Dictionary& dictionary, const px::Value& value, const px::String& key);
}  // namespace Exp

}  // namespace qxw
