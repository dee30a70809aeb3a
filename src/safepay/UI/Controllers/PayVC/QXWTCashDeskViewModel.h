#pragma once
#include <memory>
#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

class QXWalletBScanCBigAmoutItem;
class QXWalletMethodsOfPayItem;

// The cash desk's view model: the pay-method choice of an order, or the B-scan-C pay it
// confirms.
class QXWTCashDeskViewModel : public px::Object {
    PX_CLASS("QXWTCashDeskViewModel")
    static std::shared_ptr<QXWTCashDeskViewModel> createWithPayItem(
        const std::shared_ptr<QXWalletMethodsOfPayItem>& item);
    static std::shared_ptr<QXWTCashDeskViewModel> createWithBScanCItem(
        const std::shared_ptr<QXWalletBScanCBigAmoutItem>& item);
    static void registerClass();
    virtual void initWithPayItem(const std::shared_ptr<QXWalletMethodsOfPayItem>& item);
    virtual void initWithBScanCItem(const std::shared_ptr<QXWalletBScanCBigAmoutItem>& item);

    std::shared_ptr<QXWalletMethodsOfPayItem> payItem() const { return payItem_; }
    std::shared_ptr<QXWalletBScanCBigAmoutItem> bscItem() const { return bscItem_; }

protected:
    QXWTCashDeskViewModel() = default;

private:
    std::shared_ptr<QXWalletMethodsOfPayItem> payItem_;
    std::shared_ptr<QXWalletBScanCBigAmoutItem> bscItem_;
};

using QXWTCashDeskViewModelRef = std::shared_ptr<QXWTCashDeskViewModel>;

}  // namespace qxw
