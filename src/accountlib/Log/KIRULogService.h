#pragma once
#include <memory>

#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/dispatch/Queue.h>

namespace qxw {

// Fire-and-forget statistics pings of the account library: one GET of the statistics image per
// named event. Nothing is stored, retried or reported back.
class KIRULogService : public px::Object {
public:
    static std::shared_ptr<KIRULogService> create();
    static std::shared_ptr<KIRULogService> sharedInstance();

    // The serial queue the pings go out on ("com.tulvan.kiru.monitor").
    const px::dispatch::QueueRef& logQueue() const { return logQueue_; }
    // The item table of enhancedLogForItem (8 entries each).
    const px::Array& nameArray() const { return nameArray_; }
    const px::Array& situationArray() const { return situationArray_; }

    void sendLogForName(const px::String& name);
    // The extras first, then the common fields (which win on equal keys).
    void sendLogForNameExtraParams(const px::String& name, const px::Value& extraParams);
    // The ping of a silent login with a shared account.
    void silentLoginLog();
    // The ping of an item 0-7 of the table; another item sends nothing.
    void enhancedLogForItem(unsigned long item);
    // "key=value" pairs, both URL-encoded, joined by "&", in the dictionary's order.
    static px::String queryFromDictionary(const px::Value& dictionary);

    // ---- named events ----------------------------------------------------------------------
    // "sdk_api_logout": a logout of the login service.
    void sendLogoutLog();
    void sendOnePasswordClickLog();
    void sendOnePasswordAutoSubmitLog();
    // "sslerr_interface" with "na_err_code": a certificate failure of an account request.
    void sendSSLErrInterfaceLogWithErrCode(long errCode);
    void sendSSLErrViewLogWithErrCode(long errCode);
    void sendSSLErrConfigWithErrCode(long errCode);
    void sendSSLErrDateCancelLog();
    void sendSSLErrDateSettingLog();
    // "w2na_na": the native login replaced the web login.
    void sendNativeOverrideWebLog();

    px::String className() const override { return "KIRULogService"; }

protected:
    KIRULogService() = default;
    virtual void init();

private:
    // GET of the statistics image with the query, on the log queue.
    void send(const px::Value& params);
    static px::String cuidWithFallback();

    px::dispatch::QueueRef logQueue_;
    px::Array nameArray_, situationArray_;
};

}  // namespace qxw
