#include "accountlib/Models/KIRUFaceInfo.h"

#include "accountlib/Utils/NSDictionary+KIRUDictionaryAddition.h"

namespace qxw {

using KIRUDictionaryAddition::kiru_stringForKey;

std::shared_ptr<KIRUFaceInfo> KIRUFaceInfo::create() { return std::shared_ptr<KIRUFaceInfo>(new KIRUFaceInfo()); }

std::shared_ptr<KIRUFaceInfo> KIRUFaceInfo::initWithDictionary(const px::Value& dictionary) {
    if (!dictionary.isDictionary()) return nullptr;
    auto info = create();
    info->uid = kiru_stringForKey(dictionary, "uid");
    info->faceId = kiru_stringForKey(dictionary, "faceid");
    info->faceIsTrusted = dictionary["isTrusted"].boolValue();
    info->faceAuthsid = kiru_stringForKey(dictionary, "authsid");
    info->faceAuthToken = kiru_stringForKey(dictionary, "authtoken");
    info->faceUser = dictionary["hasface"].boolValue();
    return info;
}

px::Dictionary KIRUFaceInfo::toDictionary() const {
    px::Dictionary d;
    auto put = [&](const char* key, const px::String& v) {
        if (!v.isNil()) d.setObjectForKey(v, key);
    };
    put("uid", uid);
    put("faceid", faceId);
    d.setObjectForKey(faceIsTrusted, "isTrusted");
    put("authsid", faceAuthsid);
    put("authtoken", faceAuthToken);
    d.setObjectForKey(faceUser, "hasface");
    return d;
}

px::String KIRUFaceInfo::description() const { return px::Value(toDictionary()).description(); }

}  // namespace qxw
