/*
 * Sends one signed form POST per check and turns what comes back into a call of one of the two
 * blocks given for it. Starting a check appends an entry to four parallel lists. Later events look
 * that entry up by connection, collect bytes and, at the end, copy the blocks out, remove the
 * entry and only then call a block. The lists have no lock, so starting, cancelling and the
 * connection events all have to stay on the main queue.
 */
#include "accountlib/NativeLogin/KIRURegisterService.h"

#include <px/base/Format.h>
#include <px/net/URLRequest.h>

#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Network/KIRUInterfaceFactory.h"
#include "accountlib/Utils/KIRUJSONUtility.h"
#include "accountlib/Utils/NSString+KIRUStringAdditions.h"
#include "foundation/Utils/QXWalletStringAdditions+Checks.h"

namespace qxw {

namespace {
constexpr double kCheckTimeout = 30.0;
constexpr const char* kUnreadableMessage = "服务器异常，请重试";

using QXWalletStringAdditions::orEmpty;
}  // namespace

px::net::URLRequestRef KIRURegisterService::requestForSMSContent(const px::String& sms) {
    auto main = KIRUMainManager::sharedManager();
    using KIRUStringAdditions::kiru_urlEncode;
    // The signed text is the encoded body itself, in this fixed order.
    const px::String body = px::format("appid=%@&sms=%@&tpl=%@", kiru_urlEncode(orEmpty(main->appid())),
                                       kiru_urlEncode(orEmpty(sms)), kiru_urlEncode(orEmpty(main->tpl())));
    // The hashed text is the body plus "&sign_key=" and the app key, as in
    // "appid=1&sms=a&tpl=b&sign_key=K"; the key itself is not sent. The values are signed in their
    // encoded form here, while KIRUHTTPService::signedParameters signs them raw, so neither can
    // stand in for the other.
    const px::String sig =
        KIRUStringAdditions::kiru_md5Encrypt(px::format("%@&sign_key=%@", body, orEmpty(main->appkey())));
    auto request = px::net::URLRequest::create(KIRUInterfaceFactory::factory()->smsGetLoginUrl(),
                                               px::net::URLRequestCachePolicy::UseProtocolCachePolicy, kCheckTimeout);
    request->setHTTPMethod("POST");
    // The signature follows the signed part, so the bytes before "&sig=" are exactly those that
    // were hashed.
    request->setHTTPBody(px::Data::fromUtf8(body + "&sig=" + sig));
    return request;
}

void KIRURegisterService::registerAtOnceWithSMSContentOnCompletionOnError(const px::String& sms, Completion completion,
                                                                          ErrorBlock onError) {
    auto request = requestForSMSContent(sms);
    completionBlocks_.push_back(std::move(completion));
    errorBlocks_.push_back(std::move(onError));
    // The entry exists before the connection can report anything: its events arrive on the main
    // queue, after this call returns.
    auto self = std::static_pointer_cast<KIRURegisterService>(shared_from_this());
    // A null placeholder keeps the four lists equally long until startConnection returns the real
    // connection, which then replaces it.
    requestConnections_.push_back(nullptr);
    recievedDatas_.push_back(px::Data::empty());
    requestConnections_.back() = px::net::HTTPClient::shared()->startConnection(
        request, std::static_pointer_cast<px::net::ConnectionDelegate>(self), px::dispatch::Queue::main());
}

void KIRURegisterService::cancelRequest() {
    // Emptied first: the cancel's own failure then finds no entry and calls no block.
    const auto connections = std::move(requestConnections_);
    requestConnections_.clear();
    completionBlocks_.clear();
    errorBlocks_.clear();
    recievedDatas_.clear();
    // The loop walks a local list, which keeps the connections alive and cannot change under it if
    // a cancel calls back into this object.
    for (const auto& c : connections)
        if (c) c->cancel();
}

long KIRURegisterService::indexOf(const ConnectionRef& connection) const {
    for (std::size_t i = 0; i < requestConnections_.size(); ++i)
        if (requestConnections_[i] == connection) return long(i);
    return -1;
}

// The index must come from a successful indexOf, since erasing at -1 is undefined. Later entries
// move down by one (after removing 1, the old entry 2 is entry 1), so an index held from before is
// no longer valid.
void KIRURegisterService::removeEntry(long index) {
    requestConnections_.erase(requestConnections_.begin() + index);
    completionBlocks_.erase(completionBlocks_.begin() + index);
    errorBlocks_.erase(errorBlocks_.begin() + index);
    recievedDatas_.erase(recievedDatas_.begin() + index);
}

void KIRURegisterService::connectionDidReceiveResponse(const ConnectionRef& connection,
                                                       const px::net::HTTPURLResponseRef&) {
    const long i = indexOf(connection);
    // A response starts the body afresh: bytes gathered for an earlier response on the same
    // connection are dropped.
    if (i >= 0) recievedDatas_[std::size_t(i)] = px::Data::empty();
}

void KIRURegisterService::connectionDidReceiveData(const ConnectionRef& connection, const px::Data& data) {
    const long i = indexOf(connection);
    // Bytes for a check that was cancelled find no entry and are ignored.
    if (i >= 0) recievedDatas_[std::size_t(i)].appendData(data);
}

void KIRURegisterService::connectionDidFinishLoading(const ConnectionRef& connection) {
    const long i = indexOf(connection);
    if (i < 0) return;
    const px::Value reply = KIRUJSONUtility::objectFromJSONData(px::Value(recievedDatas_[std::size_t(i)]));
    // The blocks are copied before the entry goes, because a reference into the lists would
    // dangle. With the entry already gone, a block may start or cancel checks without disturbing
    // this one.
    const Completion completion = completionBlocks_[std::size_t(i)];
    const ErrorBlock onError = errorBlocks_[std::size_t(i)];
    removeEntry(i);
    if (!reply.isDictionary()) {
        // Nothing readable came back: an error, never a completion without an account.
        if (onError) onError(px::Dictionary{{"errno", kKIRURegisterErrorUnreadable}, {"errmsg", kUnreadableMessage}});
        return;
    }
    const px::Value code = reply["errno"];
    // The errno may arrive as a string or a number, so "0" and 0 both count as success; either
    // form goes through text into a 64-bit value.
    const long long errnoValue = (code.isString() ? code.string() : code.stringValue()).longLongValue();
    if (errnoValue != 0) {
        if (onError) onError(reply);
    } else if (completion) {
        completion(reply);
    }
}

void KIRURegisterService::connectionDidFailWithError(const ConnectionRef& connection, const px::ErrorRef& error) {
    const long i = indexOf(connection);
    if (i < 0) return;
    const ErrorBlock onError = errorBlocks_[std::size_t(i)];
    removeEntry(i);
    // The block gets the same dictionary shape as a refused reply. Without an error object the
    // errmsg is empty and the errno 0, so a 0 here does not mean success. The code is narrowed to
    // 32 bits first.
    if (onError)
        onError(px::Dictionary{{"errmsg", error ? error->localizedDescription() : px::String::empty()},
                               {"errno", long(int32_t(error ? error->code() : 0))}});
}

}  // namespace qxw
