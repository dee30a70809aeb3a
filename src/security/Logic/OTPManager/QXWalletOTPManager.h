#pragma once
#include <cstdint>
#include <memory>

#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

class QXWalletSoftToken;

// Keychain services of a token set: the fingerprint-payment set and the offline-code set.
inline constexpr const char* kQXWalletTokenStorageKeyChainID = "QXWalletTokenStorageKeyChainID";
inline constexpr const char* kQXWalletTokenStorageKeyChainToken = "QXWalletTokenStorageKeyChainToken";
inline constexpr const char* kQXWalletTokenStorageKeyChainSeed = "QXWalletTokenStorageKeyChainSeed";
inline constexpr const char* kQXWalletTokenStorageKeyChainKey = "QXWalletTokenStorageKeyChainKey";
inline constexpr const char* kQXWalletTokenStorageOfflineKeyChainToken = "QXWalletTokenStorageOfflineKeyChainToken";
inline constexpr const char* kQXWalletTokenStorageOfflineKeyChainSeed = "QXWalletTokenStorageOfflineKeyChainSeed";
inline constexpr const char* kQXWalletTokenStorageOfflineKeyChainKey = "QXWalletTokenStorageOfflineKeyChainKey";

// Keys of qxWalletGetOTPInfo's dictionary.
inline constexpr const char* kQXWalletOTPInfoSerialNum = "serialNum";
inline constexpr const char* kQXWalletOTPInfoTokenCode = "tokenCode";

// The three keychain services of one kind of token set.
struct QXWalletOTPTokenServices {
    px::String token;
    px::String seed;
    px::String key;
    static QXWalletOTPTokenServices fingerprint();
    static QXWalletOTPTokenServices offline();
};

// The soft tokens of fingerprint payment, kept per user and host application in the keychain,
// and the storage routines the offline codes share. Class operations only; none raises: failures
// give NO, nil or nothing.
//
// A token set is three keychain items under the account "QXWalletTokenStorageKeyChainID" + user
// id + bundle id: the token scrambled with the user id and followed by a random seed, and the
// seed, both AES-encrypted under a fresh random key R; and R under the local key. Nothing of it
// is kept anywhere else.
class QXWalletOTPManager : public px::Object {
    PX_CLASS("QXWalletOTPManager")
    // XOR of the text's UTF-8 bytes with the key's characters in turn, as lower-case hex.
    static px::String xorEncryptForPlainTextKey(const px::String& text, const px::String& key);
    // The reverse; the input itself when it does not descramble to UTF-8 text.
    static px::String xorDecryptForEncryptionKey(const px::String& hex, const px::String& key);

    // Saves a plain token text for the user (nil or "" uid: getUid). YES when the three items
    // read back.
    static bool qxWalletSaveOTPTokenUid(const px::String& token, const px::String& uid);
    // The current user id (the host delegate's login "uid", else the main manager's); nil when
    // unknown.
    static px::String getUid();
    // The "uid" of the host's login information: nil when absent, null or empty.
    static px::String uidFromLoginInfo(const px::Value& loginInfo);
    // The plain token text of the current user's set under the three services; nil when absent.
    static px::String qxWalletGetOTPTokenKeyChainSeedKeyChainKey(const px::String& tokenService,
                                                                 const px::String& seedService,
                                                                 const px::String& keyService);
    // Decrypts the token text the server sent (session key), checks it parses and saves it.
    static bool qxWalletSaveOTPInfoUid(const px::String& serverText, const px::String& uid);
    // {"serialNum", "tokenCode"} of the fingerprint token, each encrypted with the session key;
    // nil without a usable token.
    static px::Value qxWalletGetOTPInfo();
    static int64_t qxWalletSyncTime(uint64_t timeoutSeconds);
    // YES when a fingerprint token is stored for the current user and parses.
    static bool qxWalletIsExistOTPInfo();
    // Removes the current user's fingerprint token set.
    static void qxwalletCleanOTPInfo();

    // ---- storage shared with the offline codes ------------------------------------------------
    static bool saveTokenSet(const px::String& token, const px::String& uid, const QXWalletOTPTokenServices& services);
    static void cleanTokenSet(const px::String& uid, const QXWalletOTPTokenServices& services);
    // The current user's stored token of that kind, loaded; nullptr when absent or unreadable.
    static std::shared_ptr<QXWalletSoftToken> storedToken(const QXWalletOTPTokenServices& services);
    // "QXWalletTokenStorageKeyChainID" + uid + bundle id (or without the bundle id: the older form).
    static px::String storageAccount(const px::String& uid, bool withBundleId = true);

protected:
    QXWalletOTPManager() = default;
};

// Fill `out` with a fresh random text of 32 digits and ASCII letters and a terminating zero.
void qxWalletGetRandomKey(char out[33]);
void qxWalletGetSeedKey(char out[33]);

}  // namespace qxw
