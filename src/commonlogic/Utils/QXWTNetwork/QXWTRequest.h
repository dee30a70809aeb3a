#pragma once
#include <memory>
#include <mutex>

#include <px/base/Encoding.h>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

inline constexpr const char* kQXWTHttpGET = "GET";
inline constexpr const char* kQXWTHttpPOST = "POST";
// The exception a caller's programming error raises (a parameter without key).
inline constexpr const char* kQXWTInvalidArgumentException = "NSInvalidArgumentException";
inline constexpr const char* kQXWTNilKeyReason = "您传入的key为nil，请检查";

// The base of every second-generation request. A subclass overrides requestBaseURL (the full
// URL) and loadContractParamters (sets httpMethod and adds its own parameters); the operation
// that sends it adds the common parameters first. Parameters are kept in insertion order.
class QXWTRequest : public px::Object {
    PX_CLASS("QXWTRequest")
    static std::shared_ptr<QXWTRequest> create();
    static void registerClass();
    virtual void init();

    // ---- hooks -------------------------------------------------------------------------------
    // The full URL of the request; the base answers the stored value (nil).
    virtual px::String requestBaseURL();
    void setRequestBaseURL(const px::String& url);
    // Sets httpMethod and the request's own parameters; empty in the base.
    virtual void loadContractParamters();

    // ---- parameters -----------------------------------------------------------------------------
    // A copy of the parameters.
    px::Dictionary allParamters() const;
    // The parameters themselves (shared, mutable).
    std::shared_ptr<px::MutableDictionary> paramters() const { return paramters_; }
    // Adds the common parameters of this generation (QXWTLoadCommonParamters) with the login
    // token read now.
    void loadCommonParamters();
    // Stores the value under the key ("" for a nil value). A nil key raises
    // NSInvalidArgumentException (kQXWTNilKeyReason) and stores nothing.
    void setObjectParamterForKey(const px::Value& value, const px::String& key);
    void setStringParamterForKey(const px::String& value, const px::String& key);
    void setNumberParamterForKey(const px::Value& number, const px::String& key);
    // Every entry through setObjectParamterForKey.
    void setParamtersFromDictionary(const px::Dictionary& dictionary);

    // ---- settings -------------------------------------------------------------------------------
    // kQXWTHttpGET or kQXWTHttpPOST; nil after init.
    px::String httpMethod() const;
    void setHttpMethod(const px::String& method);
    // Encodes POST forms and is the default encoding of GET answers; GB18030 after init.
    px::StringEncoding stringEncoding() const;
    void setStringEncoding(px::StringEncoding encoding);
    // Seconds; 60 after init.
    double timeout() const;
    void setTimeout(double seconds);

protected:
    QXWTRequest() = default;

private:
    mutable std::mutex mutex_;  // guards the settings (the parameters are filled on the operation's thread)
    std::shared_ptr<px::MutableDictionary> paramters_ = px::MutableDictionary::create();
    px::String requestBaseURL_;
    px::String httpMethod_;
    px::StringEncoding stringEncoding_ = px::StringEncoding::GB18030;
    double timeout_ = 60;
};

using QXWTRequestRef = std::shared_ptr<QXWTRequest>;

}  // namespace qxw
