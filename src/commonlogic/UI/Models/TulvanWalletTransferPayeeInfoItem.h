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

// The payee of a transfer.
class TulvanWalletTransferPayeeInfoItem : public px::rt::Model {
    PX_CLASS("TulvanWalletTransferPayeeInfoItem")
    static std::shared_ptr<TulvanWalletTransferPayeeInfoItem> create();
    static void registerClass();

    int32_t payee_recv_type = 0;
    px::String payee_id;
    px::String payee_true_name;
    px::String payee_mobile;
    px::String payee_email;
    px::String payee_username;
    px::String payee_account;
    px::String payee_head_image;
    px::String payee_err_info;
    px::String notify_payee_mobile;
    px::String notify_payee_mobile_back;

protected:
    TulvanWalletTransferPayeeInfoItem() = default;
};

using TulvanWalletTransferPayeeInfoItemRef = std::shared_ptr<TulvanWalletTransferPayeeInfoItem>;

}  // namespace qxw
