#pragma once
#include <memory>

#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>

namespace qxw {

// The transfer form of a logged-in account: how the library stores and shares it.
class KIRUTOLoginModel : public px::Object {
public:
    static std::shared_ptr<KIRUTOLoginModel> create();
    static std::shared_ptr<KIRUTOLoginModel> initWithDictionary(const px::Value& dictionary);

    px::String uname() const { return uname_.isNil() ? px::String::empty() : uname_; }
    void setUname(const px::String& v) { uname_ = v; }
    px::String qxuss() const { return qxuss_; }
    void setQxuss(const px::String& v) { qxuss_ = v; }
    px::String displayname() const { return displayname_; }
    void setDisplayname(const px::String& v) { displayname_ = v; }
    px::String uid() const { return uid_; }
    void setUid(const px::String& v) { uid_ = v; }
    px::String app();
    void setApp(const px::String& v) { app_ = v; }
    px::String oauthType() const { return oauthType_; }
    void setOauthType(const px::String& v) { oauthType_ = v; }
    px::String os_headImgURLString() const { return os_headImgURLString_; }
    void setOs_headImgURLString(const px::String& v) { os_headImgURLString_ = v; }
    // Unset: the configured tpl of that moment, kept from then on.
    px::String sourceTPL();
    void setSourceTPL(const px::String& v) { sourceTPL_ = v; }
    bool incompleteUser() const { return incompleteUser_; }
    void setIncompleteUser(bool v) { incompleteUser_ = v; }
    px::String email() const { return email_; }
    void setEmail(const px::String& v) { email_ = v; }
    px::String phonenum() const { return phonenum_; }
    void setPhonenum(const px::String& v) { phonenum_ = v; }
    px::String portrait() const { return portrait_; }
    void setPortrait(const px::String& v) { portrait_ = v; }
    px::String ptoken() const { return "deprecated"; }
    void setPtoken(const px::String&) {}
    px::String stoken() const { return "deprecated"; }
    void setStoken(const px::String&) {}

    px::Dictionary toDictionary();
    std::shared_ptr<KIRUTOLoginModel> copy();
    bool isValid() const;
    static px::String stringFromObject(const px::Value& v);

    px::String className() const override { return "KIRUTOLoginModel"; }
    px::String description() const override;

protected:
    KIRUTOLoginModel() = default;

private:
    px::String uname_, qxuss_, displayname_, uid_, app_, oauthType_, os_headImgURLString_, sourceTPL_;
    px::String email_, phonenum_, portrait_;
    bool incompleteUser_ = false;
};

using KIRUTOLoginModelRef = std::shared_ptr<KIRUTOLoginModel>;

}  // namespace qxw
