#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

// The answer of an SMS-code request.
class QXWalletVcodeResultInfo : public px::Object {
    PX_CLASS("QXWalletVcodeResultInfo")
    static std::shared_ptr<QXWalletVcodeResultInfo> create();
    static void registerClass();

    int32_t resultCode = 0;
    px::Dictionary resultDictionary;
    int64_t ret = 0;
    px::String retMsg;

protected:
    QXWalletVcodeResultInfo() = default;
};

using QXWalletVcodeResultInfoRef = std::shared_ptr<QXWalletVcodeResultInfo>;

}  // namespace qxw
