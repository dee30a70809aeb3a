#include "appconnection/Logic/Connection/Server/QWSchemeEngine.h"

#include <algorithm>

#include <px/base/Log.h>
#include <px/dispatch/Queue.h>
#include <px/rt/Selector.h>
#include <px/system/Session.h>
#include <px/ui/ApplicationServices.h>

#include "appconnection/Logic/Connection/Base/QWAppConnectionConstants.h"
#include "appconnection/Logic/Connection/Base/QWAppResponse.h"
#include "appconnection/Logic/Connection/Base/QXWalletSchemeCoder.h"
#include "appconnection/Logic/Connection/Client/QWAppConnection.h"

namespace qxw {

namespace {

// The bundle identifier owning a scheme on this device, nil when none.
px::String ownerOfScheme(const px::String& scheme) {
    if (scheme.isNil() || scheme.isEmpty()) return {};
    auto& session = px::system::session();
    if (!session.device() || !session.device()->router()) return {};
    return session.device()->router()->ownerOfScheme(scheme);
}

// Where the platform names the opener, a claimed scheme must belong to it.
bool claimFits(const px::String& scheme, const px::String& sourceApplication) {
    if (sourceApplication.isNil() || sourceApplication.isEmpty()) return true;
    return ownerOfScheme(scheme) == sourceApplication;
}

}  // namespace

std::shared_ptr<QWSchemeEngine> QWSchemeEngine::create() {
    return std::shared_ptr<QWSchemeEngine>(new QWSchemeEngine());
}

std::shared_ptr<QWSchemeEngine> QWSchemeEngine::shareEngine() {
    return px::system::session().singleton<QWSchemeEngine>();
}

void QWSchemeEngine::registerHandler(const QWAppHandlerRef& handler) {
    if (!handler) return;
    px::String id = handler->identifier();
    std::lock_guard lock(mutex_);
    std::erase_if(handlers_, [&](const QWAppHandlerRef& h) { return h->identifier() == id; });
    handlers_.push_back(handler);
}

void QWSchemeEngine::registerAppScheme(const px::String& name, const px::String& scheme) {
    auto local = QWConnectApplication::shareApplication();
    local->setName(name);
    local->setUrlScheme(scheme);
}

std::vector<QWAppHandlerRef> QWSchemeEngine::handlers() const {
    std::lock_guard lock(mutex_);
    return handlers_;
}

bool QWSchemeEngine::applicationOpenURLSourceApplicationAnnotation(const px::ObjectRef&, const px::URLRef& url,
                                                                   const px::String& sourceApplication,
                                                                   const px::Value&) {
    if (!url) return false;
    px::String localScheme = QWConnectApplication::shareApplication()->urlScheme();
    if (localScheme.isNil() || url->scheme() != localScheme) return false;

    px::Value payload = QXWalletSchemeCoder::decodeWithInfoError(url);
    px::String method = url->lastPathComponent();
    auto sender = QWConnectApplication::create();
    px::Value source = payload.isDictionary() ? payload.dictionary().objectForKey(kQWSourceApp) : px::Value();
    if (source.isDictionary()) {
        for (const auto& key : source.dictionary().allKeys())
            sender->setValueForKey(source.dictionary().objectForKey(key), key);
    }
    px::Value params = payload.isDictionary() ? payload.dictionary().objectForKey(kQWParameters) : px::Value();
    px::Dictionary parameters = params.isDictionary() ? params.dictionary() : px::Dictionary();

    if (method == kQWResponseMethod) {
        int64_t id = parameters.objectForKey(kQWConnectionID).integerValue();
        QWAppConnectionRef waiting = QWConnectionFromCache(id);
        if (!waiting) return false;
        // Only the application the request went to may answer it.
        if (!claimFits(waiting->aimScheme(), sourceApplication)) {
            px::log::warning("an answer to a request for %@ came from another application", waiting->aimScheme());
            return false;
        }
        return QWHandleResponse(QWAppResponse::initWithDictionary(parameters), id);
    }
    // A sender that claims a scheme of another application gets nothing: the
    // answer would go to that application. A sender without a scheme (an
    // unreadable payload) claims nothing; its request is served unanswered.
    const px::String claimed = sender->urlScheme();
    if (!claimed.isEmpty() && !claimFits(claimed, sourceApplication)) {
        px::log::warning("a request claiming the scheme %@ came from another application", claimed);
        return false;
    }
    return handleRequestWithParametersSourceApp(method, parameters, sender);
}

bool QWSchemeEngine::handleRequestWithParametersSourceApp(const px::String& method, const px::Dictionary& parameters,
                                                          const QWConnectApplicationRef& sourceApp) {
    QWAppHandlerRef handler;
    px::String selector;
    for (const auto& h : handlers()) {
        selector = h->handlerSelectorForAction(method);
        if (!selector.isNil() && !selector.isEmpty()) {
            handler = h;
            break;
        }
    }
    if (!handler) return false;
    if (!px::rt::respondsToSelector(handler, selector)) return false;

    px::Value requestID = parameters.objectForKey(kQWConnectionID);
    px::String answerScheme = sourceApp ? sourceApp->urlScheme() : px::String();
    handler->setResponseBlock([answerScheme, requestID](const px::Value& content, const px::ErrorRef& error) {
        // A sender that named no scheme cannot be answered.
        if (answerScheme.isEmpty()) return;
        auto answer = QWAppResponse::create();
        if (error) {
            answer->setRetCode(int32_t(error->code()));
            answer->setMessage(error->localizedDescription());
        } else {
            answer->setRetCode(0);
            answer->setMessage(kQWSuccessMessage);
            answer->setContent(content);
        }
        px::Dictionary json = answer->jsonDictionary();
        if (!requestID.isNil()) json.set(kQWConnectionID, requestID);
        px::URLRef url = QXWalletSchemeCoder::encodeWithSchemeMethodParamsError(answerScheme, kQWResponseMethod, json);
        if (url) px::ui::ApplicationServices::shared()->openURL(url);
    });

    px::Dictionary copy = parameters;
    if (sourceApp) copy.set(kQWOriginApp, px::Value(px::ObjectRef(sourceApp)));
    px::dispatch::Queue::main()->async(
        [handler, selector, copy] { px::rt::perform(handler, selector, {px::Value(copy)}); });
    return true;
}

}  // namespace qxw
