/*
 * Keeps a user's one-time-password token in the keychain as three encrypted values and produces
 * the encrypted serial number and code from it. Saving XORs the token text with the user id,
 * appends a random seed text and encrypts the result under a random key; the seed is encrypted
 * under that key too, and the key itself by safePayLocalEncrypt. plainToken undoes these steps in
 * reverse, using the seed to find where the token ends. The user id enters both the account name
 * and the XOR, so a set can be read only under the id it was saved with.
 */
#include "security/Logic/OTPManager/QXWalletOTPManager.h"

#include <cstring>
#include <exception>
#include <string>

#include <px/crypto/Random.h>
#include <px/storage/Keychain.h>
#include <px/storage/UserDefaults.h>

#include "security/Logic/OTPManager/OTP/QXWalletSoftToken.h"
#include "security/Logic/OTPManager/QXWalletOTPLoginSource.h"
#include "security/Utils/Encrypt/LibPolarssl/TulvanWalletEncrypt.h"
#include "security/Utils/Encrypt/LibPolarssl/encrypt_util.h"
#include "security/Utils/SystemInfo/QXWalletSystemInfo.h"

namespace qxw {

namespace {

constexpr std::size_t kRandomTextLength = 32;
constexpr std::size_t kMaxJoinedLength = 10240;

// A 33-byte buffer that is wiped when it goes away.
struct KeyBuffer {
    // The extra zero byte ends the text, which lets saveTokenSet measure it with strlen.
    char text[kRandomTextLength + 1] = {};
    ~KeyBuffer() { encrypt_util::wipe(text, sizeof text); }
    const unsigned char* bytes() const { return reinterpret_cast<const unsigned char*>(text); }
};

// Reports failure through the content: when the random text does not have 32 characters the buffer
// stays all zero, and the strlen test in saveTokenSet then stops the save.
void fillRandomText(char out[33]) {
    const px::String text = px::crypto::randomString(kRandomTextLength, px::crypto::kDigitsAndLetters);
    std::memset(out, 0, kRandomTextLength + 1);
    if (text.utf8().size() == kRandomTextLength) std::memcpy(out, text.utf8().data(), kRandomTextLength);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

px::String readItem(const px::String& service, const px::String& account) {
    return px::storage::KeychainQuery::passwordForServiceAccount(service, account);
}

bool writeItem(const px::String& value, const px::String& service, const px::String& account) {
    return px::storage::KeychainQuery::setPasswordForServiceAccount(value, service, account);
}

void deleteItem(const px::String& service, const px::String& account) {
    px::storage::KeychainQuery::deletePasswordForServiceAccount(service, account);
}

// One token set's three stored values.
struct StoredSet {
    px::String token, seed, key;
    bool complete() const { return !token.isEmpty() && !seed.isEmpty() && !key.isEmpty(); }
};

// A set is used only when all three are there: once one is missing, the rest is not read.
StoredSet readSet(const QXWalletOTPTokenServices& s, const px::String& account) {
    StoredSet set;
    set.token = readItem(s.token, account);
    if (set.token.isEmpty()) return set;
    set.seed = readItem(s.seed, account);
    if (set.seed.isEmpty()) return set;
    set.key = readItem(s.key, account);
    return set;
}

bool writeSet(const StoredSet& set, const QXWalletOTPTokenServices& s, const px::String& account) {
    // All three writes are tried even if an earlier one fails. The result is true only when each
    // succeeded, and locateSet relies on that before it deletes the place a set came from.
    const bool token = writeItem(set.token, s.token, account);
    const bool seed = writeItem(set.seed, s.seed, account);
    const bool key = writeItem(set.key, s.key, account);
    return token && seed && key;
}

void deleteSet(const QXWalletOTPTokenServices& s, const px::String& account) {
    deleteItem(s.token, account);
    deleteItem(s.seed, account);
    deleteItem(s.key, account);
}

// Earlier versions mirrored each value into a user default named service + account. The values
// are kept in the keychain only: a mirror left behind is read once, moved and removed.
StoredSet readMirror(const QXWalletOTPTokenServices& s, const px::String& account) {
    auto defaults = px::storage::UserDefaults::standardUserDefaults();
    auto text = [&](const px::String& service) { return defaults->objectForKey(service + account).string(); };
    return {text(s.token), text(s.seed), text(s.key)};
}

void removeMirror(const QXWalletOTPTokenServices& s, const px::String& account) {
    auto defaults = px::storage::UserDefaults::standardUserDefaults();
    bool had = false;
    for (const px::String& service : {s.token, s.seed, s.key}) {
        if (defaults->objectForKey(service + account).isNil()) continue;
        defaults->removeObjectForKey(service + account);
        had = true;
    }
    if (had) defaults->synchronize();
}

// The stored values of the user's set: the keychain items of the account, else a legacy mirror,
// else the items of the older account (both moved to the current account when complete).
StoredSet locateSet(const QXWalletOTPTokenServices& s, const px::String& uid) {
    const px::String account = QXWalletOTPManager::storageAccount(uid);
    StoredSet set = readSet(s, account);
    if (set.complete()) return set;
    StoredSet mirror = readMirror(s, account);
    if (mirror.complete()) {
        // The mirror goes only after all three keychain writes succeeded, so a failed move can be
        // repeated on a later read. The values are returned either way.
        if (writeSet(mirror, s, account)) removeMirror(s, account);
        return mirror;
    }
    const px::String older = QXWalletOTPManager::storageAccount(uid, false);
    StoredSet old = readSet(s, older);
    // An incomplete set is answered as an empty one, so the caller gets either all three values or
    // none.
    if (!old.complete()) return {};
    if (writeSet(old, s, account)) deleteSet(s, older);
    return old;
}

px::String plainToken(const QXWalletOTPTokenServices& s) {
    const px::String uid = QXWalletOTPManager::getUid();
    if (uid.isEmpty()) return px::String();
    StoredSet set = locateSet(s, uid);
    if (!set.complete()) return px::String();
    // The random key has to be recovered first, because the seed and the token are both encrypted
    // under it. The length test also protects the copy below, which always takes 32 bytes.
    const px::String randomKey = TulvanWalletEncrypt::safePayLocalDecrypt(set.key);
    if (randomKey.utf8().size() != kRandomTextLength) return px::String();
    KeyBuffer r;
    std::memcpy(r.text, randomKey.utf8().data(), kRandomTextLength);
    const px::String seed = TulvanWalletEncrypt::decryptKey(set.seed, r.bytes());
    const px::String joined = TulvanWalletEncrypt::decryptKey(set.token, r.bytes());
    if (seed.isEmpty() || joined.isEmpty()) return px::String();
    // The seed marks the end of the scrambled token. With user id "1", the token "ab" was stored
    // as "5053" followed by the seed, so the seed is found at 4 and "5053" decrypts to "ab". A
    // position of 0 would mean an empty token.
    const std::size_t at = joined.utf8().find(seed.utf8());
    if (at == std::string::npos || at == 0) return px::String();
    const px::String token =
        QXWalletOTPManager::xorDecryptForEncryptionKey(px::String(joined.utf8().substr(0, at)), uid);
    return token.isEmpty() ? px::String() : token;
}

}  // namespace

QXWalletOTPTokenServices QXWalletOTPTokenServices::fingerprint() {
    return {kQXWalletTokenStorageKeyChainToken, kQXWalletTokenStorageKeyChainSeed, kQXWalletTokenStorageKeyChainKey};
}

QXWalletOTPTokenServices QXWalletOTPTokenServices::offline() {
    return {kQXWalletTokenStorageOfflineKeyChainToken, kQXWalletTokenStorageOfflineKeyChainSeed,
            kQXWalletTokenStorageOfflineKeyChainKey};
}

// Gives a token only when the stored text both decrypts and parses. Exceptions pass through to the
// caller; qxWalletGetOTPInfo and qxWalletIsExistOTPInfo catch them.
QXWalletSoftTokenRef QXWalletOTPManager::storedToken(const QXWalletOTPTokenServices& services) {
    const px::String text = plainToken(services);
    if (text.isEmpty()) return nullptr;
    auto token = QXWalletSoftToken::create();
    return token->qxWalletLoadFromSecureString(text) ? token : nullptr;
}

void qxWalletGetRandomKey(char out[33]) { fillRandomText(out); }
void qxWalletGetSeedKey(char out[33]) { fillRandomText(out); }

// XORs each byte with the key byte at the same position, repeating the key, and writes two
// lower-case hexadecimal digits: "a" under key "1" is 0x61 ^ 0x31 = 0x50, written "50". With an
// empty key the bytes are only converted to hexadecimal.
px::String QXWalletOTPManager::xorEncryptForPlainTextKey(const px::String& text, const px::String& key) {
    static const char* hex = "0123456789abcdef";
    const std::string& plain = text.utf8();
    const std::string& k = key.utf8();
    std::string out;
    out.reserve(plain.size() * 2);
    for (std::size_t i = 0; i < plain.size(); ++i) {
        // The unsigned type keeps the shift below within 0 to 15 for UTF-8 bytes above 0x7F, which
        // could be negative as plain char.
        unsigned char byte = static_cast<unsigned char>(plain[i]);
        if (!k.empty()) byte ^= static_cast<unsigned char>(k[i % k.size()]);
        out += hex[byte >> 4];
        out += hex[byte & 0x0F];
    }
    return px::String(out);
}

px::String QXWalletOTPManager::xorDecryptForEncryptionKey(const px::String& text, const px::String& key) {
    const std::string& s = text.utf8();
    const std::string& k = key.utf8();
    std::string bytes;
    // i steps over characters and j over bytes, so each byte meets the key position it had in
    // xorEncryptForPlainTextKey. An odd last character is not read.
    for (std::size_t i = 0, j = 0; i + 1 < s.size(); i += 2, ++j) {
        unsigned value = 0;
        int consumed = 0;
        for (std::size_t c = i; c < i + 2; ++c) {
            const int d = hexDigit(s[c]);
            if (d < 0) break;
            value = value * 16 + unsigned(d);
            ++consumed;
        }
        // A pair with no leading digit, or a 0 followed by a non-digit, discards everything
        // decoded so far. "00" has both digits and goes on, and "1g" counts as 1.
        if (value == 0 && consumed < 2) {
            bytes.clear();
            break;
        }
        unsigned char byte = static_cast<unsigned char>(value);
        if (!k.empty()) byte ^= static_cast<unsigned char>(k[j % k.size()]);
        bytes += static_cast<char>(byte);
    }
    const px::String result = px::String::fromUtf8Bytes(bytes.data(), bytes.size());
    // Text that yields nothing comes back unchanged: "walletotp" fails at "wa" and is returned as
    // it is. A caller that must notice this has to check the result itself, for instance by its
    // length.
    if (result.isEmpty()) return text;
    return result;
}

// The account name is the fixed prefix, the user id and, for the current form, the bundle id.
// Changing the parts or their order would leave sets already stored out of reach.
px::String QXWalletOTPManager::storageAccount(const px::String& uid, bool withBundleId) {
    px::String account = px::String(kQXWalletTokenStorageKeyChainID) + uid;
    if (withBundleId) account = account + QXWalletSystemInfo::shareSystemInfo()->bundleId();
    return account;
}

px::String QXWalletOTPManager::getUid() {
    try {
        auto source = QXWalletOTPLoginSource::current();
        if (!source) return px::String();
        std::optional<px::Value> info = source->hostLoginInfo();
        // Only a host that does not answer leads to the manager's own id. An answer without a
        // usable "uid" is final and means no user, so the two sources are not mixed.
        if (!info) {
            const px::String uid = source->qxWalletUid();
            return uid.isEmpty() ? px::String() : uid;
        }
        return uidFromLoginInfo(*info);
    } catch (const std::exception&) {
        return px::String();
    }
}

px::String QXWalletOTPManager::uidFromLoginInfo(const px::Value& loginInfo) {
    const px::Value uid = loginInfo["uid"];
    if (uid.isNil() || uid.isNull()) return px::String();
    const px::String text = uid.stringValue();
    return text.isEmpty() ? px::String() : text;
}

bool QXWalletOTPManager::saveTokenSet(const px::String& token, const px::String& uid,
                                      const QXWalletOTPTokenServices& services) {
    try {
        if (uid.isEmpty() || token.isEmpty()) return false;
        const px::String scrambled = xorEncryptForPlainTextKey(token, uid);
        if (scrambled.isEmpty()) return false;
        // Two separate random texts: r is the encryption key, s the seed that marks the token's
        // end.
        KeyBuffer r, s;
        qxWalletGetRandomKey(r.text);
        qxWalletGetSeedKey(s.text);
        if (std::strlen(r.text) != kRandomTextLength || std::strlen(s.text) != kRandomTextLength) return false;
        // Scrambling doubles the size, so a token may have at most (10240 - 32) / 2 = 5104 bytes.
        if (scrambled.utf8().size() + kRandomTextLength > kMaxJoinedLength) return false;
        const px::String seedText(std::string(s.text, kRandomTextLength));
        // The seed must come after the scrambled token, since plainToken takes everything before
        // it. Both values use the key in r, so the three belong together and cannot be mixed with
        // those of another save.
        StoredSet set{TulvanWalletEncrypt::encryptKey(scrambled + seedText, r.bytes()),
                      TulvanWalletEncrypt::encryptKey(seedText, r.bytes()),
                      TulvanWalletEncrypt::safePayLocalEncrypt(px::String(std::string(r.text, kRandomTextLength)))};
        if (!set.complete()) return false;
        const px::String account = storageAccount(uid);
        writeSet(set, services, account);
        // locateSet falls back to the mirror when a keychain value is missing, so one left here
        // could bring back an earlier token.
        removeMirror(services, account);
        // Success is judged by reading the three items back, not by the result of writeSet.
        return readSet(services, account).complete();
    } catch (const std::exception&) {
        return false;
    }
}

void QXWalletOTPManager::cleanTokenSet(const px::String& uid, const QXWalletOTPTokenServices& services) {
    try {
        if (uid.isEmpty()) return;
        // Both account forms and the mirror have to be cleared, because locateSet would move a
        // complete set left in either of the other places back to the current account.
        deleteSet(services, storageAccount(uid, false));
        deleteSet(services, storageAccount(uid));
        removeMirror(services, storageAccount(uid));
    } catch (const std::exception&) {}
}

bool QXWalletOTPManager::qxWalletSaveOTPTokenUid(const px::String& token, const px::String& uid) {
    // An empty id means the current user; if there is none either, saveTokenSet gets an empty id
    // and answers false.
    const px::String user = uid.isEmpty() ? getUid() : uid;
    return saveTokenSet(token, user, QXWalletOTPTokenServices::fingerprint());
}

px::String QXWalletOTPManager::qxWalletGetOTPTokenKeyChainSeedKeyChainKey(const px::String& tokenService,
                                                                          const px::String& seedService,
                                                                          const px::String& keyService) {
    try {
        return plainToken({tokenService, seedService, keyService});
    } catch (const std::exception&) {
        return px::String();
    }
}

bool QXWalletOTPManager::qxWalletSaveOTPInfoUid(const px::String& serverText, const px::String& uid) {
    try {
        const px::String plain = TulvanWalletEncrypt::safePayDecrypt(serverText);
        if (plain.isEmpty()) return false;
        // This token is thrown away and serves only as a test: a text without the prefix and all
        // seven fields after it is refused before it can replace the stored set.
        if (!QXWalletSoftToken::create()->qxWalletLoadFromSecureString(plain)) return false;
        return qxWalletSaveOTPTokenUid(plain, uid);
    } catch (const std::exception&) {
        return false;
    }
}

px::Value QXWalletOTPManager::qxWalletGetOTPInfo() {
    try {
        auto token = storedToken(QXWalletOTPTokenServices::fingerprint());
        if (!token) return px::Value();
        const px::String serial = token->qxWalletGetSerialNumber();
        // Uses the offset stored by the last successful qxWalletSyncTime and makes no request
        // itself; with none stored, the code follows the local clock.
        const px::String code = token->qxWalletGetCurrentCode(QXWalletSoftToken::qxWalletGetServerTime());
        if (serial.isEmpty() || code.isEmpty()) return px::Value();
        const px::String encryptedSerial = TulvanWalletEncrypt::safePayEncrypt(serial);
        const px::String encryptedCode = TulvanWalletEncrypt::safePayEncrypt(code);
        if (encryptedSerial.isEmpty() || encryptedCode.isEmpty()) return px::Value();
        return px::Dictionary{{kQXWalletOTPInfoSerialNum, encryptedSerial}, {kQXWalletOTPInfoTokenCode, encryptedCode}};
    } catch (const std::exception&) {
        return px::Value();
    }
}

// Blocks the calling thread until the request ends.
int64_t QXWalletOTPManager::qxWalletSyncTime(uint64_t timeoutSeconds) {
    return QXWalletSoftToken::qxWalletSyncTime(timeoutSeconds);
}

// True only when the set can be decrypted and parsed, not merely when items are present. The
// lookup goes through locateSet, so this query can also move an older set to the current account.
bool QXWalletOTPManager::qxWalletIsExistOTPInfo() {
    try {
        return storedToken(QXWalletOTPTokenServices::fingerprint()) != nullptr;
    } catch (const std::exception&) {
        return false;
    }
}

// The user is looked up at the time of the call, so this has to run while the login source still
// knows the user; with an empty id nothing is deleted.
void QXWalletOTPManager::qxwalletCleanOTPInfo() { cleanTokenSet(getUid(), QXWalletOTPTokenServices::fingerprint()); }

}  // namespace qxw
