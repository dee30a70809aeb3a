#pragma once

namespace qxw {

// Told when a plain web screen goes away (optional; sent only to a delegate that answers it).
class QXWalletWebViewControllerDelegate_goBackFromWebViewController {
public:
    virtual ~QXWalletWebViewControllerDelegate_goBackFromWebViewController() = default;
    virtual void goBackFromWebViewController() = 0;
};

}  // namespace qxw
