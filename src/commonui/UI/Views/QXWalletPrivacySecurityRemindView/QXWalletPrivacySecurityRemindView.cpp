#include "commonui/UI/Views/QXWalletPrivacySecurityRemindView/QXWalletPrivacySecurityRemindView.h"

#include <px/ui/Font.h>

#include "commonui/Utils/UIImage+CommonUI.h"

namespace qxw {

using namespace px::ui;

std::shared_ptr<QXWalletPrivacySecurityRemindView> QXWalletPrivacySecurityRemindView::createWithFrame(
    const Rect& frame) {
    auto view = make<QXWalletPrivacySecurityRemindView>();
    view->initWithFrame(frame);
    return view;
}

void QXWalletPrivacySecurityRemindView::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    const Size size = bounds().size;

    imgBgView_ = ImageView::createWithFrame(bounds());
    imgBgView_->setBackgroundColor(Color::clearColor());
    imgBgView_->setImage(CommonUI::qxw_bundleFileImageNamed("tulvan_wallet_privacy_bg@2x"));
    addSubview(imgBgView_);

    descLabel_ = Label::createWithFrame(Rect(20, 0, size.width - 70, size.height));
    descLabel_->setTextColor(Color::whiteColor());
    descLabel_->setNumberOfLines(0);
    descLabel_->setTextAlignment(TextAlignment::Left);
    descLabel_->setFont(Font::systemFontOfSize(15));
    descLabel_->setBackgroundColor(Color::clearColor());
    descLabel_->setText("在支付安全中，您可以开启隐私保护");
    addSubview(descLabel_);

    closeBtn_ = Button::buttonWithType(ButtonType::Custom);
    closeBtn_->setFrame(Rect(size.width - 45, 0, 45, 45));
    closeBtn_->setImageForState(CommonUI::qxw_bundleFileImageNamed("tulvan_wallet_privacy_btn_cross@2x"),
                                ControlStateNormal);
    closeBtn_->addTargetActionForControlEvents(self<QXWalletPrivacySecurityRemindView>(),
                                               &QXWalletPrivacySecurityRemindView::closeBtnClick,
                                               ControlEventTouchUpInside, "closeBtnClick:");
    addSubview(closeBtn_);
}

void QXWalletPrivacySecurityRemindView::closeBtnClick(const px::ObjectRef&) { removeFromSuperview(); }

}  // namespace qxw
