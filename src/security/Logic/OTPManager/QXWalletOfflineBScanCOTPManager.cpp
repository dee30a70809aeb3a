#include "security/Logic/OTPManager/QXWalletOfflineBScanCOTPManager.h"

#include <array>
#include <exception>
#include <mutex>

#include <px/dispatch/NotificationCenter.h>
#include <px/dispatch/Queue.h>
#include <px/system/Session.h>
#include <px/ui/ApplicationServices.h>

#include "security/Logic/OTPManager/OTP/QXWalletSoftToken.h"
#include "security/Logic/OTPManager/QXWalletOTPLoginSource.h"
#include "security/Logic/OTPManager/QXWalletOTPManager.h"
#include "security/Logic/OTPManager/QXWalletOTPSettings.h"
#include "security/Utils/Encrypt/LibPolarssl/TulvanWalletEncrypt.h"

namespace qxw {

namespace {

constexpr std::size_t kCodeLength = 15;
constexpr std::size_t kScrambledFrom = 4;  // positions 4 to 14 are rotated and shifted
constexpr std::size_t kScrambledCount = 11;
constexpr uint64_t kSyncTimeoutSeconds = 30;

// The class's start in one launch: `load` and `initialize` run once, at its first use.
struct OfflineClassState {
    static std::shared_ptr<OfflineClassState> create() { return std::make_shared<OfflineClassState>(); }
    std::once_flag started;
    px::ObjectRef activeObserver;
    ~OfflineClassState() {
        if (activeObserver) px::dispatch::NotificationCenter::defaultCenter()->removeObserver(activeObserver);
    }
};

void startClass() {
    if (!px::system::Session::isRunning()) return;
    auto state = px::system::session().singleton<OfflineClassState>();
    std::call_once(state->started, [] {
        QXWalletOfflineBScanCOTPManager::load();
        QXWalletOfflineBScanCOTPManager::initialize();
    });
}

// The exchange of positions 1 to 6 (source index of each of them), from the settings.
std::optional<std::array<int, 6>> permutation() {
    const std::string text = otpsettings::value(otpsettings::kOfflineCodePermutation).string().utf8();
    if (text.size() != 6) return std::nullopt;
    std::array<int, 6> order{};
    unsigned seen = 0;
    for (std::size_t i = 0; i < 6; ++i) {
        const int position = text[i] - '0';
        if (position < 1 || position > 6 || (seen & (1u << position))) return std::nullopt;
        seen |= 1u << position;
        order[i] = position;
    }
    return order;
}

}  // namespace

void QXWalletOfflineBScanCOTPManager::load() { qxWalletSyncTime(); }

void QXWalletOfflineBScanCOTPManager::initialize() {
    if (!px::system::Session::isRunning()) return;
    auto state = px::system::session().singleton<OfflineClassState>();
    if (state->activeObserver) return;
    state->activeObserver = px::dispatch::NotificationCenter::defaultCenter()->addObserver(
        px::ui::ApplicationDidBecomeActiveNotification, nullptr, nullptr,
        [](const px::dispatch::Notification&) { qxWalletSyncTime(); });
}

void QXWalletOfflineBScanCOTPManager::qxWalletSyncTime() {
    px::dispatch::Queue::global()->async([] { qxWalletSyncTime(kSyncTimeoutSeconds); });
}

int64_t QXWalletOfflineBScanCOTPManager::qxWalletSyncTime(uint64_t timeoutSeconds) {
    return QXWalletSoftToken::qxWalletSyncTime(timeoutSeconds);
}

bool QXWalletOfflineBScanCOTPManager::qxWalletSaveOTPTokenKeyChainTokenKeyChainSeedKeyChainKey(
    const px::String& token, const px::String& tokenService, const px::String& seedService,
    const px::String& keyService) {
    startClass();
    return QXWalletOTPManager::saveTokenSet(token, getUid(), {tokenService, seedService, keyService});
}

bool QXWalletOfflineBScanCOTPManager::qxWalletSaveOTPInfo(const px::String& serverText) {
    startClass();
    try {
        const px::String plain = TulvanWalletEncrypt::safePayDecrypt(serverText);
        if (plain.isEmpty()) return false;
        if (!QXWalletSoftToken::create()->qxWalletLoadFromSecureString(plain)) return false;
        const auto services = QXWalletOTPTokenServices::offline();
        return qxWalletSaveOTPTokenKeyChainTokenKeyChainSeedKeyChainKey(plain, services.token, services.seed,
                                                                        services.key);
    } catch (const std::exception&) {
        return false;
    }
}

px::String QXWalletOfflineBScanCOTPManager::qxWalletGetOTPTokenCode() {
    startClass();
    try {
        auto token = QXWalletOTPManager::storedToken(QXWalletOTPTokenServices::offline());
        if (!token) return px::String();
        const px::String code = token->qxWalletGetCurrentCode(QXWalletSoftToken::qxWalletGetServerTime());
        const px::String serial = token->qxWalletGetSerialNumber();
        if (code.isEmpty() || serial.isEmpty()) return px::String();
        return qxWalletBScanCEncryptCode(code + serial);
    } catch (const std::exception&) {
        return px::String();
    }
}

px::String QXWalletOfflineBScanCOTPManager::getUid() {
    try {
        auto source = QXWalletOTPLoginSource::current();
        if (!source) return px::String();
        std::optional<px::Value> info = source->hostLoginInfo();
        return info ? QXWalletOTPManager::uidFromLoginInfo(*info) : px::String();
    } catch (const std::exception&) {
        return px::String();
    }
}

void QXWalletOfflineBScanCOTPManager::qxwalletCleanOTPInfo() {
    startClass();
    QXWalletOTPManager::cleanTokenSet(getUid(), QXWalletOTPTokenServices::offline());
}

bool QXWalletOfflineBScanCOTPManager::qxWalletIsExistOTPTokenCode() {
    startClass();
    try {
        return QXWalletOTPManager::storedToken(QXWalletOTPTokenServices::offline()) != nullptr;
    } catch (const std::exception&) {
        return false;
    }
}

px::String QXWalletOfflineBScanCOTPManager::qxWalletBScanCEncryptCode(const px::String& text) {
    const std::string& in = text.utf8();
    if (text.isNil() || in.size() != kCodeLength) return px::String();
    for (char c : in)
        if (c < '0' || c > '9') return px::String();
    const auto order = permutation();
    if (!order) return px::String();
    std::string code = in;
    // 1. Rotate positions 4 to 14 right by the digit at position 3.
    const std::size_t d = std::size_t(in[3] - '0');
    if (d != 0) {
        for (std::size_t i = 0; i < kScrambledCount; ++i)
            code[kScrambledFrom + (i + d) % kScrambledCount] = in[kScrambledFrom + i];
    }
    // 2. Add positions 0 to 2 as a repeating three-digit addend, digit by digit.
    for (std::size_t k = 0; k < kScrambledCount; ++k) {
        const int digit = code[kScrambledFrom + k] - '0';
        const int addend = code[k % 3] - '0';
        code[kScrambledFrom + k] = char('0' + (digit + addend) % 10);
    }
    // 3. Exchange positions 1 to 6 by the shared permutation.
    const std::string before = code;
    for (std::size_t i = 0; i < 6; ++i) code[i + 1] = before[std::size_t((*order)[i])];
    return px::String(code);
}

}  // namespace qxw
