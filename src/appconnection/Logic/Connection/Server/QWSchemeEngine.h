#pragma once
#include <memory>
#include <mutex>
#include <vector>

#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/URL.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

#include "appconnection/Logic/Connection/Base/QWConnectApplication.h"
#include "appconnection/Logic/Connection/Server/QWAppHandler.h"

namespace qxw {

// The serving side of app-to-app requests: URLs of this application's scheme
// are decoded and handed to the first registered handler that performs their
// method; its answer goes back by URL to the scheme of the application that
// asked. Answers to this application's own requests are delivered to the
// connection that waits for them.
class QWSchemeEngine : public px::Object {
    PX_CLASS("QWSchemeEngine")
    static std::shared_ptr<QWSchemeEngine> create();
    static std::shared_ptr<QWSchemeEngine> shareEngine();

    // Replaces any handler with the same identifier, appending this one.
    void registerHandler(const QWAppHandlerRef& handler);
    // Names this application and its scheme in the shared identity.
    void registerAppScheme(const px::String& name, const px::String& scheme);
    std::vector<QWAppHandlerRef> handlers() const;

    // Serves an incoming URL; true when it was handled. `sourceApplication` is
    // the bundle identifier of the application that opened it, when known.
    bool applicationOpenURLSourceApplicationAnnotation(const px::ObjectRef& application, const px::URLRef& url,
                                                       const px::String& sourceApplication,
                                                       const px::Value& annotation);
    // Hands a request to the first handler naming an operation for the method;
    // the operation runs later on the main queue. False when none serves it.
    bool handleRequestWithParametersSourceApp(const px::String& method, const px::Dictionary& parameters,
                                              const QWConnectApplicationRef& sourceApp);

protected:
    QWSchemeEngine() = default;

private:
    mutable std::mutex mutex_;
    std::vector<QWAppHandlerRef> handlers_;
};

using QWSchemeEngineRef = std::shared_ptr<QWSchemeEngine>;

}  // namespace qxw
