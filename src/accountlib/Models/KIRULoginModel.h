#pragma once
#include <memory>

#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>

namespace qxw {

// The public form of a logged-in account: what the host sees.
class KIRULoginModel : public px::Object {
public:
    static std::shared_ptr<KIRULoginModel> create();
    // Nil for a nil dictionary (a value that is not a dictionary reads as nil).
    static std::shared_ptr<KIRULoginModel> initWithDictionary(const px::Value& dictionary);

    // Unset reads as the empty text.
    px::String uname() const { return uname_.isNil() ? px::String::empty() : uname_; }
    void setUname(const px::String& v) { uname_ = v; }
    px::String qxuss() const { return qxuss_; }
    void setQxuss(const px::String& v) { qxuss_ = v; }
    px::String displayname() const { return displayname_; }
    void setDisplayname(const px::String& v) { displayname_ = v; }
    px::String uid() const { return uid_; }
    void setUid(const px::String& v) { uid_ = v; }
    // Unset: the app's display name (or the empty text), kept from then on.
    px::String app();
    void setApp(const px::String& v) { app_ = v; }
    px::String oauthType() const { return oauthType_; }
    void setOauthType(const px::String& v) { oauthType_ = v; }
    px::String os_headImgURLString() const { return os_headImgURLString_; }
    void setOs_headImgURLString(const px::String& v) { os_headImgURLString_ = v; }
    px::String sourceTPL() const { return sourceTPL_; }
    void setSourceTPL(const px::String& v) { sourceTPL_ = v; }
    bool incompleteUser() const { return incompleteUser_; }
    void setIncompleteUser(bool v) { incompleteUser_ = v; }
    // Retired fields: always "deprecated"; setting does nothing.
    px::String ptoken() const { return "deprecated"; }
    void setPtoken(const px::String&) {}
    px::String stoken() const { return "deprecated"; }
    void setStoken(const px::String&) {}

    px::Dictionary toDictionary();
    std::shared_ptr<KIRULoginModel> copy();
    bool isValid() const;
    static px::String stringFromObject(const px::Value& v);

    px::String className() const override { return "KIRULoginModel"; }
    px::String description() const override;

protected:
    KIRULoginModel() = default;

private:
    px::String uname_, qxuss_, displayname_, uid_, app_, oauthType_, os_headImgURLString_, sourceTPL_;
    bool incompleteUser_ = false;
};

using KIRULoginModelRef = std::shared_ptr<KIRULoginModel>;

}  // namespace qxw
