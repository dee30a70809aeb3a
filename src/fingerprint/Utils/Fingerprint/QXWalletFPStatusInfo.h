#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

// Status codes of the fingerprint operations (5 is not used).
inline constexpr int64_t kQXWalletFPStatusAvailable = 0;            // Touch ID can be used now
inline constexpr int64_t kQXWalletFPStatusNotAvailable = 1;         // Touch ID is not available
inline constexpr int64_t kQXWalletFPStatusVerified = 2;             // the fingerprint was verified
inline constexpr int64_t kQXWalletFPStatusVerifyFailed = 3;         // verification failed otherwise
inline constexpr int64_t kQXWalletFPStatusOpened = 4;               // fingerprint pay opened
inline constexpr int64_t kQXWalletFPStatusOpenFailed = 6;           // opening failed
inline constexpr int64_t kQXWalletFPStatusClosed = 7;               // fingerprint pay closed
inline constexpr int64_t kQXWalletFPStatusCloseFailed = 8;          // closing failed
inline constexpr int64_t kQXWalletFPStatusSystemTooOld = 9;         // system older than 8.0
inline constexpr int64_t kQXWalletFPStatusOpenButUnavailable = 10;  // on, but Touch ID unavailable now
inline constexpr int64_t kQXWalletFPStatusUserCancel = 11;          // the user cancelled
inline constexpr int64_t kQXWalletFPStatusPasscodeNotSet = 12;      // no device passcode
inline constexpr int64_t kQXWalletFPStatusNotEnrolled = 13;         // no fingerprint enrolled
inline constexpr int64_t kQXWalletFPStatusUserFallback = 14;        // the user chose the fallback
inline constexpr int64_t kQXWalletFPStatusSystemCancel = 15;        // the system cancelled

// What a fingerprint operation reports.
class QXWalletFPStatusInfo : public px::Object {
    PX_CLASS("QXWalletFPStatusInfo")
    static std::shared_ptr<QXWalletFPStatusInfo> create(int64_t status = kQXWalletFPStatusAvailable);
    virtual void init() {}

    int64_t fingerprintStatus() const { return fingerprintStatus_; }
    void setFingerprintStatus(int64_t status) { fingerprintStatus_ = status; }

    px::String description() const override;

protected:
    QXWalletFPStatusInfo() = default;

private:
    int64_t fingerprintStatus_ = kQXWalletFPStatusAvailable;
};

using QXWalletFPStatusInfoRef = std::shared_ptr<QXWalletFPStatusInfo>;
using QXWalletFPStatusCallback = std::function<void(const QXWalletFPStatusInfoRef& status)>;

}  // namespace qxw
