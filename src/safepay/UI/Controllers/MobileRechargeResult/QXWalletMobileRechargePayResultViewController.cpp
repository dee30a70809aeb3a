/*
 * Shows the success page of a mobile recharge and adds a promotion banner when one arrives. The
 * create call stores the description, charge type and order number; loading the view then builds
 * all subviews and starts the banner request. Its answer sets the picture and the link together,
 * and a tap passes that link to the pay main manager's delegate. Frames are computed separately
 * from the building, so they can be renewed on every layout pass.
 */
#include "safepay/UI/Controllers/MobileRechargeResult/QXWalletMobileRechargePayResultViewController.h"

#include <cmath>
#include <limits>
#include <px/rt/Selector.h>
#include <px/ui/Color.h>
#include <px/ui/Font.h>
#include <px/ui/GestureRecognizer.h>
#include <px/ui/ImageNamed.h>
#include <px/ui/Screen.h>

#include "commonui/Utils/TulvanWalletCommonUIConstant.h"
#include "commonui/Utils/UIButton+CommonUI.h"
#include "commonui/Utils/UIColor+CommonUI.h"
#include "commonui/Utils/UIImage+CommonUI.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/UI/Controllers/MobileRechargeResult/TulvanWalletMobileRechargeManager.h"

namespace qxw {

using namespace px::ui;

namespace {

constexpr const char* kIconName = "tulvan_wallet_mobile_recharge_payresult_sucess@3x.png";
constexpr const char* kAccessWalletService = "accessWalletServiceWithDelegate:type:linkAddr:rootVC:sender:";

// Scales a length designed for a 375-point-wide screen to the actual screen and rounds it to whole
// points: on a 414-point screen r(15) is 16.56, so 17.
double r(double x) { return std::round(Screen::mainScreen()->bounds().width() / 375.0 * x); }

// Height the text takes when wrapped at the width. The height limit is the largest double so that
// long text is measured in full; a nil text is measured as an empty one.
double textHeight(const px::String& text, const FontRef& font, double width) {
    return TulvanWalletCommonUIConstant::stringSizeWithFontWithSizeWithString(
               font, Size(width, std::numeric_limits<double>::max()), text.isNil() ? px::String::empty() : text)
        .height;
}

// A frame of the width and height whose centre is at the point.
Rect centred(double cx, double cy, double width, double height) {
    // For example, a centre of (187.5, 154) with size 345 by 30 gives the origin (15, 139).
    return Rect(cx - width / 2, cy - height / 2, width, height);
}

}  // namespace

std::shared_ptr<QXWalletMobileRechargePayResultViewController>
QXWalletMobileRechargePayResultViewController::createWithPayDescChargeTypeOrderNo(const px::String& payDesc,
                                                                                  int32_t chargeType,
                                                                                  const px::String& orderNo) {
    // The values are stored before the controller is returned, so they are in place when loading
    // the view reads them for the label and the request.
    auto vc = make<QXWalletMobileRechargePayResultViewController>();
    vc->initWithPayDescChargeTypeOrderNo(payDesc, chargeType, orderNo);
    return vc;
}

void QXWalletMobileRechargePayResultViewController::initWithPayDescChargeTypeOrderNo(const px::String& payDesc,
                                                                                     int32_t chargeType,
                                                                                     const px::String& orderNo) {
    init();
    payDesc_ = payDesc;
    chargeType_ = chargeType;
    orderNo_ = orderNo;
}

void QXWalletMobileRechargePayResultViewController::registerClass() {
    px::rt::ClassBuilder<QXWalletMobileRechargePayResultViewController>("QXWalletBaseViewController").registerClass();
}

void QXWalletMobileRechargePayResultViewController::viewDidLoad() {
    QXWalletBaseViewController::viewDidLoad();
    if (auto title = myTitleLabel()) title->setText("充值结果");
    // With the back button gone and the swipe gesture off, the finish button is this page's own
    // way out.
    if (auto back = leftButton()) {
        back->setHidden(true);
        back->setEnabled(false);
    }
    setInteractivePopGestureRecognizer_enabled(false);
    view()->setBackgroundColor(Color::whiteColor());
    // The views must exist before the request starts, because its callback writes to the banner
    // view without checking it.
    buildViews();
    requestBannerInfo();
}

void QXWalletMobileRechargePayResultViewController::buildViews() {
    auto v = view();
    iconImageView_ = ImageView::create();
    iconImageView_->setImage(CommonUI::qxw_bundleImageNamed(px::String(kIconName)));
    v->addSubview(iconImageView_);

    resultTitleLabel_ = Label::create();
    resultTitleLabel_->setText("付款成功");
    resultTitleLabel_->setTextColor(CommonUI::colorWithStr("#222222"));
    resultTitleLabel_->setFont(Font::systemFontOfSize(r(24)));
    resultTitleLabel_->setTextAlignment(TextAlignment::Center);
    resultTitleLabel_->setBackgroundColor(Color::clearColor());
    v->addSubview(resultTitleLabel_);

    payDescTitleLabel_ = Label::create();
    payDescTitleLabel_->setText(payDesc_);
    payDescTitleLabel_->setTextColor(CommonUI::colorWithStr("#999999"));
    payDescTitleLabel_->setFont(Font::systemFontOfSize(r(14)));
    payDescTitleLabel_->setTextAlignment(TextAlignment::Center);
    payDescTitleLabel_->setBackgroundColor(Color::clearColor());
    // Zero means no line limit, so a long description wraps; layoutViews gives it the matching
    // height.
    payDescTitleLabel_->setNumberOfLines(0);
    v->addSubview(payDescTitleLabel_);

    // layoutViews does not touch this button, so its position comes from the frame given here,
    // with the top at r(244).
    finishButton_ = CommonUI::createCommonButtonFrame(Rect(0, r(244), 0, 0));
    finishButton_->setTitleForState("完成", ControlStateNormal);
    finishButton_->setTitleForState("完成", ControlStateDisabled);
    finishButton_->addTargetActionForControlEvents(self<QXWalletMobileRechargePayResultViewController>(),
                                                   &QXWalletMobileRechargePayResultViewController::finishButtonClicked,
                                                   ControlEventTouchUpInside);
    v->addSubview(finishButton_);

    bannerImageView_ = ImageView::create();
    // Stays hidden until an answer brings a picture address.
    bannerImageView_->setHidden(true);
    bannerImageView_->setUserInteractionEnabled(true);
    std::weak_ptr<QXWalletMobileRechargePayResultViewController> weak =
        self<QXWalletMobileRechargePayResultViewController>();
    // The controller holds the banner view, which holds this recognizer; a strong capture would
    // close that ring and keep the controller alive.
    bannerImageView_->addGestureRecognizer(TapGestureRecognizer::create([weak](const GestureRecognizerRef&) {
        if (auto self = weak.lock()) self->bannerTapped();
    }));
    v->addSubview(bannerImageView_);

    FAQButton_ = Button::buttonWithType(ButtonType::Custom);
    FAQButton_->setTitleForState("常见问题", ControlStateNormal);
    FAQButton_->setTitleForState("常见问题", ControlStateHighlighted);
    FAQButton_->setTitleColorForState(CommonUI::colorWithStr("#3883D6"), ControlStateNormal);
    FAQButton_->setTitleColorForState(CommonUI::colorWithStr("#00439F"), ControlStateHighlighted);
    FAQButton_->titleLabel()->setFont(Font::systemFontOfSize(r(12)));
    FAQButton_->setBackgroundColor(Color::clearColor());
    FAQButton_->setHidden(true);
    v->addSubview(FAQButton_);
    layoutViews();
}

void QXWalletMobileRechargePayResultViewController::viewWillLayoutSubviews() {
    QXWalletBaseViewController::viewWillLayoutSubviews();
    layoutViews();
}

void QXWalletMobileRechargePayResultViewController::layoutViews() {
    // A layout pass may come before buildViews has run. The icon is the first view created there,
    // so its absence means that none of them exist yet.
    if (!iconImageView_) return;
    const double V = view()->frame().width();
    const double H = view()->frame().height();
    // Content width between two side margins: 375 - 2 * 15 = 345 on a 375-point screen.
    const double wide = V - 2 * r(15);
    iconImageView_->setFrame(Rect((V - r(73)) / 2, r(50), r(73), r(73)));
    resultTitleLabel_->setFrame(
        centred(V / 2, r(154), wide, textHeight(resultTitleLabel_->text(), resultTitleLabel_->font(), wide)));
    // The centre is fixed, not the top, so each extra line makes the description grow equally
    // upwards and downwards.
    payDescTitleLabel_->setFrame(
        centred(V / 2, r(187), wide, textHeight(payDescTitleLabel_->text(), payDescTitleLabel_->font(), wide)));
    bannerImageView_->setFrame(Rect(r(15), r(329), wide, r(75)));
    // Rounded up to a whole point so that a fractional text height does not cut the glyphs.
    const double faqHeight = std::ceil(textHeight("常见问题", FAQButton_->titleLabel()->font(), wide));
    // Placed from the bottom edge, unlike the other views: in a view 667 points high and 375 wide
    // the centre is at 635.
    FAQButton_->setFrame(centred(V / 2, H - r(32), wide, faqHeight));
}

void QXWalletMobileRechargePayResultViewController::requestBannerInfo() {
    std::weak_ptr<QXWalletMobileRechargePayResultViewController> weak =
        self<QXWalletMobileRechargePayResultViewController>();
    TulvanWalletMobileRechargeManager::sharedMobileRechargeManager()->fetchMobileRechargeOrderNoChargeTypeComplete(
        orderNo_, chargeType_, [weak](const QXWalletMobileRechargePayResultModelRef& model, const px::ErrorRef& error) {
            auto self = weak.lock();
            // An error leaves the banner as it was, which is hidden after the first load; the page
            // itself does not depend on this answer.
            if (!self || error) return;
            auto banner = model ? model->banner : nullptr;
            // An answer without a banner passes an empty address and clears the link, so an
            // earlier picture or link cannot outlive it.
            self->updateBannerImage(banner ? banner->imgUrl : px::String());
            self->bannerLinkUrl_ = banner ? banner->linkUrl : px::String();
        });
}

void QXWalletMobileRechargePayResultViewController::updateBannerImage(const px::String& imgUrl) {
    if (imgUrl.isNil() || imgUrl.isEmpty()) {
        bannerImageView_->setHidden(true);
        // Drops the old picture too, so that it cannot show again when the view is next unhidden.
        bannerImageView_->setImage(nullptr);
        return;
    }
    bannerImageView_->setHidden(false);
    sd_setImageWithURL(bannerImageView_, imgUrl, nullptr);
}

void QXWalletMobileRechargePayResultViewController::finishButtonClicked(const px::ObjectRef&) { goBack(px::Value()); }

void QXWalletMobileRechargePayResultViewController::bannerTapped() {
    // Without a link the tap is ignored, even though the picture may be showing.
    if (bannerLinkUrl_.isNil() || bannerLinkUrl_.isEmpty()) return;
    // The SDK main manager (the pay main manager's delegate) opens the link for its host.
    auto sdk = QXWalletPayMainManager::getInstance()->delegate();
    // The call goes by selector name, so the delegate is first asked whether it implements it; if
    // it is missing or does not, the tap does nothing.
    if (!sdk || !px::rt::respondsToSelector(sdk, kAccessWalletService)) return;
    const px::Value hostDelegate = px::rt::perform(sdk, "delegate");
    // The arguments follow the selector's parts in order: the host's delegate, the type "1", the
    // link, then empty values for the root controller and the sender.
    px::rt::perform(sdk, kAccessWalletService,
                    {hostDelegate, px::String("1"), bannerLinkUrl_, px::Value(), px::Value()});
}

}  // namespace qxw
