#pragma once
#include <memory>

#include <px/base/String.h>
#include <px/rt/ClassRegistry.h>

#include "commonlogic/Utils/QXWTNetwork/QXWTRequest.h"

namespace qxw {

inline constexpr const char* kQXWTFindPasswordCheckVcodePath = "cashdesk/wireless/find_pwd_check_sms";

// Checks the SMS code of a password reset by card (second generation, POST). Its answer's
// content reads as a QXWTFindPasswordCheckVCodeRsp.
class QXWTFindPasswordCheckVcodeRequest : public QXWTRequest {
    PX_CLASS("QXWTFindPasswordCheckVcodeRequest")
    static std::shared_ptr<QXWTFindPasswordCheckVcodeRequest> create();
    static void registerClass();

    px::String requestBaseURL() override;
    void loadContractParamters() override;

    px::String card_no;
    px::String sms_vcode;

protected:
    QXWTFindPasswordCheckVcodeRequest() = default;
};

using QXWTFindPasswordCheckVcodeRequestRef = std::shared_ptr<QXWTFindPasswordCheckVcodeRequest>;

}  // namespace qxw
