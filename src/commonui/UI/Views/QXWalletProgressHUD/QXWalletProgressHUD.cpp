#include "commonui/UI/Views/QXWalletProgressHUD/QXWalletProgressHUD.h"

#include <algorithm>
#include <cmath>
#include <px/dispatch/Timer.h>
#include <px/system/Session.h>
#include <px/ui/GestureRecognizer.h>
#include <px/ui/Layer.h>
#include <px/ui/Make.h>
#include <px/ui/Screen.h>
#include <px/ui/StringDrawing.h>

#include "commonui/Utils/TulvanWalletCommonUIConstant.h"
#include "commonui/Utils/UIImage+CommonUI.h"

namespace qxw {

using namespace px::ui;

namespace {
const char* kProductName = "途万钱包";
constexpr double kMargin = 20;

// The class-wide "a HUD is showing" flag, one per session.
struct HUDShowState {
    static std::shared_ptr<HUDShowState> create() { return std::make_shared<HUDShowState>(); }
    bool showing = false;
};
bool& showingFlag() { return px::system::session().singleton<HUDShowState>()->showing; }

// ceil(W / 320 x v) in single precision, W the screen width.
double scaled(double v) {
    float w = static_cast<float>(Screen::mainScreen()->bounds().width());
    return std::ceil(w / 320.0f * static_cast<float>(v));
}
}  // namespace

std::shared_ptr<QXWalletProgressHUD> QXWalletProgressHUD::createWithView(const ViewRef& view) {
    auto hud = make<QXWalletProgressHUD>();
    hud->initWithFrame(view ? view->bounds() : Rect());
    hud->setup();
    return hud;
}

void QXWalletProgressHUD::setup() {
    setBackgroundColor(Color::clearColor());
    setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight);
    panel_ = View::create();
    panel_->setBackgroundColor(Color::colorWithWhiteAlpha(0, opacity_));
    panel_->layer()->setCornerRadius(8);
    addSubview(panel_);
    logo_ = ImageView::createWithImage(CommonUI::qxw_bundleImageNamed(px::String("tulvan_wallet_progress_logo@3x")));
    panel_->addSubview(logo_);
    label_ = Label::create();
    label_->setFont(Font::boldSystemFontOfSize(14));
    label_->setTextColor(Color::whiteColor());
    label_->setTextAlignment(TextAlignment::Center);
    label_->setBackgroundColor(Color::clearColor());
    panel_->addSubview(label_);
    details_ = Label::create();
    details_->setFont(Font::boldSystemFontOfSize(12));
    details_->setTextColor(Color::whiteColor());
    details_->setTextAlignment(TextAlignment::Center);
    details_->setBackgroundColor(Color::clearColor());
    details_->setNumberOfLines(0);
    panel_->addSubview(details_);
    updateIndicators();
}

void QXWalletProgressHUD::setMode(int mode) {
    mode_ = mode;
    updateIndicators();
}

void QXWalletProgressHUD::setLabelText(const px::String& text) {
    labelText_ = text;
    label_->setText(text);
    setNeedsLayout();
    layoutIfNeeded();
}

void QXWalletProgressHUD::setDetailsLabelText(const px::String& text) {
    detailsLabelText_ = text;
    details_->setText(text);
    setNeedsLayout();
    layoutIfNeeded();
}

void QXWalletProgressHUD::updateIndicators() {
    if (auto old = std::dynamic_pointer_cast<QXWalletProgressIndicator>(indicator_)) old->stopAnimation();
    if (indicator_) indicator_->removeFromSuperview();
    indicator_ = nullptr;
    if (mode_ == QXWalletProgressHUDModeIndeterminate) {
        auto dots = QXWalletProgressIndicator::create();
        dots->startAnimation();
        indicator_ = dots;
        panel_->addSubview(indicator_);
    }
    logo_->setHidden(mode_ == QXWalletProgressHUDModeText);
    setNeedsLayout();
    layoutIfNeeded();
}

