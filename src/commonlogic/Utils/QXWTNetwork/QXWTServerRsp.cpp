/*
 * Registers the second-generation envelope, which has no errContent; a member added to the class
 * needs its own line in the builder chain as well.
 */
#include "commonlogic/Utils/QXWTNetwork/QXWTServerRsp.h"

namespace qxw {

std::shared_ptr<QXWTServerRsp> QXWTServerRsp::create() { return std::shared_ptr<QXWTServerRsp>(new QXWTServerRsp()); }

void QXWTServerRsp::registerClass() {
    px::rt::ClassBuilder<QXWTServerRsp>("NSObject")
        .field("ret", &QXWTServerRsp::ret)
        .field("content", &QXWTServerRsp::content)
        .field("msg", &QXWTServerRsp::msg)
        .field("token", &QXWTServerRsp::token)
        .registerClass();
}

}  // namespace qxw
