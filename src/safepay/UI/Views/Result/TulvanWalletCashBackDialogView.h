#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Image.h>
#include <px/ui/ImageView.h>
#include <px/ui/Label.h>
#include <px/ui/View.h>

#include "safepay/UI/Views/Result/TulvanWalletCashBackSlideView.h"

namespace qxw {

class TulvanWalletCashBackDialogViewDelegate_didSaveBalance {
public:
    virtual ~TulvanWalletCashBackDialogViewDelegate_didSaveBalance() = default;
    virtual void didSaveBalance(const px::ObjectRef& sender) = 0;
};

// The cash-back pop-up over the whole screen: a dark mask, the downloaded picture, and a red card
// with the cash-back texts and the slide strip. Hidden when made; a completed slide hides it and
// tells the delegate. It sends no request of its own.
class TulvanWalletCashBackDialogView : public px::ui::View,
                                       public TulvanWalletCashBackSlideViewDelegate_didFinishedSaveBalance {
    PX_CLASS("TulvanWalletCashBackDialogView")
    static std::shared_ptr<TulvanWalletCashBackDialogView> createWithFrame(const px::ui::Rect& frame);
    static void registerClass();
    void initWithFrame(const px::ui::Rect& frame) override;
    void layoutSubviews() override;

    px::ObjectRef delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<px::Object>& d) { delegate_ = d; }

    void setCashBackHeaderImage(const px::ui::ImageRef& image);
    void setCashBackTitle(const px::String& text);
    void setCashBackAmountDes(const px::String& text);
    void setCashBackTotalAmountDes(const px::String& text);
    void showCashBackDialog();
    void dismissCashBackDialog();
    void didFinishedSaveBalance(const px::ObjectRef& sender) override;

    px::ui::ViewRef maskView() const { return maskView_; }
    px::ui::ImageViewRef headerView() const { return headerView_; }
    px::ui::ViewRef cashBackView() const { return cashBackView_; }
    px::ui::LabelRef titleLabel() const { return titleLabel_; }
    px::ui::LabelRef amountLabel() const { return amountLabel_; }
    px::ui::LabelRef totalAmountLabel() const { return totalAmountLabel_; }
    std::shared_ptr<TulvanWalletCashBackSlideView> slideView() const { return slideView_; }

protected:
    TulvanWalletCashBackDialogView() = default;
    friend struct px::ui::UiAccess;

private:
    std::weak_ptr<px::Object> delegate_;
    px::ui::ViewRef maskView_;
    px::ui::ImageViewRef headerView_;
    px::ui::ViewRef cashBackView_;
    px::ui::LabelRef titleLabel_;
    px::ui::LabelRef amountLabel_;
    px::ui::LabelRef totalAmountLabel_;
    std::shared_ptr<TulvanWalletCashBackSlideView> slideView_;
};

}  // namespace qxw
