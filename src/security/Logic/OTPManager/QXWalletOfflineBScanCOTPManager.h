#pragma once
#include <cstdint>

#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

// The offline pay code a merchant scans: a 15-digit code made from the user's offline soft
// token (current code followed by its serial number, scrambled). Class operations only; none
// raises. The first use of the class in a launch runs `load` and `initialize`: a clock
// synchronisation, and another one each time the application becomes active.
class QXWalletOfflineBScanCOTPManager : public px::Object {
    PX_CLASS("QXWalletOfflineBScanCOTPManager")
    static void load();
    static void initialize();
    // On a global queue: qxWalletSyncTime(30).
    static void qxWalletSyncTime();
    static int64_t qxWalletSyncTime(uint64_t timeoutSeconds);
    // Saves a plain token under the given services for the user of getUid.
    static bool qxWalletSaveOTPTokenKeyChainTokenKeyChainSeedKeyChainKey(const px::String& token,
                                                                         const px::String& tokenService,
                                                                         const px::String& seedService,
                                                                         const px::String& keyService);
    // Decrypts the server's token text (session key), checks it parses and saves it offline.
    static bool qxWalletSaveOTPInfo(const px::String& serverText);
    // The 15-digit offline pay code; nil without a usable token.
    static px::String qxWalletGetOTPTokenCode();
    // The host delegate's login "uid"; nil when it does not answer.
    static px::String getUid();
    static void qxwalletCleanOTPInfo();
    static bool qxWalletIsExistOTPTokenCode();
    // The scrambled code of a 15-digit text; nil for anything else.
    static px::String qxWalletBScanCEncryptCode(const px::String& text);

protected:
    QXWalletOfflineBScanCOTPManager() = default;
};

}  // namespace qxw
