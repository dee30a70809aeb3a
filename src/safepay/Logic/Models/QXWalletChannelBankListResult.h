#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

// The banks a channel supports, credit and debit.
class QXWalletChannelBankListResult : public px::Object {
    PX_CLASS("QXWalletChannelBankListResult")
    static std::shared_ptr<QXWalletChannelBankListResult> create();
    static void registerClass();

    std::shared_ptr<px::MutableArray> creditList;  // QXWalletBankItem
    std::shared_ptr<px::MutableArray> debitList;   // QXWalletBankItem

protected:
    QXWalletChannelBankListResult() = default;
};

using QXWalletChannelBankListResultRef = std::shared_ptr<QXWalletChannelBankListResult>;

}  // namespace qxw
