#pragma once
#include <memory>
#include <vector>
#include <px/rt/ClassRegistry.h>

#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"
#include "safepay/UI/Controllers/SchemePay/QXConfirmPayDelegate.h"
#include "safepay/UI/Controllers/SchemePay/QXInfoModelLayout.h"

namespace qxw {

// The order of a scheme pay as the user confirms it: amount, order rows and whether a card
// must be added first. The user's answer goes to the delegate.
class QXConfirmPayViewController : public QXWalletBaseViewController {
    PX_CLASS("QXConfirmPayViewController")
    static std::shared_ptr<QXConfirmPayViewController> create();
    static void registerClass();

    std::shared_ptr<px::Object> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<px::Object>& d) { delegate_ = d; }
    px::String money;           // the order total in cents
    px::Array payOrderLayouts;  // QXInfoModelLayout rows
    bool needAddCard = false;

    // The user's answers: each tells the delegate.
    void userAgree();
    void userCancel();

protected:
    QXConfirmPayViewController() = default;
    friend struct px::ui::UiAccess;

private:
    std::weak_ptr<px::Object> delegate_;
};

}  // namespace qxw
