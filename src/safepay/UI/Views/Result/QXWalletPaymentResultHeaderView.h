#pragma once
#include <memory>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Color.h>
#include <px/ui/ImageView.h>
#include <px/ui/Label.h>
#include <px/ui/View.h>

namespace qxw {

// The top of the result page: the result icon, title and detail text and, in style 0, a white band
// with the paid amount.
class QXWalletPaymentResultHeaderView : public px::ui::View {
    PX_CLASS("QXWalletPaymentResultHeaderView")
    static std::shared_ptr<QXWalletPaymentResultHeaderView> createWithFrame(const px::ui::Rect& frame);
    static void registerClass();
    void initWithFrame(const px::ui::Rect& frame) override;
    void layoutSubviews() override;
    // s(72) + 60 with the amount band (style 0), s(72) without.
    static double defaultHeightWithStyle(unsigned long style);

    void setStyle(unsigned long style);
    unsigned long viewStyle() const { return viewStyle_; }
    void setImage(const px::ui::ImageRef& image);
    void setTitle(const px::String& title);
    void setDetailTextColor(const px::ui::ColorRef& color);
    // A nil text or JSON null is ignored.
    void setDetail(const px::Value& detail);
    // Shows "¥<amount>" for a non-empty text; anything else keeps what is shown.
    void setAmount(const px::Value& amount);

    px::ui::ViewRef headerView() const { return headerView_; }
    px::ui::ImageViewRef resultIcon() const { return resultIcon_; }
    px::ui::LabelRef resultTitleLabel() const { return resultTitleLabel_; }
    px::ui::LabelRef DetailMessageLabel() const { return DetailMessageLabel_; }
    px::ui::ViewRef separationView() const { return separationView_; }
    px::ui::ViewRef amountView() const { return amountView_; }
    px::ui::LabelRef amountLabel() const { return amountLabel_; }

protected:
    QXWalletPaymentResultHeaderView() = default;
    friend struct px::ui::UiAccess;

private:
    px::ui::ViewRef headerView_;
    px::ui::ImageViewRef resultIcon_;
    px::ui::LabelRef resultTitleLabel_;
    px::ui::LabelRef DetailMessageLabel_;
    px::ui::ViewRef separationView_;
    px::ui::ViewRef amountView_;
    px::ui::LabelRef amountLabel_;
    unsigned long viewStyle_ = 0;
};

}  // namespace qxw
