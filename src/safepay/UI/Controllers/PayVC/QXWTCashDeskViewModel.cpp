#include "safepay/UI/Controllers/PayVC/QXWTCashDeskViewModel.h"

namespace qxw {

std::shared_ptr<QXWTCashDeskViewModel> QXWTCashDeskViewModel::createWithPayItem(
    const std::shared_ptr<QXWalletMethodsOfPayItem>& item) {
    auto vm = std::shared_ptr<QXWTCashDeskViewModel>(new QXWTCashDeskViewModel());
    vm->initWithPayItem(item);
    return vm;
}

std::shared_ptr<QXWTCashDeskViewModel> QXWTCashDeskViewModel::createWithBScanCItem(
    const std::shared_ptr<QXWalletBScanCBigAmoutItem>& item) {
    auto vm = std::shared_ptr<QXWTCashDeskViewModel>(new QXWTCashDeskViewModel());
    vm->initWithBScanCItem(item);
    return vm;
}

void QXWTCashDeskViewModel::initWithPayItem(const std::shared_ptr<QXWalletMethodsOfPayItem>& item) { payItem_ = item; }

void QXWTCashDeskViewModel::initWithBScanCItem(const std::shared_ptr<QXWalletBScanCBigAmoutItem>& item) {
    bscItem_ = item;
}

void QXWTCashDeskViewModel::registerClass() { px::rt::ClassBuilder<QXWTCashDeskViewModel>("NSObject").registerClass(); }

}  // namespace qxw
