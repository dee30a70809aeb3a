/*
 * Builds form-encoded requests and sends them through the shared HTTP client. getPath and postPath
 * build a request and pass it to executeRequest, which a caller may also use with a request of its
 * own. Completions arrive on this object's operation queue and hop from there to the main queue.
 * The list of sent tasks is the state that changes after creation; a mutex guards it, and
 * cancelAllRequests uses it to reach tasks still running.
 */
#include "accountlib/Network/KIRUHTTPClient.h"

#include <px/base/Format.h>
#include <px/device/DeviceInfo.h>
#include <px/dispatch/Queue.h>
#include <px/storage/Bundle.h>

#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Utils/NSString+KIRUStringAdditions.h"

namespace qxw {

namespace {
constexpr double kTimeout = 15.0;

// Without a bundle the result is a default-constructed string, not String::empty(), since the
// caller picks its fallback by testing isNil().
px::String infoText(const std::shared_ptr<px::storage::Bundle>& bundle, const char* key) {
    return bundle ? bundle->objectForInfoDictionaryKey(key).string() : px::String();
}
}  // namespace

std::shared_ptr<KIRUHTTPClient> KIRUHTTPClient::create() { return initWithBaseURL(px::URL::URLWithString("")); }

std::shared_ptr<KIRUHTTPClient> KIRUHTTPClient::initWithBaseURL(const px::URLRef& baseURL) {
    auto c = std::shared_ptr<KIRUHTTPClient>(new KIRUHTTPClient());
    c->requestQueue_ = px::dispatch::OperationQueue::create();
    c->requestQueue_->setMaxConcurrentOperationCount(px::dispatch::OperationQueue::kDefaultMaxConcurrentOperationCount);
    c->baseURL_ = baseURL;
    auto bundle = px::storage::Bundle::mainBundle();
    // The fallback applies only to a nil value: a key that is present but empty is kept as it is.
    px::String name = infoText(bundle, "CFBundleExecutable");
    if (name.isNil()) name = infoText(bundle, "CFBundleIdentifier");
    px::String version = infoText(bundle, "CFBundleShortVersionString");
    if (version.isNil()) version = infoText(bundle, "CFBundleVersion");
    const px::device::DeviceInfo device;
    // Gives for example "App/1.2 (iPhone; iOS 16.0) kiru_ios/3.0". It is built once, so a later
    // change of the main manager's version does not reach an existing client.
    c->userAgent_ =
        px::format("%@/%@ (%@; iOS %@) kiru_ios/%@", px::Value(name), px::Value(version), px::Value(device.model()),
                   px::Value(device.systemVersion()), px::Value(KIRUMainManager::sharedManager()->version()));
    return c;
}

// String values and keys are URL-encoded, while other values go in as their description() text.
// Pairs follow the dictionary's own order: {"a": "b", "n": 5} gives "a=b&n=5" when "a" comes
// first. Signing sorts its keys separately, so it does not depend on this order.
px::String KIRUHTTPClient::stringEncodedWith(const px::Value& parameters) {
    std::vector<px::String> pairs;
    for (const auto& [key, value] : parameters.dictionary()) {
        const px::String v =
            value.isString() ? KIRUStringAdditions::kiru_urlEncode(value.string()) : value.description();
        pairs.push_back(KIRUStringAdditions::kiru_urlEncode(key) + "=" + v);
    }
    return px::String::componentsJoinedByString(pairs, "&");
}

px::Data KIRUHTTPClient::dataEncodedWith(const px::Value& parameters) {
    return px::Data::fromUtf8(stringEncodedWith(parameters));
}

px::net::URLRequestRef KIRUHTTPClient::requestWithMethodPathParameters(const px::String& method, const px::String& path,
                                                                       const px::Value& parameters) const {
    // A nil path becomes an empty one, so it can be resolved against the base URL and searched for
    // "?" below.
    const px::String p = path.isNil() ? px::String::empty() : path;
    px::URLRef url = baseURL_ ? px::URL::URLWithStringRelativeToURL(p, baseURL_) : px::URL::URLWithString(p);
    auto request =
        px::net::URLRequest::create(url, px::net::URLRequestCachePolicy::ReloadIgnoringLocalCacheData, kTimeout);
    request->setHTTPMethod(method);
    request->addValueForHTTPHeaderField(userAgent_, "User-Agent");
    if (parameters.isDictionary()) {
        // The comparison is case-sensitive, so method names must be in upper case: "get" would put
        // the parameters into the body.
        if (method != "GET" && method != "HEAD" && method != "DELETE") {
            request->setHTTPBody(dataEncodedWith(parameters));
        } else if (url) {
            // The separator depends on the path: "list" with y=2 becomes "list?y=2", and
            // "list?x=1" becomes "list?x=1&y=2". Without a URL the parameters are left out.
            request->setURL(url->absoluteString() + (p.containsString("?") ? "&" : "?") +
                            stringEncodedWith(parameters));
        }
    }
    return request;
}

void KIRUHTTPClient::executeRequest(const px::net::URLRequestRef& request, Success success, Failure failure) {
    auto task = px::net::HTTPClient::shared()->sendAsynchronousRequest(
        request, requestQueue_,
        [success = std::move(success), failure = std::move(failure)](const px::net::HTTPURLResponseRef&,
                                                                     const px::Data& data, const px::ErrorRef& error) {
            // The callbacks are copied, not moved, into the inner block because the captures of a
            // non-mutable lambda are const.
            px::dispatch::Queue::main()->async([success, failure, data, error] {
                // An empty but non-nil body is a success. Nil data without an error goes to the
                // failure callback with a null error, so failure callbacks must accept null.
                if (!data.isNil() && !error) {
                    if (success) success(data);
                } else if (failure) {
                    failure(error);
                }
            });
        });
    std::lock_guard<std::mutex> lock(mutex_);
    // Released and completed tasks are pruned on each send, which keeps the list from growing with
    // every request.
    std::erase_if(inFlight_, [](const std::weak_ptr<px::net::DataTask>& t) {
        auto s = t.lock();
        return !s || s->state() == px::net::DataTask::State::Completed;
    });
    // Held weakly, so the list alone does not keep a task alive.
    inFlight_.push_back(task);
}

void KIRUHTTPClient::getPath(const px::String& path, const px::Value& parameters, Success success, Failure failure) {
    executeRequest(requestWithMethodPathParameters("GET", path, parameters), std::move(success), std::move(failure));
}

void KIRUHTTPClient::postPath(const px::String& path, const px::Value& parameters, Success success, Failure failure) {
    executeRequest(requestWithMethodPathParameters("POST", path, parameters), std::move(success), std::move(failure));
}

void KIRUHTTPClient::cancelAllRequests() {
    std::vector<std::weak_ptr<px::net::DataTask>> tasks;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The list is taken under the lock but cancelled outside it. The mutex is not recursive,
        // so a cancel that led back into executeRequest on this thread would otherwise deadlock.
        tasks.swap(inFlight_);
    }
    for (auto& t : tasks)
        if (auto s = t.lock()) s->cancel();
}

}  // namespace qxw
