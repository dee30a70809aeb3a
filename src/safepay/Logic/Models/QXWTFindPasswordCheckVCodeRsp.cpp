/*
 * Creates the model that carries sms_token and registers it with both the class registry and the
 * keyed unarchiver.
 */
#include "safepay/Logic/Models/QXWTFindPasswordCheckVCodeRsp.h"

#include <px/base/KeyedArchive.h>

namespace qxw {

std::shared_ptr<QXWTFindPasswordCheckVCodeRsp> QXWTFindPasswordCheckVCodeRsp::create() {
    return std::shared_ptr<QXWTFindPasswordCheckVCodeRsp>(new QXWTFindPasswordCheckVCodeRsp());
}

void QXWTFindPasswordCheckVCodeRsp::registerClass() {
    // The parent is QXWTCopyBaseModel, named through its own kClassName, so that name is not
    // spelled twice.
    px::rt::ClassBuilder<QXWTFindPasswordCheckVCodeRsp>(QXWTCopyBaseModel::kClassName)
        .field("sms_token", &QXWTFindPasswordCheckVCodeRsp::sms_token)
        .registerClass();
    px::KeyedUnarchiver::registerClass<QXWTFindPasswordCheckVCodeRsp>(kClassName);
}

}  // namespace qxw
