#pragma once
#include <memory>

#include <px/base/String.h>
#include <px/rt/ClassRegistry.h>

#include "commonlogic/Utils/QXWTModel/QXWTCopyBaseModel.h"

namespace qxw {

// The content of a checked password-reset SMS code: the token the next step sends.
class QXWTFindPasswordCheckVCodeRsp : public QXWTCopyBaseModel {
    PX_CLASS("QXWTFindPasswordCheckVCodeRsp")
    static std::shared_ptr<QXWTFindPasswordCheckVCodeRsp> create();
    static void registerClass();

    px::String sms_token;

protected:
    QXWTFindPasswordCheckVCodeRsp() = default;
};

using QXWTFindPasswordCheckVCodeRspRef = std::shared_ptr<QXWTFindPasswordCheckVCodeRsp>;

}  // namespace qxw
