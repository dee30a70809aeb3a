/*
 * Registers the envelope's fields with the class registry under their member names; a member left
 * out of this chain still exists in C++ but is unknown there.
 */
#include "commonlogic/Utils/QXWTNetwork/QXWTRspModel.h"

namespace qxw {

std::shared_ptr<QXWTRspModel> QXWTRspModel::create() { return std::shared_ptr<QXWTRspModel>(new QXWTRspModel()); }

void QXWTRspModel::registerClass() {
    px::rt::ClassBuilder<QXWTRspModel>("NSObject")
        .field("ret", &QXWTRspModel::ret)
        .field("content", &QXWTRspModel::content)
        .field("msg", &QXWTRspModel::msg)
        .field("token", &QXWTRspModel::token)
        .field("errContent", &QXWTRspModel::errContent)
        .registerClass();
}

}  // namespace qxw
