#include "safepay/UI/Controllers/CardList/QXWalletPayCardListViewModel.h"

#include "safepay/Logic/Models/QXWalletMethodsOfPayItem.h"

namespace qxw {

std::shared_ptr<QXWalletPayCardListViewModel> QXWalletPayCardListViewModel::create() {
    return std::shared_ptr<QXWalletPayCardListViewModel>(new QXWalletPayCardListViewModel());
}
std::shared_ptr<QXWalletPayCardListViewModelVerifyCard> QXWalletPayCardListViewModelVerifyCard::create() {
    return std::shared_ptr<QXWalletPayCardListViewModelVerifyCard>(new QXWalletPayCardListViewModelVerifyCard());
}

void QXWalletPayCardListViewModel::registerClass() {
    using C = QXWalletPayCardListViewModel;
    px::rt::ClassBuilder<C>("NSObject")
        .field("payItem", &C::payItem)
        .field("cardInfoType", &C::cardInfoType)
        .registerClass();
}
void QXWalletPayCardListViewModelVerifyCard::registerClass() {
    px::rt::ClassBuilder<QXWalletPayCardListViewModelVerifyCard>("QXWalletPayCardListViewModel").registerClass();
}

}  // namespace qxw
