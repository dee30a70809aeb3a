#include "safepay/Logic/Request/QXWTFindPasswordCheckVcodeRequest.h"

#include "commonlogic/Utils/QXWTNetLogic/QXWTNetLogic.h"

namespace qxw {

std::shared_ptr<QXWTFindPasswordCheckVcodeRequest> QXWTFindPasswordCheckVcodeRequest::create() {
    auto r = std::shared_ptr<QXWTFindPasswordCheckVcodeRequest>(new QXWTFindPasswordCheckVcodeRequest());
    r->init();
    return r;
}

void QXWTFindPasswordCheckVcodeRequest::registerClass() {
    px::rt::ClassBuilder<QXWTFindPasswordCheckVcodeRequest>(QXWTRequest::kClassName).registerClass();
}

px::String QXWTFindPasswordCheckVcodeRequest::requestBaseURL() {
    return QXWTNetURLByMethod(kQXWTFindPasswordCheckVcodePath);
}

void QXWTFindPasswordCheckVcodeRequest::loadContractParamters() {
    setHttpMethod(kQXWTHttpPOST);
    setStringParamterForKey(card_no, "card_no");
    setStringParamterForKey(sms_vcode, "sms_vcode");
}

}  // namespace qxw
