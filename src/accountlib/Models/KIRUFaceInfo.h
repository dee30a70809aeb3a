#pragma once
#include <memory>

#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>

namespace qxw {

// What the account server knows of an account's enrolled face: the record the face-id look-ups
// hand the host. `faceId` stays the server's encrypted text (a later face login sends it back);
// `uid` is the account id read from it.
class KIRUFaceInfo : public px::Object {
public:
    static std::shared_ptr<KIRUFaceInfo> create();
    // Nil for a value that is not a dictionary.
    static std::shared_ptr<KIRUFaceInfo> initWithDictionary(const px::Value& dictionary);

    px::String uid;
    px::String faceId;
    bool faceIsTrusted = false;
    px::String faceAuthsid;
    px::String faceAuthToken;
    bool faceUser = false;

    // "uid", "faceid", "isTrusted", "authsid", "authtoken", "hasface"; absent texts left out.
    px::Dictionary toDictionary() const;

    px::String className() const override { return "KIRUFaceInfo"; }
    px::String description() const override;

protected:
    KIRUFaceInfo() = default;
};

using KIRUFaceInfoRef = std::shared_ptr<KIRUFaceInfo>;

}  // namespace qxw
