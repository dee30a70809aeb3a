#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>

#include "commonui/UI/Controllers/WebVC/QXWalletWebViewController.h"

namespace qxw {

// The web cashier: the order paid on the payment server's web page at `urlStr`.
class QXWalletPayWebViewController : public QXWalletWebViewController {
    PX_CLASS("QXWalletPayWebViewController")
    static std::shared_ptr<QXWalletPayWebViewController> create();
    static void registerClass();

protected:
    QXWalletPayWebViewController() = default;
    friend struct px::ui::UiAccess;
};

}  // namespace qxw
