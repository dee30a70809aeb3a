#pragma once
#include <memory>
#include <mutex>

#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>

namespace qxw {

// The login parameters the account server pushes, turned with the host's options into the values
// the library runs on. Its fields are written by the configuration sync while logins read them,
// so every access is locked.
class KIRULoginParamManager : public px::Object {
public:
    static std::shared_ptr<KIRULoginParamManager> create();
    static std::shared_ptr<KIRULoginParamManager> sharedInstance();

    // 0 disabled, 2 silent, 3 choice (or the host's loginShareMode when the server says nothing).
    long shareStrategy() const;
    // Always YES: account-server URLs are https whatever the server switch says.
    bool httpsEnabled() const;
    bool isOnePasswordAvailable() const;
    long minPtokenlength() const;
    long maxPStokenListCount() const;
    px::Array preFetchTPLList();
    void setPreFetchTPLList(const px::Value& list);

    px::String globalShareStrategy() const;
    void setGlobalShareStrategy(const px::String& v);
    px::String specificShareStrategy() const;
    void setSpecificShareStrategy(const px::String& v);
    px::String onePasswordEnabledString() const;
    void setOnePasswordEnabledString(const px::String& v);
    px::String httpsEnabledString() const;
    void setHttpsEnabledString(const px::String& v);
    void setMinPtokenLengthString(const px::String& v);
    void setMaxPStokenListCountString(const px::String& v);
    px::Array loginCookieDeviceInfoKeys() const;
    void setLoginCookieDeviceInfoKeys(const px::Array& v);
    // The product lines whose shared accounts are preferred for silent login (a setting).
    px::Array prioritySilentLoginTPLs() const;
    px::String mkey() const;
    void setMkey(const px::String& v);
    px::String wxAppId() const;
    void setWxAppId(const px::String& v);

    px::String className() const override { return "KIRULoginParamManager"; }

protected:
    KIRULoginParamManager() = default;

private:
    mutable std::mutex mutex_;
    px::String globalShareStrategy_, specificShareStrategy_, onePasswordEnabledString_, httpsEnabledString_;
    bool hasPreFetch_ = false;
    px::Array preFetchTPLList_;
    px::Array loginCookieDeviceInfoKeys_;
    px::String mkey_, wxAppId_;
};

}  // namespace qxw
