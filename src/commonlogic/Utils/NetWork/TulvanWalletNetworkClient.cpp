/*
 * Sends wallet requests one after another on a serial queue and delivers each outcome on the main
 * queue. A request passed in by the caller is first recorded under its URL, which blocks a second
 * one for that URL; finishRequest calls back only if that record still stands, so removing the
 * record is how a cancel silences a request. Session values are captured on the caller's thread
 * before queueing. The path-based call skips the record and always reports its result.
 * recordMutex_ guards the record table and is not held while callbacks run.
 */
#include "commonlogic/Utils/NetWork/TulvanWalletNetworkClient.h"

#include <exception>

#include <px/base/Exception.h>
#include <px/base/Log.h>
#include <px/dispatch/Queue.h>
#include <px/system/Session.h>

namespace qxw {

namespace {

// A request without a class of its own: its hooks answer what it was made with.
class TulvanWalletPathRequest : public TulvanWalletRequest {
public:
    static std::shared_ptr<TulvanWalletPathRequest> create(px::String url, px::Value params, int32_t method,
                                                           int32_t protocolType, bool useGBK, px::String getText) {
        auto r = std::shared_ptr<TulvanWalletPathRequest>(new TulvanWalletPathRequest());
        r->init();
        // Set after init(), so nothing init() does can overwrite what the caller passed.
        r->url_ = std::move(url);
        r->params_ = std::move(params);
        r->setRequestMethod(method);
        r->setProtocolType(protocolType);
        r->useGBK_ = useGBK;
        r->getText_ = getText.isNil() ? px::String::empty() : std::move(getText);
        return r;
    }
    px::String requestURL() override { return url_; }
    px::Value requestParams() override { return params_; }
    px::String requestGetParamsString() override { return getText_; }
    bool requestUseGBK() override { return useGBK_; }

private:
    TulvanWalletPathRequest() = default;
    px::String url_;
    px::Value params_;
    bool useGBK_ = true;
    px::String getText_;
};

void sendOnce(const TulvanWalletRequestRef& request) {
    // The caller queues the reading of the result right after this returns, so both kinds of send
    // have to be finished by then.
    if (request->protocolType() == 0) request->sendHttpRequest();
    else request->sendHttpSecretRequest();
}

// The failure of a recorded request: the answer's "result_info", else its "msg", else the
// default text as domain; the server's code when it gave one, else the local code.
px::ErrorRef failureOf(const TulvanWalletRequest& request) {
    const px::Value& answer = request.resultDictionary();
    px::Value message = request.retMsg();
    px::Value resultInfo = answer["result_info"];
    // Takes precedence over the message from retMsg(), which stays in use only when the answer has
    // no "result_info".
    if (!resultInfo.isNil()) message = resultInfo;
    px::String domain = message.stringValue();
    if (domain.isNil()) domain = kTulvanWalletDefaultFailureMessage;
    const int64_t ret = request.ret();
    // A ret of -1 stands for no server code. A ret of 1005 gives 1005 whatever the local result; a
    // ret of -1 with a resultCode of 2 gives 2.
    const long code = ret != -1 ? static_cast<long>(ret) : static_cast<long>(request.resultCode());
    return px::Error::create(domain, code, answer.dictionary());
}

}  // namespace

std::shared_ptr<TulvanWalletNetworkClient> TulvanWalletNetworkClient::create() {
    auto c = std::shared_ptr<TulvanWalletNetworkClient>(new TulvanWalletNetworkClient());
    // init() is virtual, so it is called once the object is complete; from the constructor, a
    // subclass's override would not run.
    c->init();
    return c;
}

std::shared_ptr<TulvanWalletNetworkClient> TulvanWalletNetworkClient::shareNetworkClient() {
    return px::system::session().singleton<TulvanWalletNetworkClient>();
}

void TulvanWalletNetworkClient::init() {
    initNetwork();
    std::lock_guard<std::mutex> g(recordMutex_);
    clientRecord_ = px::Dictionary();
}

void TulvanWalletNetworkClient::initNetwork() {
    // Created only if absent, so a repeated init() empties the records but keeps the queue and the
    // work waiting on it.
    if (!requestQueue_) requestQueue_ = px::dispatch::Queue::createSerial(kTulvanWalletRequestQueueLabel);
}

px::String TulvanWalletNetworkClient::requestHashKey(const TulvanWalletRequestRef& request) {
    return request ? request->requestURL() : px::String();
}

bool TulvanWalletNetworkClient::addRecord(const TulvanWalletRequestRef& request) {
    const px::String key = requestHashKey(request);
    if (key.isNil()) return false;
    // The test and the insertion share one lock, so two callers cannot both claim a URL.
    // markRecorded() leaves the trace that cancelRequest later reads through wasRecorded().
    std::lock_guard<std::mutex> g(recordMutex_);
    if (clientRecord_.contains(key)) return false;
    clientRecord_.set(key, request);
    request->markRecorded();
    return true;
}

void TulvanWalletNetworkClient::removeRecord(const TulvanWalletRequestRef& request) {
    const px::String key = requestHashKey(request);
    if (key.isNil()) return;
    std::lock_guard<std::mutex> g(recordMutex_);
    // Removes whatever is recorded under the URL, even a different request; cancelRequest is the
    // one that compares identities.
    clientRecord_.removeObjectForKey(key);
}

TulvanWalletRequestRef TulvanWalletNetworkClient::recordedRequest(const px::String& key) const {
    if (key.isNil()) return nullptr;
    std::lock_guard<std::mutex> g(recordMutex_);
    return clientRecord_.objectForKey(key).as<TulvanWalletRequest>();
}

void TulvanWalletNetworkClient::getDataWithRequestSuccessBlockFailureBlock(const TulvanWalletRequestRef& request,
                                                                           SuccessBlock success, FailureBlock failure) {
    PX_REQUIRE_MAIN_THREAD("TulvanWalletNetworkClient::getDataWithRequestSuccessBlockFailureBlock");
    if (!addRecord(request)) return;
    // Carried along to finishRequest, so the later lookup uses this text even if requestURL()
    // answers differently by then.
    const px::String key = requestHashKey(request);
    // Everything the send reads of the SDK is read here, on the caller's thread, not on the queue.
    // A hook that raises leaves no record behind.
    try {
        request->captureSessionValues();
    } catch (...) {
        std::lock_guard<std::mutex> g(recordMutex_);
        // The hook may have run other code on this client, so the record is removed only if it
        // still belongs to this request. The exception then goes on to the caller, and neither
        // block is called.
        if (clientRecord_.objectForKey(key).object() == request) clientRecord_.removeObjectForKey(key);
        throw;
    }
    // The queued blocks hold the client and the request strongly, keeping both alive until the
    // callback is over.
    auto self = this->self<TulvanWalletNetworkClient>();
    requestQueue_->async([self, request, key, success = std::move(success), failure = std::move(failure)] {
        sendOnce(request);
        px::dispatch::Queue::main()->async(
            [self, request, key, success, failure] { self->finishRequest(request, key, success, failure); });
    });
}

void TulvanWalletNetworkClient::finishRequest(const TulvanWalletRequestRef& request, const px::String& key,
                                              const SuccessBlock& success, const FailureBlock& failure) {
    try {
        {
            // Only the very request recorded under its URL calls back: a cancelled one (or one whose
            // record a newer request took over) ends here silently.
            std::lock_guard<std::mutex> g(recordMutex_);
            if (clientRecord_.objectForKey(key).object() != request) return;
            // Removed before the callback runs, so that a callback can submit the same URL again
            // at once. The lock ends with this block because std::mutex is not recursive: a
            // callback that re-entered the client while it was held would deadlock.
            clientRecord_.removeObjectForKey(key);
        }
        if (request->resultCode() == kTulvanWalletResultSuccess) {
            if (success) success(request->resultDictionary());
        } else if (failure) {
            failure(failureOf(*request));
        }
    } catch (const px::Exception& e) {
        // Logged and swallowed here, so that an exception from a callback does not escape into the
        // main queue.
        px::log::error("TulvanWalletNetworkClient: a request callback raised %s", e.name().c_str());
    } catch (const std::exception& e) {
        px::log::error("TulvanWalletNetworkClient: a request callback raised %s", e.what());
    }
}

void TulvanWalletNetworkClient::cancelRequest(const px::ObjectRef& request) {
    auto r = std::dynamic_pointer_cast<TulvanWalletRequest>(request);
    if (!r) return;
    // Done whether or not a record exists. Objects that are not a TulvanWalletRequest have already
    // been turned away by the cast.
    r->cancel();
    const px::String key = requestHashKey(r);
    if (key.isNil()) return;
    std::lock_guard<std::mutex> g(recordMutex_);
    const px::ObjectRef recorded = clientRecord_.objectForKey(key).object();
    // A request that was sent removes only its own record: cancelling an old request again must
    // not silence the newer one now in flight for the same URL. A fresh request that was never
    // sent stands for its URL: it frees the URL, and the request in flight there calls nothing.
    if (recorded == r || (recorded && !r->wasRecorded())) clientRecord_.removeObjectForKey(key);
}

void TulvanWalletNetworkClient::cancelAllRequests() {
    px::Dictionary records;
    {
        std::lock_guard<std::mutex> g(recordMutex_);
        // The loop works on a copy because cancelRequest takes the same mutex and removes entries
        // from the table. Requests sent by path are not in the table, so this does not reach them.
        records = clientRecord_;
    }
    for (const auto& [key, request] : records) cancelRequest(request.object());
}

void TulvanWalletNetworkClient::
    getDataWithPathParametersNetworkTypeProtocolTypeUseGBKParamsStringSuccessBlockFailureBlock(
        const px::String& path, const px::Dictionary& parameters, int32_t networkType, int32_t protocolType,
        bool useGBK, const px::String& paramsString, SuccessBlock success, FailureBlock failure) {
    PX_REQUIRE_MAIN_THREAD("TulvanWalletNetworkClient::getDataWithPath…SuccessBlockFailureBlock");
    auto request = TulvanWalletPathRequest::create(path, parameters, networkType, protocolType, useGBK, paramsString);
    // Runs before queueing, as for recorded requests; with no record made, there is nothing to
    // undo if it raises.
    request->captureSessionValues();
    requestQueue_->async([request, success = std::move(success), failure = std::move(failure)] {
        sendOnce(request);
        px::dispatch::Queue::main()->async([request, success, failure] {
            if (request->resultCode() != kTulvanWalletResultSuccess) {
                // The error is simpler than the one from failureOf: its text is retMsg() or the
                // default, its code is the local resultCode(), and no answer is attached.
                px::String domain = request->retMsg();
                if (failure)
                    failure(px::Error::create(domain.isNil() ? px::String(kTulvanWalletDefaultFailureMessage) : domain,
                                              request->resultCode()));
            } else if (success) {
                success(request->resultDictionary());
            }
        });
    });
}

}  // namespace qxw
