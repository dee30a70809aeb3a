#pragma once

namespace qxw {

// The scheme start page's pay action.
class QXWalletMiniStartpageViewControllerDelegate {
public:
    virtual ~QXWalletMiniStartpageViewControllerDelegate() = default;
    virtual void miniStartPageDopay() = 0;
};

}  // namespace qxw
