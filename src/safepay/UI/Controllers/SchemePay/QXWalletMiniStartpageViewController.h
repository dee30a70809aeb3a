#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>

#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"
#include "safepay/UI/Controllers/SchemePay/QXWalletMiniStartpageViewControllerDelegate.h"

namespace qxw {

// The first page of a pay another application started: a blank white page titled "途万钱包"
// whose loading starts the pay (the delegate hears miniStartPageDopay at once).
class QXWalletMiniStartpageViewController : public QXWalletBaseViewController {
    PX_CLASS("QXWalletMiniStartpageViewController")
    static std::shared_ptr<QXWalletMiniStartpageViewController> create();
    static void registerClass();

    std::shared_ptr<px::Object> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<px::Object>& d) { delegate_ = d; }
    void viewDidLoad() override;
    // The pay action: tells the delegate.
    void doPay();

protected:
    QXWalletMiniStartpageViewController() = default;
    friend struct px::ui::UiAccess;

private:
    std::weak_ptr<px::Object> delegate_;
};

}  // namespace qxw
