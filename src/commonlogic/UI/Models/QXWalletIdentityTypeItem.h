#pragma once
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

// An identity document kind that a card's bank accepts.
class QXWalletIdentityTypeItem : public px::Object {
    PX_CLASS("QXWalletIdentityTypeItem")
    static std::shared_ptr<QXWalletIdentityTypeItem> create();
    // A new item from a dictionary ("type", "description"); nullptr for anything else.
    static std::shared_ptr<QXWalletIdentityTypeItem> makeWithDictionary(const px::Value& dict);
    static void registerClass();

    std::shared_ptr<QXWalletIdentityTypeItem> copy() const;

    px::Value typeId;     // the answer's "type" as given
    px::String typeName;  // "description" when it is a text

protected:
    QXWalletIdentityTypeItem() = default;
};

}  // namespace qxw
