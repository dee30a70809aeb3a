#pragma once
#include <memory>
#include <px/base/String.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Label.h>
#include <px/ui/View.h>

namespace qxw {

// The cash desk's amount header: a red description line, an optional original-price line whose
// price is struck through, and the amount to pay in large type. The owner hands it ready texts;
// the view only puts "¥" in front of the amount and "原价¥" (or the given caption) in front of the
// original price. Everything is built in the drawing pass: setting a property stores it only, so
// a change shows after the next redraw.
class QXWalletPayMoneyView : public px::ui::View {
    PX_CLASS("QXWalletPayMoneyView")
    static std::shared_ptr<QXWalletPayMoneyView> create();
    virtual void init();

    const px::String& desc() const { return desc_; }
    void setDesc(const px::String& v) { desc_ = v; }
    const px::String& originalPrice() const { return originalPrice_; }
    void setOriginalPrice(const px::String& v) { originalPrice_ = v; }
    const px::String& titleDesc() const { return titleDesc_; }
    void setTitleDesc(const px::String& v) { titleDesc_ = v; }
    const px::String& needToPayPrice() const { return needToPayPrice_; }
    void setNeedToPayPrice(const px::String& v) { needToPayPrice_ = v; }
    double headerSpace() const { return headerSpace_; }
    void setHeaderSpace(double v) { headerSpace_ = v; }

    px::ui::LabelRef descLabel() const { return descLabel_; }
    px::ui::LabelRef orginalPriceLabel() const { return orginalPriceLabel_; }
    px::ui::LabelRef orginalPriceMoneyLabel() const { return orginalPriceMoneyLabel_; }
    px::ui::ViewRef orginalLine() const { return orginalLine_; }
    px::ui::LabelRef payMoneyLabel() const { return payMoneyLabel_; }

    void drawRect(const px::ui::Rect& rect) override;
    void updateSubViews();

protected:
    QXWalletPayMoneyView() = default;
    friend struct px::ui::UiAccess;

private:
    px::String desc_, originalPrice_, titleDesc_, needToPayPrice_;
    double headerSpace_ = 0;
    px::ui::LabelRef descLabel_, orginalPriceLabel_, orginalPriceMoneyLabel_, payMoneyLabel_;
    px::ui::ViewRef orginalLine_;
};

using QXWalletPayMoneyViewRef = std::shared_ptr<QXWalletPayMoneyView>;

}  // namespace qxw
