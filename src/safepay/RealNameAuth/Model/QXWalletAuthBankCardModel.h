#pragma once
#include <memory>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>
#include <px/rt/Model.h>

namespace qxw {

// One card bound to the real-name user.
class QXWalletAuthBankCardModel : public px::rt::Model {
    PX_CLASS("QXWalletAuthBankCardModel")
    static std::shared_ptr<QXWalletAuthBankCardModel> create();
    static void registerClass();

    px::String bank_name;
    px::String card_type;
    px::String account_no;
    px::String card_available;
    px::String disable_reason;
    px::String bank_url;
    px::String bank_code;
    px::String true_name;

protected:
    QXWalletAuthBankCardModel() = default;
};

using QXWalletAuthBankCardModelRef = std::shared_ptr<QXWalletAuthBankCardModel>;

}  // namespace qxw
