#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

// One bank: of a card BIN, or of a channel's list of supported banks.
class QXWalletBankItem : public px::Object {
    PX_CLASS("QXWalletBankItem")
    static std::shared_ptr<QXWalletBankItem> create();
    static void registerClass();

    px::String bankName;
    px::String bankCode;
    px::String bankUrl;  // logo address
    int64_t cardNoLength = 0;
    int32_t cardType = 0;
    px::String type_name;

protected:
    QXWalletBankItem() = default;
};

using QXWalletBankItemRef = std::shared_ptr<QXWalletBankItem>;

}  // namespace qxw
