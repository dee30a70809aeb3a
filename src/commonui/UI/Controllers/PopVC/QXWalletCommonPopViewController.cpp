#include "commonui/UI/Controllers/PopVC/QXWalletCommonPopViewController.h"

#include <algorithm>
#include <cfloat>

#include <px/base/Format.h>
#include <px/rt/Responds.h>
#include <px/storage/Bundle.h>
#include <px/ui/AlertView.h>
#include <px/ui/ApplicationServices.h>
#include <px/ui/AttributedString.h>
#include <px/ui/Screen.h>

#include "commonui/UI/Views/QXWalletToast/QXWalletToast.h"
#include "commonui/Utils/TulvanWalletCommonUIConstant.h"
#include "commonui/Utils/UIColor+CommonUI.h"
#include "commonui/Utils/UIImage+CommonUI.h"
#include "commonui/Utils/UIView+TulvanWalletFrame.h"

namespace qxw {

using namespace px::ui;
using namespace qxw::TulvanWalletFrame;

namespace {

ColorRef darkText() { return CommonUI::colorWithRGB(0x111111); }
ColorRef accentText() { return CommonUI::colorWithRGB(0xE94643); }
ColorRef separatorColour() { return CommonUI::colorWithRGB(0xD9D9D9); }

const char* const kSmsReminder = "提醒：节假日期间短信可能存在延迟，请耐心等待或稍后重新获取。";
const char* const kSmsSteps =
    "请按下面的步骤依次确认解决问题。\n1.请确认该预留手机号是否为当前使用手机号。\n2.请查看短信是否被安全软件拦截。\n"
    "3.由于运营商网络原因,可能存在短信延迟,请耐心等待或稍后再试。\n4.若银行预留手机号已停用,请联系银行客服处理。\n"
    "5.获取更多帮助,可联系途万钱包客服。";

}  // namespace

std::shared_ptr<QXWalletCommonPopViewController> QXWalletCommonPopViewController::create() {
    return ViewController::createAs<QXWalletCommonPopViewController>();
}

std::shared_ptr<QXWalletCommonPopViewController> QXWalletCommonPopViewController::createWithNibNameBundle(
    const px::String& nibName, const px::ObjectRef& bundle) {
    auto vc = make<QXWalletCommonPopViewController>();
    vc->initWithNibNameBundle(nibName, bundle);
    return vc;
}

void QXWalletCommonPopViewController::init() {
    QXWalletBaseViewController::init();
    setMode(0);
}

void QXWalletCommonPopViewController::initWithNibNameBundle(const px::String& nibName, const px::ObjectRef& bundle) {
    QXWalletBaseViewController::initWithNibNameBundle(nibName, bundle);
    setMode(0);
}

void QXWalletCommonPopViewController::setContentMsg(const px::String& msg) {
    contentMsg_ = msg;
    contentMsgHighlighted_ = px::String();
}

void QXWalletCommonPopViewController::setMode(int mode) {
    mode_ = mode;
    buttonArray_ = {kQXWalletCommonPopButtonIKnow};
    textDetail_ = contentMsg_;
    switch (mode) {
    case 1:
        hasDetailImage_ = false;
        textTitle_ = "银行预留手机号";
        textDetail_ = "是你在银行办理该银行卡时,所填写的手机号。\n没有预留、忘记或已停用该手机号,请联系银行客服处理。";
        break;
    case 2:
        hasDetailImage_ = true;
        imageDetail_ = CommonUI::qxw_bundleFileImageNamed("tulvan_wallet_bank_cvv_tip@3x");
        textTitle_ = "安全码说明";
        textDetail_ = "卡背面数字的后三位";
        break;
    case 3:
        hasDetailImage_ = true;
        imageDetail_ = CommonUI::qxw_bundleFileImageNamed("tulvan_wallet_bank_date_tip@3x");
        textTitle_ = "有效期说明";
        textDetail_ = "卡正面有效期,如08/16输入0816";
        break;
    case 4:
        hasDetailImage_ = false;
        textTitle_ = "收不到验证码？";
        textDetail_ = px::format("%@\n%@", px::String(kSmsReminder), px::String(kSmsSteps));
        contentMsgHighlighted_ = kSmsReminder;
        buttonArray_ = {kQXWalletCommonPopButtonIKnow, kQXWalletCommonPopButtonService};
        break;
    case 5:
        hasDetailImage_ = false;
        textTitle_ = "转账金额说明";
        break;
    case 6:
        hasDetailImage_ = false;
        break;
    case 7:
        hasDetailImage_ = false;
        textTitle_ = "提现金额说明";
        break;
    case 8:
        hasDetailImage_ = false;
        textTitle_ = "持卡人说明";
        textDetail_ = "为了您的账户资金安全，只能绑定持卡人本人的银行卡";
        break;
    case 9:
        buttonArray_ = {kQXWalletCommonPopButtonCancel, kQXWalletCommonPopButtonCopy};
        break;
    case 10:
        hasDetailImage_ = false;
        textTitle_ = "持卡人说明";
        textDetail_ = "为了您的账户资金安全，只能验证持卡人本人的银行卡";
        break;
    default:
        break;
    }
}

void QXWalletCommonPopViewController::loadView() {
    const float screenWidth = static_cast<float>(Screen::mainScreen()->bounds().size.width);
    const float margin = std::max(1.0f, screenWidth / 320.0f) * 28.0f;
    setView(View::createWithFrame(Rect(margin, 0, screenWidth - 2 * margin, 200)));
}

void QXWalletCommonPopViewController::viewDidLoad() {
    QXWalletBaseViewController::viewDidLoad();
    auto root = view();
    root->setBackgroundColor(Color::whiteColor());
    const Float width = root->frame().size.width;

    const px::String title = textTitle_.isEmpty() ? px::String("提示") : textTitle_;
    labelTitle_ = TulvanWalletCommonUIConstant::qxw_templateLabelWithFontColorText(Font::boldSystemFontOfSize(16),
                                                                                   darkText(), title);
    setQxw_top(*labelTitle_, 23);
    setQxw_centerX(*labelTitle_, width / 2);
    root->addSubview(labelTitle_);
    const Float titleBottom = qxw_bottom(*labelTitle_);

    if (hasDetailImage_) {
        imageViewDetail_ = ImageView::createWithFrame(Rect(0, titleBottom + 21, 182, 105));
        imageViewDetail_->setImage(imageDetail_);
        imageViewDetail_->setContentMode(ContentMode::ScaleAspectFit);
        setQxw_centerX(*imageViewDetail_, width / 2);
        root->addSubview(imageViewDetail_);
    }

    labelDetail_ = TulvanWalletCommonUIConstant::qxw_templateLabelWithFontColor(Font::systemFontOfSize(14),
                                                                                CommonUI::colorWithStr("#999999"));
    labelDetail_->setTextAlignment(hasDetailImage_ ? TextAlignment::Center : TextAlignment::Left);
    labelDetail_->setNumberOfLines(0);
    labelDetail_->setLineBreakMode(LineBreakMode::WordWrapping);
    const px::Range highlighted = (contentMsgHighlighted_.isEmpty() || textDetail_.isNil())
                                      ? px::Range()
                                      : textDetail_.rangeOfString(contentMsgHighlighted_);
    if (highlighted.found()) {
        px::Dictionary whole;
        whole.set(kForegroundColorAttributeName,
                  px::Value(std::static_pointer_cast<px::Object>(labelDetail_->textColor())));
        whole.set(kFontAttributeName, px::Value(std::static_pointer_cast<px::Object>(Font::systemFontOfSize(14))));
        auto text = MutableAttributedString::create(textDetail_, whole);
        px::Dictionary accent;
        accent.set(kForegroundColorAttributeName, px::Value(std::static_pointer_cast<px::Object>(accentText())));
        accent.set(kFontAttributeName, px::Value(std::static_pointer_cast<px::Object>(Font::systemFontOfSize(14))));
        text->addAttributesRange(accent, highlighted);
        labelDetail_->setAttributedText(text);
    } else {
        labelDetail_->setText(textDetail_);
    }
    Size detailSize = labelDetail_->sizeThatFits(Size(static_cast<float>(width - 42), FLT_MAX));
    detailSize.height = std::min<Float>(detailSize.height, 320);
    setQxw_size(*labelDetail_, detailSize);
    root->addSubview(labelDetail_);

    auto line = View::createWithFrame(Rect(0, 0, width, 0.5));
    line->setBackgroundColor(separatorColour());
    root->addSubview(line);

    if (hasDetailImage_) {
        setQxw_origin(*labelDetail_, Point(21, qxw_bottom(*imageViewDetail_) + 30));
        setQxw_top(*line, qxw_bottom(*labelDetail_) + 16);
    } else {
        setQxw_left(*labelDetail_, 21);
        if (detailSize.height + 40 > 100) {
            setQxw_top(*labelDetail_, titleBottom + 16);
            setQxw_top(*line, titleBottom + detailSize.height + 40);
        } else {
            setQxw_centerY(*labelDetail_, titleBottom + 46);
            setQxw_top(*line, titleBottom + 100);
        }
    }
    if (detailSize.height < 18) setQxw_centerX(*labelDetail_, width / 2);

    const Float y = qxw_bottom(*line);
    setQxw_height(*root, y + 44);
    if (buttonArray_.size() == 1) {
        root->addSubview(buttonWithTagFrameTitleColor(buttonArray_.front(), Rect(0, y, width, 44), accentText()));
    } else if (buttonArray_.size() == 2) {
        root->addSubview(buttonWithTagFrameTitleColor(buttonArray_.front(), Rect(0, y, width / 2, 44), darkText()));
        root->addSubview(
            buttonWithTagFrameTitleColor(buttonArray_.back(), Rect(width / 2, y, width / 2, 44), accentText()));
        auto divider = View::createWithFrame(Rect(width / 2, y, 0.5, 44));
        divider->setBackgroundColor(separatorColour());
        root->addSubview(divider);
    }
}

ButtonRef QXWalletCommonPopViewController::buttonWithTagFrameTitleColor(long tag, const Rect& frame,
                                                                        const ColorRef& color) {
    auto button = Button::createWithFrame(frame);
    button->setTitleColorForState(color, ControlStateNormal);
    button->setBackgroundImageForState(imageWithColor(CommonUI::colorWithStr("#f8f8f8")), ControlStateHighlighted);
    button->setTitleForState(titleWithTag(tag), ControlStateNormal);
    button->setTag(tag);
    button->titleLabel()->setFont(Font::systemFontOfSize(16));
    auto self = std::static_pointer_cast<QXWalletCommonPopViewController>(shared_from_this());
    button->addTargetActionForControlEvents(self, &QXWalletCommonPopViewController::buttonPressed,
                                            ControlEventTouchUpInside, "buttonPressed:");
    return button;
}

px::String QXWalletCommonPopViewController::titleWithTag(long tag) {
    switch (tag) {
    case kQXWalletCommonPopButtonIKnow:
        return "我知道了";
    case kQXWalletCommonPopButtonService:
        return "联系客服";
    case kQXWalletCommonPopButtonCancel:
        return "取消";
    case kQXWalletCommonPopButtonCopy:
        return "复制";
    default:
        return px::String();
    }
}

void QXWalletCommonPopViewController::buttonPressed(const px::ObjectRef& sender) {
    auto button = std::dynamic_pointer_cast<View>(sender);
    if (!button) return;
    switch (button->tag()) {
    case kQXWalletCommonPopButtonIKnow:
    case kQXWalletCommonPopButtonCancel:
        clickCancelButton();
        break;
    case kQXWalletCommonPopButtonService:
        clickPhone();
        break;
    case kQXWalletCommonPopButtonCopy:
        copyText();
        break;
    default:
        break;
    }
}

void QXWalletCommonPopViewController::clickCancelButton() {
    if (auto d = px::rt::responds<QXWalletCommonPopDelegate>(delegate_)) {
        d->dismissQXWalletCommonPopViewController(
            std::static_pointer_cast<QXWalletCommonPopViewController>(shared_from_this()));
    }
}

void QXWalletCommonPopViewController::clickPhone() {
    px::String phone;
    if (auto bundle = px::storage::Bundle::mainBundle())
        phone = bundle->objectForInfoDictionaryKey(kQXWalletCustomerServicePhoneKey).stringValue();
    const bool opened = !phone.isEmpty() && ApplicationServices::shared()->openURL(px::format("tel://%@", phone));
    if (!opened) {
        AlertView::createWithTitleMessageDelegateCancelButtonTitleOtherButtonTitles(px::String(), "不支持拨打", {},
                                                                                    "我知道了", {})
            ->show();
    }
}

void QXWalletCommonPopViewController::copyText() {
    Pasteboard::generalPasteboard()->setString(contentMsg_);
    auto toast = QXWalletToast::makeText("复制成功");
    toast->setGravity(QXWalletToastGravityCenter);
    toast->setDuration(3000);
    toast->show();
    clickCancelButton();
}

ImageRef QXWalletCommonPopViewController::imageWithColor(const ColorRef& color) {
    return TulvanWalletCommonUIConstant::imageWithColorSize(color, Size(1, 1));
}

}  // namespace qxw
