#pragma once
#include <memory>

#include <px/rt/ClassRegistry.h>
#include <px/ui/Button.h>
#include <px/ui/ImageView.h>
#include <px/ui/Label.h>
#include <px/ui/View.h>

namespace qxw {

// A picture banner with the fixed hint that privacy protection can be switched on in the pay
// security settings, and a close cross that takes the banner away.
class QXWalletPrivacySecurityRemindView : public px::ui::View {
    PX_CLASS("QXWalletPrivacySecurityRemindView")
    static std::shared_ptr<QXWalletPrivacySecurityRemindView> createWithFrame(const px::ui::Rect& frame);
    void initWithFrame(const px::ui::Rect& frame) override;

    // Removes the banner from its superview.
    virtual void closeBtnClick(const px::ObjectRef& sender);

    px::ui::ImageViewRef imgBgView() const { return imgBgView_; }
    px::ui::LabelRef descLabel() const { return descLabel_; }
    px::ui::ButtonRef closeBtn() const { return closeBtn_; }

protected:
    QXWalletPrivacySecurityRemindView() = default;
    friend struct px::ui::UiAccess;

private:
    px::ui::ImageViewRef imgBgView_;
    px::ui::LabelRef descLabel_;
    px::ui::ButtonRef closeBtn_;
};

}  // namespace qxw
