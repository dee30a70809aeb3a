#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

class QXWalletMethodsOfPayItem;

// The card list while paying: the pay-method choice and the card request type of the flow.
class QXWalletPayCardListViewModel : public px::Object {
    PX_CLASS("QXWalletPayCardListViewModel")
    static std::shared_ptr<QXWalletPayCardListViewModel> create();
    static void registerClass();

    std::shared_ptr<QXWalletMethodsOfPayItem> payItem;
    int32_t cardInfoType = 0;

protected:
    QXWalletPayCardListViewModel() = default;
};

// The card list of the verify-card flow.
class QXWalletPayCardListViewModelVerifyCard : public QXWalletPayCardListViewModel {
    PX_CLASS("QXWalletPayCardListViewModelVerifyCard")
    static std::shared_ptr<QXWalletPayCardListViewModelVerifyCard> create();
    static void registerClass();

protected:
    QXWalletPayCardListViewModelVerifyCard() = default;
};

using QXWalletPayCardListViewModelRef = std::shared_ptr<QXWalletPayCardListViewModel>;

}  // namespace qxw
