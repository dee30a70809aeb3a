#pragma once
#include <cstdint>
#include <memory>

#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>

namespace qxw {

// What the account server knows of an account's voice print: the record the voice look-ups hand
// the host. `voiceEncryptedUid` stays the server's encrypted text (a later voice login sends it
// back as "id"); `voiceUid` and `luckNumber` are read from the encrypted fields.
class KIRUVoiceInfo : public px::Object {
public:
    static std::shared_ptr<KIRUVoiceInfo> create();
    // Nil for a value that is not a dictionary.
    static std::shared_ptr<KIRUVoiceInfo> initWithDictionary(const px::Value& dictionary);

    px::String voiceDisplayname;
    px::String voiceUid;
    px::String voiceEncryptedUid;
    px::String voiceAuthsid;
    px::String voiceToken;
    bool voiceNeedVerify = false;
    bool isVoiceUser = false;
    int64_t luckNumber = 0;
    bool voiceOpened = false;

    // The record's own keys ("voiceEncrypteduid" and "voiceNeedverify" with their small letters);
    // absent texts left out, flags and the luck number always there.
    px::Dictionary toDictionary() const;

    px::String className() const override { return "KIRUVoiceInfo"; }
    px::String description() const override;

protected:
    KIRUVoiceInfo() = default;
};

using KIRUVoiceInfoRef = std::shared_ptr<KIRUVoiceInfo>;

}  // namespace qxw
