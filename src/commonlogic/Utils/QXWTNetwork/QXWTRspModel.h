#pragma once
#include <cstdint>
#include <memory>

#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>
#include <px/rt/Model.h>

namespace qxw {

// The answer envelope of the payment server as QXWTDecodeNetData reads it (also for answers of
// first-generation requests).
class QXWTRspModel : public px::rt::Model {
    PX_CLASS("QXWTRspModel")
    static std::shared_ptr<QXWTRspModel> create();
    static void registerClass();

    int32_t ret = 0;
    px::Dictionary content;
    px::String msg;
    px::String token;
    px::Dictionary errContent;

protected:
    QXWTRspModel() = default;
};

using QXWTRspModelRef = std::shared_ptr<QXWTRspModel>;

}  // namespace qxw
