#include "commonlogic/UI/Models/QXWalletBankCardProtocolInfo.h"

#include "commonlogic/UI/Models/QXWalletBankCardProtocolInfoItem.h"
#include "commonlogic/UI/Models/QXWalletModelValues.h"

namespace qxw {

std::shared_ptr<QXWalletBankCardProtocolInfo> QXWalletBankCardProtocolInfo::create() {
    return std::shared_ptr<QXWalletBankCardProtocolInfo>(new QXWalletBankCardProtocolInfo());
}

std::shared_ptr<QXWalletBankCardProtocolInfo> QXWalletBankCardProtocolInfo::create(const px::Value& dict) {
    auto info = create();
    info->initWithDict(dict);
    return info;
}

void QXWalletBankCardProtocolInfo::initWithDict(const px::Value& dict) {
    auto textOr = [&](const char* key, const char* fallback) {
        px::String s = models::text(dict[key]);
        return s.isEmpty() ? px::String(fallback) : s;
    };
    prefix = textOr("prefix", "我已阅读并同意");
    lastSeparator = textOr("last_separator", "和");
    separator = textOr("separator", "、");
    px::Value list = dict["list"];
    if (list.isArray() && list.count() > 0) {
        auto items = px::MutableArray::create();
        for (const px::Value& element : list.array()) {
            items->addObject(px::Value(QXWalletBankCardProtocolInfoItem::create(element)));
        }
        if (items->count() > 0) bankCardProtocolInfoItemArray = items;
    }
}

std::shared_ptr<QXWalletBankCardProtocolInfo> QXWalletBankCardProtocolInfo::copy() const {
    auto c = create();
    c->prefix = prefix;
    c->separator = separator;
    c->lastSeparator = lastSeparator;
    c->bankCardProtocolInfoItemArray = models::arrayCopy(bankCardProtocolInfoItemArray);
    return c;
}

void QXWalletBankCardProtocolInfo::registerClass() {
    px::rt::ClassBuilder<QXWalletBankCardProtocolInfo>("NSObject")
        .field("prefix", &QXWalletBankCardProtocolInfo::prefix)
        .field("separator", &QXWalletBankCardProtocolInfo::separator)
        .field("lastSeparator", &QXWalletBankCardProtocolInfo::lastSeparator)
        .field("bankCardProtocolInfoItemArray", &QXWalletBankCardProtocolInfo::bankCardProtocolInfoItemArray)
        .registerClass();
}

}  // namespace qxw
