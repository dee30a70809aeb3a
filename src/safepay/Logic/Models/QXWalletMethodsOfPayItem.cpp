#include "safepay/Logic/Models/QXWalletMethodsOfPayItem.h"

#include "commonlogic/UI/Models/PayPostInfoItem.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/UserConsumptionInfoItem.h"

namespace qxw {

std::shared_ptr<QXWalletMethodsOfPayItem> QXWalletMethodsOfPayItem::create() {
    auto o = std::shared_ptr<QXWalletMethodsOfPayItem>(new QXWalletMethodsOfPayItem());
    o->init();
    return o;
}

void QXWalletMethodsOfPayItem::init() {
    userConsumptionItem = UserConsumptionInfoItem::create();
    payPostInfoItem = PayPostInfoItem::create();
    bindCardArray = px::MutableArray::create();
    compositeArr = px::MutableArray::create();
}

std::shared_ptr<QXWalletMethodsOfPayItem> QXWalletMethodsOfPayItem::copy() const {
    auto c = create();
    c->bindCardArray = px::MutableArray::create();
    if (bindCardArray) {
        for (const auto& v : bindCardArray->array()) {
            auto card = std::dynamic_pointer_cast<QXWalletCardInfo>(v.object());
            c->bindCardArray->addObject(card ? px::Value(card->copy()) : v);
        }
    }
    c->compositeArr = px::MutableArray::create(compositeArr ? compositeArr->array() : px::Array{});
    c->userConsumptionItem = userConsumptionItem;
    c->selectedBandCard = selectedBandCard;
    c->payPostInfoItem = payPostInfoItem;
    c->isSelectBalance = isSelectBalance;
    c->isSelectScore = isSelectScore;
    c->isSelectLunaro = isSelectLunaro;
    return c;
}

void QXWalletMethodsOfPayItem::registerClass() {
    using C = QXWalletMethodsOfPayItem;
    px::rt::ClassBuilder<C> b("NSObject");
    b.field("bindCardArray", &C::bindCardArray, "QXWalletCardInfo");
    b.field("userConsumptionItem", &C::userConsumptionItem);
    b.field("isSelectBalance", &C::isSelectBalance);
    b.field("isSelectScore", &C::isSelectScore);
    b.field("isSelectLunaro", &C::isSelectLunaro);
    b.field("selectedBandCard", &C::selectedBandCard);
    b.field("payPostInfoItem", &C::payPostInfoItem);
    b.field("compositeArr", &C::compositeArr, "CompositeCouponItem");
    b.registerClass();
}

}  // namespace qxw
