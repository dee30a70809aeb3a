#include "safepay/UI/Views/Password/QXWalletPaymentPasswordView.h"

#include <cmath>
#include <px/dispatch/Queue.h>
#include <px/rt/Responds.h>
#include <px/ui/Color.h>
#include <px/ui/Font.h>
#include <px/ui/GraphicsContext.h>
#include <px/ui/Make.h>
#include <px/ui/Screen.h>

#include "commonui/Utils/TulvanWalletCommonUIConstant.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackManager.h"

namespace qxw {

using namespace px::ui;
using px::String;

namespace {

constexpr const char* kForgetPasswordTitle = "忘记密码?";
constexpr uint64_t kPasswordLength = 6;

ColorRef rgb(int r, int g, int b) { return Color::colorWithRedGreenBlueAlpha(r / 255.0, g / 255.0, b / 255.0, 1); }
double screenWidth() { return Screen::mainScreen()->bounds().size.width; }
bool tallScreen() { return Screen::mainScreen()->bounds().size.height >= 568; }
double hairline() { return Screen::mainScreen()->bounds().size.height >= 736 ? 0.25 : 0.5; }
float ceilf32(double v) { return std::ceil(static_cast<float>(v)); }

}  // namespace

// ---- the dot -------------------------------------------------------------------------------------

std::shared_ptr<QXWalletPaymentPasswordItemView> QXWalletPaymentPasswordItemView::create() {
    auto v = make<QXWalletPaymentPasswordItemView>();
    v->initWithFrame(Rect());
    return v;
}

void QXWalletPaymentPasswordItemView::registerClass() {
    px::rt::ClassBuilder<QXWalletPaymentPasswordItemView>("UIView").registerClass();
}

void QXWalletPaymentPasswordItemView::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    setBackgroundColor(Color::clearColor());
}

void QXWalletPaymentPasswordItemView::drawRect(const Rect&) {
    if (auto ctx = UIGraphicsGetCurrentContext()) {
        ctx->setFillColorWithColor(Color::blackColor());
        ctx->fillEllipseInRect(bounds());
    }
}

// ---- the entry -----------------------------------------------------------------------------------

std::shared_ptr<QXWalletPaymentPasswordView> QXWalletPaymentPasswordView::createWithFrame(const Rect& frame) {
    auto v = make<QXWalletPaymentPasswordView>();
    v->initWithFrame(frame);
    return v;
}

void QXWalletPaymentPasswordView::registerClass() {
    px::rt::ClassBuilder<QXWalletPaymentPasswordView>("UIView").registerClass();
}

void QXWalletPaymentPasswordView::applyStyleValues() {
    if (viewStyle_ == kQXWalletPaymentPasswordViewStyleSmall) {
        titleLabelFontSize_ = 12;
        titleLabelHeight_ = 15;
        titleLabelTopMargin_ = tallScreen() ? 20 : 7;
        passwordItemsViewTopMargin_ = tallScreen() ? 42 : 28;
    } else {
        titleLabelFontSize_ = 16;
        titleLabelHeight_ = 19;
        titleLabelTopMargin_ = 72;
        passwordItemsViewTopMargin_ = 107;
    }
}

void QXWalletPaymentPasswordView::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    applyStyleValues();
    auto me = self<QXWalletPaymentPasswordView>();

    titleLabel_ = Label::create();
    titleLabel_->setBackgroundColor(Color::clearColor());
    titleLabel_->setTextColor(rgb(17, 17, 17));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    addSubview(titleLabel_);

    passwordItemsBackgroundView_ = View::create();
    passwordItemsBackgroundView_->setBackgroundColor(Color::whiteColor());
    passwordItemsBackgroundView_->layer()->setBorderColor(rgb(159, 159, 159));
    passwordItemsBackgroundView_->layer()->setBorderWidth(hairline());
    for (long i = 0; i < static_cast<long>(kPasswordLength); ++i) {
        auto dot = QXWalletPaymentPasswordItemView::create();
        dot->setTag(kQXWalletPaymentPasswordDotTag + i);
        dot->setHidden(true);
        passwordItemsBackgroundView_->addSubview(dot);
        if (i >= 1) {
            auto line = View::create();
            line->setTag(kQXWalletPaymentPasswordSeparatorTag + i);
            line->setBackgroundColor(rgb(204, 204, 204));
            passwordItemsBackgroundView_->addSubview(line);
        }
    }
    addSubview(passwordItemsBackgroundView_);

    textFiled_ = QXWalletSecurityKeboardTextField::create();
    textFiled_->setBorderStyle(TextBorderStyle::None);
    textFiled_->setAlpha(0.011);
    textFiled_->setTextColor(Color::clearColor());
    // The digits never show, not even in a description of the screen.
    textFiled_->setSecureTextEntry(true);
    textFiled_->setDelegate(me);
    // The pad cannot be closed from its title bar.
    textFiled_->setCanResignSelectorTarget(false, String(), px::ObjectRef());
    addSubview(textFiled_);

    openPassFreeView_ = QXWalletOpenAgreementView::createWithFrame(Rect());
    openPassFreeView_->setOpenText("同意开通");
    openPassFreeView_->setOpenButtonLeftMargin(0);
    openPassFreeView_->setHidden(true);
    openPassFreeView_->setDelegate(me);
    addSubview(openPassFreeView_);

    wrongPasswordPromptLabel_ = Label::create();
    wrongPasswordPromptLabel_->setBackgroundColor(Color::clearColor());
    wrongPasswordPromptLabel_->setFont(Font::systemFontOfSize(12));
    wrongPasswordPromptLabel_->setTextColor(rgb(233, 70, 67));
    wrongPasswordPromptLabel_->setHidden(true);
    addSubview(wrongPasswordPromptLabel_);

    forgetPasswordButton_ = Button::buttonWithType(ButtonType::Custom);
    forgetPasswordButton_->setTitleForState(kForgetPasswordTitle, ControlStateNormal);
    forgetPasswordButton_->titleLabel()->setFont(Font::systemFontOfSize(12));
    forgetPasswordButton_->setContentHorizontalAlignment(ControlContentHorizontalAlignment::Right);
    forgetPasswordButton_->setTitleColorForState(rgb(10, 85, 188), ControlStateNormal);
    forgetPasswordButton_->setHidden(true);
    forgetPasswordButton_->addTargetActionForControlEvents(me, &QXWalletPaymentPasswordView::forgetPasswordButtonAction,
                                                           ControlEventTouchUpInside, "forgetPasswordButtonAction:");
    addSubview(forgetPasswordButton_);
}

