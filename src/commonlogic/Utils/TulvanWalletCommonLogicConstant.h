#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>
#include <px/base/String.h>
#include <px/base/Value.h>

namespace qxw {

// User-default keys of the payment hosts, written at start by the host configuration.
inline constexpr const char* kQXWalletPayApiHttpsHostKey = "PAY_API_HTTPS_HOST";
inline constexpr const char* kQXWalletPayApiHttpHostKey = "PAY_API_HTTP_HOST";
inline constexpr const char* kQXWalletAppPayApiHttpsHostKey = "APP_PAY_API_HTTPS_HOST";
inline constexpr const char* kQXWalletAppPayApiHttpHostKey = "APP_PAY_API_HTTP_HOST";
inline constexpr const char* kQXWalletCrashCollectURLHostKey = "CRASH_COLLECT_URL_HOST";
inline constexpr const char* kQXWalletKiruEnvironmentKey = "KiruEnvironment";
// The host's limit, in whole seconds, on waiting for a payment-server answer (a number or a text
// of digits); absent or not positive: the default of 30 seconds.
inline constexpr const char* kQXWalletPayApiRequestTimeoutKey = "PAY_API_REQUEST_TIMEOUT";
inline constexpr int64_t kQXWalletDefaultRequestTimeoutSeconds = 30;
// Developer settings (the host's Settings.bundle).
inline constexpr const char* kQXWalletServiceSelectedKey = "kServiceSelected";
// The override file in the Documents folder.
inline constexpr const char* kQXWalletConfigFileName = "wallet_config.plist";
// Values of "kServiceSelected".
inline constexpr const char* kQXWalletServiceOnline = "线上";
inline constexpr const char* kQXWalletServiceTest = "测试";
inline constexpr const char* kQXWalletServiceDevelop = "开发";
inline constexpr const char* kQXWalletServiceCustom = "自定义";
inline constexpr const char* kQXWalletServiceRelease = "发布";

// Built-in sites (scheme, host and a trailing "/").
inline constexpr const char* kQXWalletPublicPayApiHttpsHost = "https://pay.tulvan.com/";
inline constexpr const char* kQXWalletPublicPayApiHttpHost = "http://pay.tulvan.com/";
inline constexpr const char* kQXWalletPublicLifeApiHttpsHost = "https://life.tulvan.com/";
inline constexpr const char* kQXWalletPublicPolymerPayApiHttpsHost = "https://polymer.tulvan.com/";

// Where the servers are: base URLs of the payment API (scheme, host, trailing "/") from the user
// defaults, or from "wallet_config.plist" in the Documents folder when the host switches
// isExternalLoadHost on. One per launch; the getters may be called from any thread.
class TulvanWalletCommonLogicConstant : public px::Object {
    PX_CLASS("TulvanWalletCommonLogicConstant")
    static std::shared_ptr<TulvanWalletCommonLogicConstant> create();
    static std::shared_ptr<TulvanWalletCommonLogicConstant> shareConstant();

    // The override file as a dictionary; nil when absent, unreadable or not a dictionary.
    px::Value loadPayApiHost() const;
    px::String payApiHttpsHost() const;
    px::String payApiHttpHost() const;
    // From the developer settings outside the release environment (nil when empty), else built in.
    px::String lifeApiHttpsHost() const;
    px::String polymerPayApiHttpsHost() const;
    // From the developer settings outside the release environment, else nil.
    px::String scanBarcodeShortURLHost() const;
    // YES when the main bundle holds "Settings.bundle" with "Root.plist".
    bool isSettingsBundleExist() const;

    // Percent-encodes the UTF-8 bytes of everything but ASCII letters, digits, "-", "." and "_";
    // "" for nil.
    static px::String encodeURL(const px::String& text);

    bool isExternalLoadHost() const { return isExternalLoadHost_.load(); }
    void setIsExternalLoadHost(bool external) { isExternalLoadHost_.store(external); }
    // Kept for the host; nothing here uses it.
    px::ObjectRef navDelegate() const;
    void setNavDelegate(const px::ObjectRef& delegate);

protected:
    TulvanWalletCommonLogicConstant() = default;

private:
    px::String payApiHost(const char* key) const;
    px::String developerHost(const char* key, const char* builtIn) const;

    std::atomic<bool> isExternalLoadHost_{false};
    mutable std::mutex delegateMutex_;
    std::weak_ptr<px::Object> navDelegate_;
};

using TulvanWalletCommonLogicConstantRef = std::shared_ptr<TulvanWalletCommonLogicConstant>;

}  // namespace qxw