void QXWalletProgressHUD::layoutSubviews() {
    View::layoutSubviews();
    const bool text = !labelText_.isNil() && labelText_.length() > 0;
    const bool detail = !detailsLabelText_.isNil() && detailsLabelText_.length() > 0;
    const bool showLogo = !logo_->isHidden();
    const double maxWidth = std::max(0.0, bounds().width() - 4 * kMargin);
    Size labelSize =
        text ? sizeWithFontForWidthLineBreakMode(labelText_, label_->font(), maxWidth, LineBreakMode::TruncatingTail)
             : Size();
    Size detailSize = detail ? sizeWithFontConstrainedToSizeLineBreakMode(
                                   detailsLabelText_, details_->font(), Size(maxWidth, 0), LineBreakMode::WordWrapping)
                             : Size();
    const double logoSide = showLogo ? scaled(33) : 0;
    Size indicatorSize = indicator_ ? indicator_->bounds().size : Size();

    double contentWidth = std::max({logoSide, labelSize.width, detailSize.width, indicatorSize.width});
    double height = logoSide;
    if (showLogo && text) height += scaled(6);
    height += labelSize.height;
    if (text && indicator_) height += scaled(10);
    height += indicatorSize.height + detailSize.height;

    double panelW = std::max(contentWidth + 2 * kMargin, scaled(120));
    double panelH = std::max(height + 2 * kMargin, scaled(105));
    panel_->setFrame(Rect((bounds().width() - panelW) / 2, (bounds().height() - panelH) / 2, panelW, panelH));

    double y = (panelH - height) / 2;
    if (showLogo) {
        logo_->setFrame(Rect((panelW - logoSide) / 2, y, logoSide, logoSide));
        y += logoSide;
        if (text) y += scaled(6);
    }
    label_->setFrame(Rect((panelW - labelSize.width) / 2, y, labelSize.width, labelSize.height));
    y += labelSize.height;
    if (indicator_) {
        if (text) y += scaled(10);
        indicator_->setFrame(Rect((panelW - indicatorSize.width) / 2, y, indicatorSize.width, indicatorSize.height));
        y += indicatorSize.height;
    }
    details_->setFrame(Rect((panelW - detailSize.width) / 2, y, detailSize.width, detailSize.height));
}

void QXWalletProgressHUD::show(bool) {
    setHidden(false);
    setAlpha(1);
}

void QXWalletProgressHUD::hide(bool) {
    setAlpha(0);
    done();
}

void QXWalletProgressHUD::done() {
    if (auto dots = std::dynamic_pointer_cast<QXWalletProgressIndicator>(indicator_)) dots->stopAnimation();
    removeFromSuperview();
}

void QXWalletProgressHUD::hideAfterDelay(bool animated, double delay) {
    // The overlay stays alive until it has hidden, as on screen it would.
    auto self = std::static_pointer_cast<QXWalletProgressHUD>(shared_from_this());
    px::dispatch::performAfterDelay(std::weak_ptr<void>(self), delay, [self, animated]() { self->hide(animated); });
}

std::shared_ptr<QXWalletProgressHUD> QXWalletProgressHUD::showHUDAddedToAnimated(const ViewRef& view, bool animated) {
    if (!view) return nullptr;
    showingFlag() = true;
    auto hud = createWithView(view);
    const double top = QXWalletSystemAtLeast7() ? 64 : 44;
    hud->setFrame(Rect(0, top, view->frame().width(), view->frame().height() - top));
    view->addSubview(hud);
    hud->show(animated);
    hud->setLabelText(kProductName);
    return hud;
}

std::shared_ptr<QXWalletProgressHUD> QXWalletProgressHUD::showBlockHUDAddedToAnimated(const ViewRef& view,
                                                                                      bool animated) {
    if (!view) return nullptr;
    auto hud = createWithView(view);
    hud->setFrame(view->bounds());
    hud->addGestureRecognizer(PanGestureRecognizer::create());
    view->addSubview(hud);
    hud->show(animated);
    hud->setLabelText(kProductName);
    return hud;
}

long QXWalletProgressHUD::hideAllHUDsForViewAnimated(const ViewRef& view, bool animated) {
    long count = 0;
    if (view) {
        std::vector<std::shared_ptr<QXWalletProgressHUD>> huds;
        for (auto& sub : view->subviews())
            if (auto hud = std::dynamic_pointer_cast<QXWalletProgressHUD>(sub)) huds.push_back(hud);
        for (auto& hud : huds) hud->hide(animated);
        count = static_cast<long>(huds.size());
    }
    showingFlag() = false;
    return count;
}

bool QXWalletProgressHUD::isHUD_Show() { return showingFlag(); }

}  // namespace qxw
