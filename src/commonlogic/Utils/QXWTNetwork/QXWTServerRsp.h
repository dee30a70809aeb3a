#pragma once
#include <cstdint>
#include <memory>

#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>
#include <px/rt/Model.h>

namespace qxw {

// The answer envelope of the payment server as the second-generation operation reads it.
class QXWTServerRsp : public px::rt::Model {
    PX_CLASS("QXWTServerRsp")
    static std::shared_ptr<QXWTServerRsp> create();
    static void registerClass();

    int32_t ret = 0;
    px::Dictionary content;
    px::String msg;
    px::String token;

protected:
    QXWTServerRsp() = default;
};

using QXWTServerRspRef = std::shared_ptr<QXWTServerRsp>;

}  // namespace qxw
