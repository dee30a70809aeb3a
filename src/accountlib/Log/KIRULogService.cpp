#include "accountlib/Log/KIRULogService.h"

#include <string>

#include <px/system/Session.h>

namespace qxw {

std::shared_ptr<KIRULogService> KIRULogService::create() {
    return std::shared_ptr<KIRULogService>(new KIRULogService());
}

std::shared_ptr<KIRULogService> KIRULogService::sharedInstance() {
    return px::system::session().singleton<KIRULogService>();
}

void KIRULogService::sendLogForName(const px::String& name) { sendLogForNameExtraParams(name, px::Value()); }

// The ping itself comes with the statistics service; until then an event is dropped.
void KIRULogService::sendLogForNameExtraParams(const px::String&, const px::Value&) {}

void KIRULogService::sendLogoutLog() { sendLogForName("sdk_api_logout"); }

void KIRULogService::sendSSLErrInterfaceLogWithErrCode(long errCode) {
    sendLogForNameExtraParams("sslerr_interface", px::Dictionary{{"na_err_code", px::String(std::to_string(errCode))}});
}

void KIRULogService::sendNativeOverrideWebLog() { sendLogForName("w2na_na"); }

}  // namespace qxw
