#include "commonlogic/UI/Models/QXWalletIdentityTypeItem.h"

namespace qxw {

std::shared_ptr<QXWalletIdentityTypeItem> QXWalletIdentityTypeItem::create() {
    return std::shared_ptr<QXWalletIdentityTypeItem>(new QXWalletIdentityTypeItem());
}

std::shared_ptr<QXWalletIdentityTypeItem> QXWalletIdentityTypeItem::makeWithDictionary(const px::Value& dict) {
    if (!dict.isDictionary()) return nullptr;
    auto item = create();
    item->typeId = dict["type"];
    px::Value description = dict["description"];
    if (description.isString()) item->typeName = description.string();
    return item;
}

std::shared_ptr<QXWalletIdentityTypeItem> QXWalletIdentityTypeItem::copy() const {
    auto c = create();
    c->typeId = typeId;
    c->typeName = typeName;
    return c;
}

void QXWalletIdentityTypeItem::registerClass() {
    px::rt::ClassBuilder<QXWalletIdentityTypeItem>("NSObject")
        .field("typeId", &QXWalletIdentityTypeItem::typeId)
        .field("typeName", &QXWalletIdentityTypeItem::typeName)
        .registerClass();
}

}  // namespace qxw
