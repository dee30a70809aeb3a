#include "accountlib/Models/KIRUVoiceInfo.h"

#include "accountlib/Utils/NSDictionary+KIRUDictionaryAddition.h"

namespace qxw {

using KIRUDictionaryAddition::kiru_integerForKey;
using KIRUDictionaryAddition::kiru_stringForKey;

std::shared_ptr<KIRUVoiceInfo> KIRUVoiceInfo::create() { return std::shared_ptr<KIRUVoiceInfo>(new KIRUVoiceInfo()); }

std::shared_ptr<KIRUVoiceInfo> KIRUVoiceInfo::initWithDictionary(const px::Value& dictionary) {
    if (!dictionary.isDictionary()) return nullptr;
    auto info = create();
    info->voiceDisplayname = kiru_stringForKey(dictionary, "displayname");
    info->voiceUid = kiru_stringForKey(dictionary, "uid");
    info->voiceEncryptedUid = kiru_stringForKey(dictionary, "id");
    info->voiceAuthsid = kiru_stringForKey(dictionary, "authsid");
    info->voiceToken = kiru_stringForKey(dictionary, "token");
    // A number or a text gives its truth value; anything else reads as NO.
    info->voiceNeedVerify = dictionary["needverify"].boolValue();
    info->isVoiceUser = dictionary["voice"].boolValue();
    info->luckNumber = kiru_integerForKey(dictionary, "lucknumber");
    info->voiceOpened = dictionary["loginswitch"].boolValue();
    return info;
}

px::Dictionary KIRUVoiceInfo::toDictionary() const {
    px::Dictionary d;
    auto put = [&](const char* key, const px::String& v) {
        if (!v.isNil()) d.setObjectForKey(v, key);
    };
    put("voiceDisplayname", voiceDisplayname);
    put("voiceAuthsid", voiceAuthsid);
    put("voiceEncrypteduid", voiceEncryptedUid);
    d.setObjectForKey(voiceNeedVerify, "voiceNeedverify");
    put("voiceToken", voiceToken);
    put("voiceUid", voiceUid);
    d.setObjectForKey(isVoiceUser, "isVoiceUser");
    d.setObjectForKey(px::Value(static_cast<long long>(luckNumber)), "luckNumber");
    d.setObjectForKey(voiceOpened, "voiceOpened");
    return d;
}

px::String KIRUVoiceInfo::description() const { return px::Value(toDictionary()).description(); }

}  // namespace qxw
