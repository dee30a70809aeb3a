#pragma once
#include <px/base/Data.h>
#include <px/base/String.h>
#include <px/base/Value.h>

namespace qxw {

// AES with 32-byte keys (zero-filled or cut) and PKCS#7 padding, and the device-local encryption
// of ptoken data under a key built at run time from the app and the device.
class KIRUEncryptorAES {
public:
    static px::Data encryptDataKeyIv(const px::Data& data, const px::Data& key, const px::Data& iv);
    static px::Data decryptDataKeyIv(const px::Data& data, const px::Data& key, const px::Data& iv);
    static px::Data encryptStringKeyStringIvString(const px::String& text, const px::String& key, const px::String& iv);
    static px::String decryptDataKeyStringIvString(const px::Data& data, const px::String& key, const px::String& iv);
    static px::Data encryptDataFromObjectKeyStringIvString(const px::Value& object, const px::String& key,
                                                           const px::String& iv);
    static px::Value decryptObjectFromDataKeyStringIvString(const px::Data& data, const px::String& key,
                                                            const px::String& iv);
    static px::Data encryptedLocalPdata(const px::String& text);
    static px::String decryptedLocalPtoken(const px::Data& data);
    // 16 bytes from the system's secure random generator.
    static px::Data generateIv();
    // Builds the local key and IV once per launch (from the app's bundle id and the device id).
    static void loadAESForLocalPdata();
    // The local key and IV of a given device id from now on (the device id changed: what was
    // sealed under the old one is sealed again under the new one).
    static void useLocalKeyOfDeviceId(const px::String& deviceId);
};

}  // namespace qxw
