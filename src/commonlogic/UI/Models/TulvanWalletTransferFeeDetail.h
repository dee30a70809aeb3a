#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include <px/base/Date.h>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>
#include <px/rt/Model.h>

namespace qxw {

// One fee of a transfer's fee rule.
class TulvanWalletTransferFeeDetail : public px::rt::Model {
    PX_CLASS("TulvanWalletTransferFeeDetail")
    static std::shared_ptr<TulvanWalletTransferFeeDetail> create();
    static void registerClass();

    px::String fee;

protected:
    TulvanWalletTransferFeeDetail() = default;
};

using TulvanWalletTransferFeeDetailRef = std::shared_ptr<TulvanWalletTransferFeeDetail>;

}  // namespace qxw
