#include "commonlogic/UI/Models/QXWalletBankCardProtocolInfoItem.h"

#include "commonlogic/UI/Models/QXWalletModelValues.h"

namespace qxw {

std::shared_ptr<QXWalletBankCardProtocolInfoItem> QXWalletBankCardProtocolInfoItem::create() {
    return std::shared_ptr<QXWalletBankCardProtocolInfoItem>(new QXWalletBankCardProtocolInfoItem());
}

std::shared_ptr<QXWalletBankCardProtocolInfoItem> QXWalletBankCardProtocolInfoItem::create(const px::Value& dict) {
    auto item = create();
    item->initWithDict(dict);
    return item;
}

void QXWalletBankCardProtocolInfoItem::initWithDict(const px::Value& dict) {
    if (!dict.isDictionary()) return;
    title = models::text(dict["title"]);
    url = models::text(dict["url"]);
}

std::shared_ptr<QXWalletBankCardProtocolInfoItem> QXWalletBankCardProtocolInfoItem::copy() const {
    auto c = create();
    c->title = title;
    c->url = url;
    return c;
}

void QXWalletBankCardProtocolInfoItem::registerClass() {
    px::rt::ClassBuilder<QXWalletBankCardProtocolInfoItem>("NSObject")
        .field("title", &QXWalletBankCardProtocolInfoItem::title)
        .field("url", &QXWalletBankCardProtocolInfoItem::url)
        .registerClass();
}

}  // namespace qxw
