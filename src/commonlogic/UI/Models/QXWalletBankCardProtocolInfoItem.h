#pragma once
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

// One agreement the user accepts when adding a card.
class QXWalletBankCardProtocolInfoItem : public px::Object {
    PX_CLASS("QXWalletBankCardProtocolInfoItem")
    static std::shared_ptr<QXWalletBankCardProtocolInfoItem> create();
    // "title" and "url" of a dictionary; an empty item for anything else.
    static std::shared_ptr<QXWalletBankCardProtocolInfoItem> create(const px::Value& dict);
    static void registerClass();

    std::shared_ptr<QXWalletBankCardProtocolInfoItem> copy() const;

    px::String title;
    px::String url;

protected:
    QXWalletBankCardProtocolInfoItem() = default;
    virtual void initWithDict(const px::Value& dict);
};

}  // namespace qxw
