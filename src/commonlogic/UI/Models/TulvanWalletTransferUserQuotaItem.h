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

// The transfer limits of the current user and whether the user is verified.
class TulvanWalletTransferUserQuotaItem : public px::rt::Model {
    PX_CLASS("TulvanWalletTransferUserQuotaItem")
    static std::shared_ptr<TulvanWalletTransferUserQuotaItem> create();
    static void registerClass();
    // Whether user_status (a text or a number) reads as 0 or 4; NO when it is neither, or empty.
    bool isRealUser() const;

    px::String times;
    px::String quota;
    px::String single_limit;
    px::String user_desc;
    px::Value user_status;

protected:
    TulvanWalletTransferUserQuotaItem() = default;
};

using TulvanWalletTransferUserQuotaItemRef = std::shared_ptr<TulvanWalletTransferUserQuotaItem>;

}  // namespace qxw
