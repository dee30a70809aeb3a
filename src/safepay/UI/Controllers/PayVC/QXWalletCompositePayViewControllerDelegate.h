#pragma once
#include <memory>

namespace qxw {

class QXWalletCompositePayViewController;
class QXWalletMethodsOfPayItem;

// What composite pay tells the screen that opened it: the pay-method choice the user confirmed.
class QXWalletCompositePayViewControllerDelegate {
public:
    virtual ~QXWalletCompositePayViewControllerDelegate() = default;
    virtual void compositePayViewControllerSelectMethods(
        const std::shared_ptr<QXWalletCompositePayViewController>& controller,
        const std::shared_ptr<QXWalletMethodsOfPayItem>& methods) = 0;
};

}  // namespace qxw
