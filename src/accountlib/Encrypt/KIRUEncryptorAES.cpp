/*
 * Wraps AES-CBC with PKCS#7 padding for bytes, texts and JSON objects, and seals device-local
 * texts under a key held for the session. The text and object forms convert their input and end in
 * the two byte forms, which fit key and IV to 32 and 16 bytes and turn a cipher failure into nil.
 * The local key and IV live in a session singleton with its own mutex. Both local calls first make
 * sure the pair exists, then copy it out under the lock and run the cipher after releasing it.
 */
#include "accountlib/Encrypt/KIRUEncryptorAES.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include <px/crypto/Aes.h>
#include <px/crypto/Random.h>
#include <px/storage/Bundle.h>
#include <px/system/Session.h>

#include "accountlib/Config/KIRUSettings.h"
#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Utils/KIRUJSONUtility.h"
#include "accountlib/Utils/NSString+KIRUStringAdditions.h"

namespace qxw {

namespace {
// Gives exactly n bytes: with n = 32 a 5-byte key is followed by 27 zeros, and a 40-byte key loses
// its last 8. Nil gives n zeros, not an empty field.
px::Data field(const px::Data& bytes, std::size_t n) {
    std::vector<uint8_t> f(n, 0);
    if (!bytes.isNil()) std::copy_n(bytes.bytes(), std::min(n, bytes.length()), f.begin());
    return px::Data(std::move(f));
}

// The local key of one launch: made on first use from the bundle id and the device id.
struct LocalPdataKey {
    static std::shared_ptr<LocalPdataKey> create() { return std::make_shared<LocalPdataKey>(); }
    std::mutex mutex;
    px::String key, iv;
};
std::shared_ptr<LocalPdataKey> localKey() { return px::system::session().singleton<LocalPdataKey>(); }
}  // namespace

// Empty input that is not nil is still encrypted: the padding adds 1 to 16 bytes, so 0 bytes
// become 16 and 16 become 32.
px::Data KIRUEncryptorAES::encryptDataKeyIv(const px::Data& data, const px::Data& key, const px::Data& iv) {
    if (data.isNil()) return {};
    auto r = px::crypto::aesCbcEncrypt(field(key, 32), field(iv, 16), data, px::crypto::AesPadding::PKCS7);
    return r.ok() ? r.data : px::Data();
}

// A wrong key mostly shows as bad padding and so as nil, but the padding can fit by chance, so a
// result does not prove that the key was right.
px::Data KIRUEncryptorAES::decryptDataKeyIv(const px::Data& data, const px::Data& key, const px::Data& iv) {
    if (data.isNil()) return {};
    auto r = px::crypto::aesCbcDecrypt(field(key, 32), field(iv, 16), data, px::crypto::AesPadding::PKCS7);
    return r.ok() ? r.data : px::Data();
}

px::Data KIRUEncryptorAES::encryptStringKeyStringIvString(const px::String& text, const px::String& key,
                                                          const px::String& iv) {
    if (text.isNil()) return {};
    return encryptDataKeyIv(px::Data::fromUtf8(text), px::Data::fromUtf8(key), px::Data::fromUtf8(iv));
}

px::String KIRUEncryptorAES::decryptDataKeyStringIvString(const px::Data& data, const px::String& key,
                                                          const px::String& iv) {
    const px::Data plain = decryptDataKeyIv(data, px::Data::fromUtf8(key), px::Data::fromUtf8(iv));
    if (plain.isNil()) return {};
    return plain.utf8String();
}

// An object that yields no JSON text gives nil here, so nothing is encrypted in its place.
px::Data KIRUEncryptorAES::encryptDataFromObjectKeyStringIvString(const px::Value& object, const px::String& key,
                                                                  const px::String& iv) {
    const px::String json = KIRUJSONUtility::stringFromJSONObject(object);
    if (json.isNil()) return {};
    return encryptStringKeyStringIvString(json, key, iv);
}

px::Value KIRUEncryptorAES::decryptObjectFromDataKeyStringIvString(const px::Data& data, const px::String& key,
                                                                   const px::String& iv) {
    return KIRUJSONUtility::objectFromJSONString(decryptDataKeyStringIvString(data, key, iv));
}

namespace {
// The caller holds k.mutex, because key and IV belong together and are written one after the
// other.
void setLocalKeyOfDeviceId(LocalPdataKey& k, const px::String& deviceId) {
    px::String bundleId;
    if (auto main = px::storage::Bundle::mainBundle()) bundleId = main->bundleIdentifier();
    px::String source =
        (bundleId.isNil() ? px::String::empty() : bundleId) + (deviceId.isNil() ? px::String::empty() : deviceId);
    // Ten characters or fewer do not count as a source, and the setting takes their place:
    // "com.a.b" (7) without a device id uses the setting, with a 4-character device id the 11
    // joined characters are kept.
    if (source.length() <= 10) source = KIRUSettings::shared()->stringForSetting("shareKey");
    k.key = KIRUStringAdditions::kiru_md5Encrypt(source);
    // The IV is the key text reversed, so both change with the source; data sealed under one
    // device id does not open under another's pair.
    k.iv = KIRUStringAdditions::kiru_reverse(k.key);
}
}  // namespace

void KIRUEncryptorAES::loadAESForLocalPdata() {
    auto k = localKey();
    {
        std::lock_guard<std::mutex> lock(k->mutex);
        if (!k->key.isNil() && !k->iv.isNil()) return;
    }
    // Asked outside the lock: finding the device id may itself set the key (useLocalKeyOfDeviceId).
    const px::String deviceId = KIRUMainManager::sharedManager()->KIRUCUID();
    // Looked at again because the lookup above, or another thread, may have set the pair
    // meanwhile; that pair is kept, since data may already be sealed under it.
    std::lock_guard<std::mutex> lock(k->mutex);
    if (!k->key.isNil() && !k->iv.isNil()) return;
    setLocalKeyOfDeviceId(*k, deviceId);
}

// Replaces the pair even when one is set, unlike loadAESForLocalPdata. Data sealed under the old
// pair has to be opened before this call.
void KIRUEncryptorAES::useLocalKeyOfDeviceId(const px::String& deviceId) {
    auto k = localKey();
    std::lock_guard<std::mutex> lock(k->mutex);
    setLocalKeyOfDeviceId(*k, deviceId);
}

px::Data KIRUEncryptorAES::encryptedLocalPdata(const px::String& text) {
    loadAESForLocalPdata();
    auto k = localKey();
    px::String key, iv;
    {
        // Key and IV are copied under one lock, so a change of device id on another thread cannot
        // pair an old key with a new IV.
        std::lock_guard<std::mutex> lock(k->mutex);
        key = k->key;
        iv = k->iv.substringToIndex(16);
    }
    return encryptStringKeyStringIvString(text, key, iv);
}

// Takes the key and the first 16 characters of the IV just as encryptedLocalPdata does; a change
// to one must be made to both.
px::String KIRUEncryptorAES::decryptedLocalPtoken(const px::Data& data) {
    loadAESForLocalPdata();
    auto k = localKey();
    px::String key, iv;
    {
        std::lock_guard<std::mutex> lock(k->mutex);
        key = k->key;
        iv = k->iv.substringToIndex(16);
    }
    return decryptDataKeyStringIvString(data, key, iv);
}

px::Data KIRUEncryptorAES::generateIv() { return px::crypto::secureRandomBytes(16); }

}  // namespace qxw
