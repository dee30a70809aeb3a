#include "commonui/UI/Controllers/QXBaseVC/QXBarButton.h"

#include <px/ui/Make.h>
#include <px/ui/StringDrawing.h>

#include "commonui/Utils/TulvanWalletCommonUIConstant.h"
#include "commonui/Utils/UIColor+CommonUI.h"
#include "commonui/Utils/UIImage+CommonUI.h"

namespace qxw {

using namespace px::ui;

namespace {
bool before7() {
    // The bar buttons compare the version's float value with 7.0, as the numeric test does.
    return !QXWalletSystemAtLeast7();
}

void wire(const ButtonRef& button, const std::weak_ptr<px::Object>& target, QXBarButtonItem::ButtonAction action) {
    if (!action) return;
    const bool noTarget =
        !target.owner_before(std::weak_ptr<px::Object>()) && !std::weak_ptr<px::Object>().owner_before(target);
    if (noTarget) {
        button->addAction([action](const px::ObjectRef& sender, const EventRef&) { action(sender); },
                          ControlEventTouchUpInside, "action:");
        return;
    }
    button->addTarget(
        target, "action:", [action](const px::ObjectRef& sender, const EventRef&) { action(sender); },
        ControlEventTouchUpInside);
}
}  // namespace

std::shared_ptr<QXBarButton> QXBarButton::buttonWithBackgroundHighlightedBackgroundLeftCap(const ImageRef& background,
                                                                                           const ImageRef& highlighted,
                                                                                           float leftCap) {
    auto b = make<QXBarButton>();
    b->initWithFrame(Rect());
    b->titleLabel()->setFont(Font::systemFontOfSize(14));
    b->setTitleColorForState(CommonUI::colorWithRGB(0xcccccc), ControlStateNormal);
    const int cap = static_cast<int>(leftCap);
    if (background)
        b->setBackgroundImageForState(background->stretchableImageWithLeftCapWidthTopCapHeight(cap, 0),
                                      ControlStateNormal);
    if (highlighted)
        b->setBackgroundImageForState(highlighted->stretchableImageWithLeftCapWidthTopCapHeight(cap, 0),
                                      ControlStateHighlighted);
    return b;
}

std::shared_ptr<QXBarButton> QXBarButton::barButton() {
    if (before7())
        return buttonWithBackgroundHighlightedBackgroundLeftCap(
            CommonUI::qxw_bundleImageNamed(px::String("TitleBar_RightBtn_Normal_BG")),
            CommonUI::qxw_bundleImageNamed(px::String("TitleBar_RightBtn_Click_BG")), 6);
    return buttonWithBackgroundHighlightedBackgroundLeftCap(nullptr, nullptr, 0);
}

std::shared_ptr<QXBarButton> QXBarButton::backBarButton() {
    auto b = buttonWithBackgroundHighlightedBackgroundLeftCap(nullptr, nullptr, 0);
    auto arrow = CommonUI::qxw_bundleFileImageNamed("tulvan_wallet_new_arrow_normal@2x");
    b->setImageForState(arrow, ControlStateNormal);
    b->setImageForState(arrow, ControlStateHighlighted);
    b->setContentMode(ContentMode::Left);
    if (before7()) b->setImageEdgeInsets(EdgeInsets(5, 10, 5, 10));
    return b;
}

std::shared_ptr<QXBarButton> QXBarButton::leftOfCoupleBarButton() {
    return buttonWithBackgroundHighlightedBackgroundLeftCap(
        CommonUI::qxw_bundleFileImageNamed("tulvan_wallet_new_arrow_normal@2x"), nullptr, 0);
}

std::shared_ptr<QXBarButton> QXBarButton::rightOfCoupleBarButton() {
    return buttonWithBackgroundHighlightedBackgroundLeftCap(nullptr, nullptr, 0);
}

Size QXBarButton::sizeThatFits(Size size) const {
    if (!before7()) return Button::sizeThatFits(size);
    px::String title = currentTitle();
    if (!title.isNil() && title.length() > 0)
        return Size(sizeWithFont(title, titleLabel()->font()).width + titleEdgeInsets().left + titleEdgeInsets().right,
                    30);
    if (currentImage()) return Size(imageEdgeInsets().left + 20 + imageEdgeInsets().right, 30);
    return Size(0, 30);
}

std::shared_ptr<QXBarButtonItem> QXBarButtonItem::around(const ViewRef& view) {
    auto item = make<QXBarButtonItem>();
    item->setCustomView(view);
    return item;
}

std::shared_ptr<QXBarButtonItem> QXBarButtonItem::backButtonItemWithTitleTargetAction(
    const px::String& title, const std::weak_ptr<px::Object>& target, ButtonAction action) {
    auto b = QXBarButton::backBarButton();
    b->setTitleForState(title, ControlStateNormal);
    b->sizeToFit();
    wire(b, target, std::move(action));
    return around(b);
}

std::shared_ptr<QXBarButtonItem> QXBarButtonItem::buttonItemWithTitleTargetAction(
    const px::String& title, const std::weak_ptr<px::Object>& target, ButtonAction action) {
    auto b = QXBarButton::barButton();
    b->setTitleForState(title, ControlStateNormal);
    b->titleLabel()->setFont(Font::systemFontOfSize(14));
    b->sizeToFit();
    wire(b, target, std::move(action));
    return around(b);
}

std::shared_ptr<QXBarButtonItem> QXBarButtonItem::buttonItemWithIconTargetAction(
    const ImageRef& icon, const std::weak_ptr<px::Object>& target, ButtonAction action) {
    auto b = QXBarButton::barButton();
    b->setImageForState(icon, ControlStateNormal);
    b->setBackgroundImageForState(nullptr, ControlStateNormal);
    b->setBackgroundImageForState(nullptr, ControlStateHighlighted);
    b->sizeToFit();
    wire(b, target, std::move(action));
    auto item = around(b);
    if (before7()) b->setFrame(Rect(0, 0, 30, 24));
    return item;
}

std::shared_ptr<QXBarButtonItem> QXBarButtonItem::coupleButtonItemWithLeftTitleRightTitleTargetLeftActionRightAction(
    const px::String& leftTitle, const px::String& rightTitle, const std::weak_ptr<px::Object>& target,
    ButtonAction leftAction, ButtonAction rightAction) {
    auto left = QXBarButton::leftOfCoupleBarButton();
    left->setTitleForState(leftTitle, ControlStateNormal);
    left->sizeToFit();
    auto right = QXBarButton::rightOfCoupleBarButton();
    right->setTitleForState(rightTitle, ControlStateNormal);
    right->sizeToFit();
    Rect l = left->bounds(), r = right->bounds();
    auto container = View::createWithFrame(Rect(0, 0, l.width() + r.width(), l.height()));
    left->setFrame(l);
    right->setFrame(Rect(l.width(), 0, r.width(), r.height()));
    container->addSubview(left);
    container->addSubview(right);
    wire(left, target, std::move(leftAction));
    wire(right, target, std::move(rightAction));
    return around(container);
}

std::shared_ptr<QXBarButtonItem> QXBarButtonItem::initWithBarButtonSystemItemTargetAction(
    BarButtonSystemItem, const std::weak_ptr<px::Object>& target, ButtonAction action) {
    auto b = QXBarButton::backBarButton();
    b->sizeToFit();
    wire(b, target, std::move(action));
    return around(b);
}

void QXBarButtonItem::setBackgroundWithHighlightedBackgroud(const ImageRef& background, const ImageRef& highlighted) {
    auto b = std::dynamic_pointer_cast<QXBarButton>(customView());
    if (!background || !highlighted || !b) return;
    b->setBackgroundImageForState(background->stretchableImageWithLeftCapWidthTopCapHeight(5, 0), ControlStateNormal);
    b->setBackgroundImageForState(highlighted->stretchableImageWithLeftCapWidthTopCapHeight(5, 0),
                                  ControlStateHighlighted);
}

// A pair's container holds the two buttons; a single button's own label and image views are
// not buttons of the item.
ViewRef QXBarButtonItem::leftButton() const {
    auto v = customView();
    return v && !std::dynamic_pointer_cast<Button>(v) && v->subviews().size() >= 2 ? v->subviews()[0] : v;
}

ViewRef QXBarButtonItem::rightButton() const {
    auto v = customView();
    return v && !std::dynamic_pointer_cast<Button>(v) && v->subviews().size() >= 2 ? v->subviews()[1] : v;
}

}  // namespace qxw