void QXWalletPaymentPasswordView::setStyle(uint32_t style) {
    viewStyle_ = style;
    titleLabel_->setTextAlignment(style == kQXWalletPaymentPasswordViewStyleNormal ? TextAlignment::Center
                                                                                   : TextAlignment::Left);
    applyStyleValues();
    setNeedsLayout();
}

double QXWalletPaymentPasswordView::viewHeightWithStyleSmall() {
    return (tallScreen() ? 42 : 28) + ceilf32(44 * (screenWidth() / 320)) + (tallScreen() ? 10 : 7) + 15;
}

void QXWalletPaymentPasswordView::layoutSubviews() {
    View::layoutSubviews();
    const double s = screenWidth() / 320;
    const double W = bounds().size.width;
    const double B = ceilf32(290 * s), H = ceilf32(44 * s), D = ceilf32(10 * s);
    const double M = (W - B) / 2;

    titleLabel_->setFrame(Rect(M, titleLabelTopMargin_, B, titleLabelHeight_));
    titleLabel_->setFont(Font::systemFontOfSize(titleLabelFontSize_));
    const Rect strip(M, passwordItemsViewTopMargin_, B, H);
    passwordItemsBackgroundView_->setFrame(strip);
    textFiled_->setFrame(strip);

    const double P = B / 6, I = (P - D) / 2;
    double x = I;
    for (long i = 0; i < static_cast<long>(kPasswordLength); ++i) {
        if (auto dot = passwordItemsBackgroundView_->viewWithTag(kQXWalletPaymentPasswordDotTag + i))
            dot->setFrame(Rect(std::ceil(x), (H - D) / 2, D, D));
        x += D + 2 * I;
        if (i < 5) {
            if (auto line = passwordItemsBackgroundView_->viewWithTag(kQXWalletPaymentPasswordSeparatorTag + 1 + i))
                line->setFrame(Rect(std::ceil(x - I), 0, hairline(), H));
        }
    }

    const double F = TulvanWalletCommonUIConstant::getTextWidthFont(kForgetPasswordTitle, Font::systemFontOfSize(12));
    const double T = strip.maxY() + (tallScreen() ? 10 : 7);
    forgetPasswordButton_->setFrame(Rect(W - M - F, T, F, 15));
    openPassFreeView_->setOpenButtonLeftMargin(M);
    openPassFreeView_->setFrame(Rect(0, T, W - 2 * M - F, QXWalletOpenAgreementView::defaultHeight()));
    wrongPasswordPromptLabel_->setFrame(Rect(M, forgetPasswordButton_->frame().minY(), W - 3 * M - F, 15));
}

void QXWalletPaymentPasswordView::setTitle(const String& title) { titleLabel_->setText(title); }
void QXWalletPaymentPasswordView::setWrongPasswordPromptText(const String& text) {
    wrongPasswordPromptLabel_->setText(text);
}
void QXWalletPaymentPasswordView::setWrongPasswordPromptLabelHidden(bool hidden) {
    wrongPasswordPromptLabel_->setHidden(hidden);
}
void QXWalletPaymentPasswordView::setForgetPasswordButtonHidden(bool hidden) {
    forgetPasswordButton_->setHidden(hidden);
}
void QXWalletPaymentPasswordView::setOpenPassfreeText(const String& text) { openPassFreeView_->setAgreementText(text); }
void QXWalletPaymentPasswordView::setOpenPassFreeViewHidden(bool hidden) { openPassFreeView_->setHidden(hidden); }
void QXWalletPaymentPasswordView::setOpenPassfreeButtonChecked(bool checked) {
    openPassFreeView_->setOpenButtonChecked(checked);
}
bool QXWalletPaymentPasswordView::getOpenPassFreeButtonChecked() const {
    return openPassFreeView_->getOpenButtonChecked();
}
void QXWalletPaymentPasswordView::setKeyBordTopViewHidden(bool hidden) { textFiled_->setTopViewHidden(hidden); }
void QXWalletPaymentPasswordView::popKeyBoard() { textFiled_->becomeFirstResponder(); }
void QXWalletPaymentPasswordView::dismissKeyBoard() { textFiled_->resignFirstResponder(); }

