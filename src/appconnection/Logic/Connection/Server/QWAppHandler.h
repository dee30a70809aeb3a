#pragma once
#include <functional>
#include <memory>
#include <mutex>

#include <px/base/Error.h>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

// Base of the handlers that serve other applications' requests. A subclass
// names, per method, the selector (registered in its class's selector table)
// that performs it; the selector takes the parameters dictionary.
class QWAppHandler : public px::Object {
    PX_CLASS("QWAppHandler")
    using ResponseBlock = std::function<void(const px::Value& content, const px::ErrorRef& error)>;

    static std::shared_ptr<QWAppHandler> create();

    // The handler's class name: two handlers of one class are the same handler.
    virtual px::String identifier() const;
    // The selector performing the method, nil when this handler has none.
    virtual px::String handlerSelectorForAction(const px::String& method) const;

    // Sends the answer back to the application that asked (set by the engine
    // before each call).
    void setResponseBlock(ResponseBlock block);
    ResponseBlock responseBlock() const;
    // Runs the response block when one is set.
    void responseToClientError(const px::Value& content, const px::ErrorRef& error);

protected:
    QWAppHandler() = default;

private:
    mutable std::mutex mutex_;
    ResponseBlock responseBlock_;
};

using QWAppHandlerRef = std::shared_ptr<QWAppHandler>;

}  // namespace qxw
