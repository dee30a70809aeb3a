#pragma once
#include <cstdint>
#include <memory>

#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

// An answer of one app to another's request: a code (0 is success), a message
// and the content dictionary.
class QWAppResponse : public px::Object {
    PX_CLASS("QWAppResponse")
    static std::shared_ptr<QWAppResponse> create();
    // From "kQWAppRspCode", "kQWAppRspMessage" and "kQWAppRspContent"; other keys are ignored.
    static std::shared_ptr<QWAppResponse> initWithDictionary(const px::Dictionary& d);

    int32_t retCode() const { return retCode_; }
    void setRetCode(int32_t v) { retCode_ = v; }
    const px::String& message() const { return message_; }
    void setMessage(const px::String& v) { message_ = v; }
    // Nil when the answer has no content.
    const px::Value& content() const { return content_; }
    void setContent(const px::Value& v) { content_ = v.isDictionary() ? v : px::Value(); }

    // {"kQWAppRspCode", "kQWAppRspMessage" ("" when none), "kQWAppRspContent" (null marker when none)}.
    px::Dictionary jsonDictionary() const;

protected:
    QWAppResponse() = default;

private:
    int32_t retCode_ = 0;
    px::String message_;
    px::Value content_;
};

using QWAppResponseRef = std::shared_ptr<QWAppResponse>;

}  // namespace qxw
