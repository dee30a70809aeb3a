#pragma once
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

// The agreements line shown under the card form.
class QXWalletBankCardProtocolInfo : public px::Object {
    PX_CLASS("QXWalletBankCardProtocolInfo")
    static std::shared_ptr<QXWalletBankCardProtocolInfo> create();
    static std::shared_ptr<QXWalletBankCardProtocolInfo> create(const px::Value& dict);
    static void registerClass();

    std::shared_ptr<QXWalletBankCardProtocolInfo> copy() const;

    px::String prefix;
    px::String separator;
    px::String lastSeparator;
    // QXWalletBankCardProtocolInfoItem objects; nullptr when the answer lists none.
    std::shared_ptr<px::MutableArray> bankCardProtocolInfoItemArray;

protected:
    QXWalletBankCardProtocolInfo() = default;
    virtual void initWithDict(const px::Value& dict);
};

}  // namespace qxw
