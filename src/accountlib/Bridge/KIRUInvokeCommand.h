#pragma once
#include <memory>

#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>

namespace qxw {

// One command a page sent over the bridge: its name, its parameter object (nil when the page's
// parameter text is not a JSON object) and the page's callback id, passed back unchanged.
class KIRUInvokeCommand : public px::Object {
public:
    static std::shared_ptr<KIRUInvokeCommand> create();
    static std::shared_ptr<KIRUInvokeCommand> create(const px::String& command,
                                                     const std::shared_ptr<px::MutableDictionary>& paramsInfo,
                                                     const px::String& callBackId);

    px::String command;
    std::shared_ptr<px::MutableDictionary> paramsInfo;
    px::String callBackId;

    // A parameter by key; nil when there are no parameters or no such key.
    px::Value param(const px::String& key) const { return paramsInfo ? paramsInfo->objectForKey(key) : px::Value(); }

    px::String className() const override { return "KIRUInvokeCommand"; }

protected:
    KIRUInvokeCommand() = default;
};
using KIRUInvokeCommandRef = std::shared_ptr<KIRUInvokeCommand>;

}  // namespace qxw
