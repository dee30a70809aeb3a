#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <px/base/Data.h>
#include <px/base/Error.h>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/net/HTTPClient.h>

namespace qxw {

// The upward-SMS registration check: asks the account server whether an account was registered
// for an SMS text the user sent. The main manager owns one (`registerService`); several checks
// may be in flight at once, each answered through its own blocks on the main queue.
//
// Entry i of the four lists belongs to one request; a request is found by the index of its
// connection. A reply that is not a JSON object goes to the error block with errno -100.
class KIRURegisterService : public px::Object, public px::net::ConnectionDelegate {
public:
    using Completion = std::function<void(const px::Value&)>;  // the reply dictionary
    using ErrorBlock = std::function<void(const px::Value&)>;  // {"errno", "errmsg", ...}
    using ConnectionRef = px::net::DataTaskRef;

    static std::shared_ptr<KIRURegisterService> create() {
        return std::shared_ptr<KIRURegisterService>(new KIRURegisterService());
    }

    // Starts one check of `sms` (POST appid, sms, tpl and their signature to the registration
    // check interface).
    void registerAtOnceWithSMSContentOnCompletionOnError(const px::String& sms, Completion completion,
                                                         ErrorBlock onError);
    // Both cancel every open check; no block of a cancelled check is called.
    void cancelRequest();
    void cancelAllRequest() { cancelRequest(); }

    // The connection's events (main queue).
    void connectionDidReceiveResponse(const ConnectionRef& connection, const px::net::HTTPURLResponseRef& response);
    void connectionDidReceiveData(const ConnectionRef& connection, const px::Data& data);
    void connectionDidFinishLoading(const ConnectionRef& connection);
    void connectionDidFailWithError(const ConnectionRef& connection, const px::ErrorRef& error);

    const std::vector<ConnectionRef>& requestConnections() const { return requestConnections_; }
    const std::vector<Completion>& completionBlocks() const { return completionBlocks_; }
    const std::vector<ErrorBlock>& errorBlocks() const { return errorBlocks_; }
    const std::vector<px::Data>& recievedDatas() const { return recievedDatas_; }

    // The request of one check (form body, signature, 30 s).
    static px::net::URLRequestRef requestForSMSContent(const px::String& sms);

    px::String className() const override { return "KIRURegisterService"; }

protected:
    KIRURegisterService() = default;

private:
    void didReceiveResponse(const px::net::DataTaskRef& task, const px::net::HTTPURLResponseRef& response) override {
        connectionDidReceiveResponse(task, response);
    }
    void didReceiveData(const px::net::DataTaskRef& task, const px::Data& data) override {
        connectionDidReceiveData(task, data);
    }
    void didFinishLoading(const px::net::DataTaskRef& task) override { connectionDidFinishLoading(task); }
    void didFailWithError(const px::net::DataTaskRef& task, const px::ErrorRef& error) override {
        connectionDidFailWithError(task, error);
    }
    // The index of a connection in the lists; -1 when it is not (or no longer) there.
    long indexOf(const ConnectionRef& connection) const;
    void removeEntry(long index);

    std::vector<ConnectionRef> requestConnections_;
    std::vector<Completion> completionBlocks_;
    std::vector<ErrorBlock> errorBlocks_;
    std::vector<px::Data> recievedDatas_;
};

// The errno of a reply that is not a JSON object.
inline constexpr long kKIRURegisterErrorUnreadable = -100;

}  // namespace qxw