void QXWalletPaymentPasswordView::clearPassword() {
    textFiled_->setText(String::empty());
    itemShowCount(0);
}

void QXWalletPaymentPasswordView::itemShowCount(uint64_t count) {
    if (count > kPasswordLength) return;
    for (long i = 0; i < static_cast<long>(kPasswordLength); ++i) {
        if (auto dot = passwordItemsBackgroundView_->viewWithTag(kQXWalletPaymentPasswordDotTag + i))
            dot->setHidden(static_cast<uint64_t>(i) >= count);
    }
}

bool QXWalletPaymentPasswordView::textFieldShouldChangeCharactersInRangeReplacementString(const TextFieldRef& tf,
                                                                                          px::Range range,
                                                                                          const String& string) {
    if (QXWalletUIStackManager::systemVersionAtLeast(8.0)) {
        if (string == String(" ")) return false;
        const std::u16string chars = string.stringByReplacingOccurrencesOfString(" ", "").utf16();
        for (char16_t c : chars) {
            if (!((c >= u'0' && c <= u'9') || c == u'\b')) return false;
        }
    }
    const String current = tf->text().isNil() ? String::empty() : tf->text();
    if (range.location + range.length > static_cast<std::size_t>(current.length())) return false;
    const String next = current.stringByReplacingCharactersInRange(range, string);
    if (static_cast<uint64_t>(next.length()) > kPasswordLength) return false;
    itemShowCount(static_cast<uint64_t>(next.length()));
    if (!string.trim().isEmpty()) popAnimationAt(static_cast<long>(range.location));
    tf->setText(next);
    if (!string.isEmpty() && next.length() == 1) {
        if (auto d = px::rt::responds<QXWalletPaymentPasswordViewDelegte_didStartEnterPassword>(delegate()))
            d->didStartEnterPassword(nullptr);
    }
    if (!string.isEmpty() && static_cast<uint64_t>(next.length()) == kPasswordLength) {
        if (auto d = px::rt::responds<QXWalletPaymentPasswordViewDelegte_didFinishedEnterPassword>(delegate()))
            d->didFinishedEnterPassword(next);
    }
    return false;
}

void QXWalletPaymentPasswordView::popAnimationAt(long index) {
    auto dot = passwordItemsBackgroundView_->viewWithTag(kQXWalletPaymentPasswordDotTag + index);
    if (!dot) return;
    auto pop = View::createWithFrame(dot->frame());
    pop->setBackgroundColor(Color::blackColor());
    pop->layer()->setCornerRadius(dot->frame().size.width / 2);
    pop->setClipsToBounds(true);
    pop->setTransform(AffineTransform::makeScale(1.5, 1.5));
    passwordItemsBackgroundView_->addSubview(pop);
    std::weak_ptr<View> weakPop = pop;
    View::animateWithDurationAnimationsCompletion(
        0.15,
        [weakPop] {
            if (auto p = weakPop.lock()) p->setTransform(AffineTransform());
        },
        [weakPop](bool) {
            if (auto p = weakPop.lock()) p->removeFromSuperview();
        });
}

void QXWalletPaymentPasswordView::forgetPasswordButtonAction(const px::ObjectRef& sender) {
    if (auto button = std::dynamic_pointer_cast<Button>(sender)) {
        button->setUserInteractionEnabled(false);
        std::weak_ptr<Button> weak = button;
        px::dispatch::Queue::main()->after(0.5, [weak] {
            if (auto b = weak.lock()) b->setUserInteractionEnabled(true);
        });
    }
    if (auto d = px::rt::responds<QXWalletPaymentPasswordViewDelegte_didClickedForgetPasswordButton>(delegate()))
        d->didClickedForgetPasswordButton(sender);
}

void QXWalletPaymentPasswordView::didClickedOpenButton(const px::ObjectRef& sender) {
    if (auto d = px::rt::responds<QXWalletPaymentPasswordViewDelegte_didClickedOpenPassFreeButton>(delegate()))
        d->didClickedOpenPassFreeButton(sender);
}

void QXWalletPaymentPasswordView::didClickedAgreementText(const String& text) {
    if (auto d = px::rt::responds<QXWalletPaymentPasswordViewDelegte_didClickedOpenPassFreeAgreementText>(delegate()))
        d->didClickedOpenPassFreeAgreementText(text);
}

}  // namespace qxw
