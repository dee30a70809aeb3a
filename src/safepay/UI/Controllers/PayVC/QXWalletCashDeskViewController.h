#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>

#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"
#include "safepay/UI/Controllers/PayVC/QXWTCashDeskViewModel.h"

namespace qxw {

class QXWalletPayResultInfo;

// The cash desk: the user picks how to pay the order and confirms with the password.
class QXWalletCashDeskViewController : public QXWalletBaseViewController {
    PX_CLASS("QXWalletCashDeskViewController")
    static std::shared_ptr<QXWalletCashDeskViewController> createWithViewModel(
        const std::shared_ptr<QXWTCashDeskViewModel>& viewModel);
    static void registerClass();
    virtual void initWithViewModel(const std::shared_ptr<QXWTCashDeskViewModel>& viewModel);

    std::shared_ptr<QXWTCashDeskViewModel> viewModel() const { return viewModel_; }

    // ---- pay outcomes --------------------------------------------------------------------------
    void paySuccessWithResutPayInfo(const std::shared_ptr<QXWalletPayResultInfo>& result, const px::ObjectRef& payInfo);
    void gotoResultVCWithCodeReturnMsgResultInfoPayInfo(int32_t code, const px::String& returnMsg,
                                                        const std::shared_ptr<QXWalletPayResultInfo>& result,
                                                        const px::ObjectRef& payInfo);
    void payFailWithResultInfo(const std::shared_ptr<QXWalletPayResultInfo>& result);

protected:
    QXWalletCashDeskViewController() = default;
    friend struct px::ui::UiAccess;

private:
    std::shared_ptr<QXWTCashDeskViewModel> viewModel_;
};

}  // namespace qxw
