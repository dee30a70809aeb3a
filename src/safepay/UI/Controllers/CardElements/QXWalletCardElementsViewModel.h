#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

class QXWalletCardInfo;
class QXWalletMethodsOfPayItem;

// What the card form is opened for: the card request type, the card and the pay-method choice.
class QXWalletCardElementsViewModel : public px::Object {
    PX_CLASS("QXWalletCardElementsViewModel")
    static std::shared_ptr<QXWalletCardElementsViewModel> create();
    static void registerClass();

    px::Value cardElementsOverdueContent;  // the server's list of card data to complete
    std::shared_ptr<QXWalletMethodsOfPayItem> payItem;
    std::shared_ptr<QXWalletCardInfo> selectedCardInfo;
    px::Value extendParam;
    int32_t cardInfoRequestType = 0;

protected:
    QXWalletCardElementsViewModel() = default;
};

// The card form verifying a card the user has already bound.
class QXWalletCardElementsViewModel_AlreadyBindCardVerify : public QXWalletCardElementsViewModel {
    PX_CLASS("QXWalletCardElementsViewModel_AlreadyBindCardVerify")
    static std::shared_ptr<QXWalletCardElementsViewModel_AlreadyBindCardVerify> create();
    static void registerClass();

protected:
    QXWalletCardElementsViewModel_AlreadyBindCardVerify() = default;
};

// The card form verifying a card being added.
class QXWalletCardElementsViewModel_AddCardVerify : public QXWalletCardElementsViewModel {
    PX_CLASS("QXWalletCardElementsViewModel_AddCardVerify")
    static std::shared_ptr<QXWalletCardElementsViewModel_AddCardVerify> create();
    static void registerClass();

protected:
    QXWalletCardElementsViewModel_AddCardVerify() = default;
};

using QXWalletCardElementsViewModelRef = std::shared_ptr<QXWalletCardElementsViewModel>;

}  // namespace qxw
