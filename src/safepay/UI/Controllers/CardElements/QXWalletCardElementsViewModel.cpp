#include "safepay/UI/Controllers/CardElements/QXWalletCardElementsViewModel.h"

#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "safepay/Logic/Models/QXWalletMethodsOfPayItem.h"

namespace qxw {

namespace {
template <class T> std::shared_ptr<T> made(T* raw) {
    return std::shared_ptr<T>(raw);
}
}  // namespace

std::shared_ptr<QXWalletCardElementsViewModel> QXWalletCardElementsViewModel::create() {
    return made(new QXWalletCardElementsViewModel());
}
std::shared_ptr<QXWalletCardElementsViewModel_AlreadyBindCardVerify>
QXWalletCardElementsViewModel_AlreadyBindCardVerify::create() {
    return made(new QXWalletCardElementsViewModel_AlreadyBindCardVerify());
}
std::shared_ptr<QXWalletCardElementsViewModel_AddCardVerify> QXWalletCardElementsViewModel_AddCardVerify::create() {
    return made(new QXWalletCardElementsViewModel_AddCardVerify());
}

void QXWalletCardElementsViewModel::registerClass() {
    using C = QXWalletCardElementsViewModel;
    px::rt::ClassBuilder<C>("NSObject")
        .field("cardElementsOverdueContent", &C::cardElementsOverdueContent)
        .field("payItem", &C::payItem)
        .field("selectedCardInfo", &C::selectedCardInfo)
        .field("cardInfoRequestType", &C::cardInfoRequestType)
        .registerClass();
}
void QXWalletCardElementsViewModel_AlreadyBindCardVerify::registerClass() {
    px::rt::ClassBuilder<QXWalletCardElementsViewModel_AlreadyBindCardVerify>("QXWalletCardElementsViewModel")
        .registerClass();
}
void QXWalletCardElementsViewModel_AddCardVerify::registerClass() {
    px::rt::ClassBuilder<QXWalletCardElementsViewModel_AddCardVerify>("QXWalletCardElementsViewModel").registerClass();
}

}  // namespace qxw
