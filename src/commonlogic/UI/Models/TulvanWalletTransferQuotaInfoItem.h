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

// The transfer limits of an account.
class TulvanWalletTransferQuotaInfoItem : public px::rt::Model {
    PX_CLASS("TulvanWalletTransferQuotaInfoItem")
    static std::shared_ptr<TulvanWalletTransferQuotaInfoItem> create();
    static void registerClass();

    px::String times;
    px::String quota;
    px::String single_limit;
    px::String user_desc;

protected:
    TulvanWalletTransferQuotaInfoItem() = default;
};

using TulvanWalletTransferQuotaInfoItemRef = std::shared_ptr<TulvanWalletTransferQuotaInfoItem>;

}  // namespace qxw
