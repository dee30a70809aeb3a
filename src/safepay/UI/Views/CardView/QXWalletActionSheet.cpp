#include "safepay/UI/Views/CardView/QXWalletActionSheet.h"

#include <px/rt/Responds.h>
#include <px/ui/Application.h>
#include <px/ui/Button.h>
#include <px/ui/Make.h>
#include <px/ui/Screen.h>
#include <px/ui/Window.h>

namespace qxw {

using namespace px::ui;

namespace {
ColorRef rgba(int r, int g, int b, double a) {
    return Color::colorWithRedGreenBlueAlpha(r / 255.0, g / 255.0, b / 255.0, a);
}
double screenHeight() { return Screen::mainScreen()->bounds().height(); }
void moveTo(const ViewRef& v, double y) {
    Rect f = v->frame();
    v->setFrame(Rect(f.x(), y, f.width(), f.height()));
}
}  // namespace

std::shared_ptr<QXWalletActionSheet> QXWalletActionSheet::makeByDefaultStyle() {
    auto sheet = make<QXWalletActionSheet>();
    const Rect screen = Screen::mainScreen()->bounds();
    sheet->initWithFrame(Rect(0, 0, screen.width(), screen.height()));
    sheet->setBackgroundColor(Color::clearColor());
    sheet->toolBar_ = sheet->actionToolBar();
    sheet->pickerView_ = sheet->actionPicker();
    sheet->addSubview(sheet->toolBar_);
    sheet->addSubview(sheet->pickerView_);
    return sheet;
}

void QXWalletActionSheet::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    toolBarColor_ = rgba(240, 240, 240, 0.9);
    textColorNormal_ = rgba(0, 146, 255, 1);
    textColorPressed_ = rgba(209, 213, 219, 0.9);
    pickerBgColor_ = textColorPressed_;
}

ViewRef QXWalletActionSheet::actionToolBar() {
    const double w = frame().width();
    auto bar = View::createWithFrame(Rect(0, 0, w, 44));
    bar->setBackgroundColor(toolBarColor_);
    std::weak_ptr<QXWalletActionSheet> weak = std::static_pointer_cast<QXWalletActionSheet>(shared_from_this());
    auto button = [&](const Rect& f, const char* title, void (QXWalletActionSheet::*action)()) {
        auto b = Button::buttonWithType(ButtonType::Custom);
        b->setFrame(f);
        b->setTitleForState(title, ControlStateNormal);
        b->setTitleColorForState(textColorNormal_, ControlStateNormal);
        b->setTitleColorForState(textColorPressed_, ControlStateHighlighted);
        b->addTarget(
            weak, title,
            [weak, action](const px::ObjectRef&, const EventRef&) {
                if (auto self = weak.lock()) ((*self).*action)();
            },
            ControlEventTouchUpInside);
        b->sizeToFit();
        bar->addSubview(b);
    };
    button(Rect(12, 5, 44, 44), "取消", &QXWalletActionSheet::actionCancle);
    button(Rect(w - 44 - 5, 5, 44, 44), "确定", &QXWalletActionSheet::actionDone);
    return bar;
}

PickerViewRef QXWalletActionSheet::actionPicker() {
    auto probe = PickerView::create();
    auto picker = PickerView::createWithFrame(Rect(0, 44, frame().width(), probe->frame().height()));
    picker->setShowsSelectionIndicator(true);
    picker->setBackgroundColor(pickerBgColor_);
    return picker;
}

void QXWalletActionSheet::setDelegate(const std::weak_ptr<px::Object>& d) {
    delegate_ = d;
    if (pickerView_) {
        pickerView_->setPickerDelegate(d);
        pickerView_->setDataSource(d);
    }
}

void QXWalletActionSheet::selectRowInComponentAnimated(long row, long component, bool animated) {
    pickerView_->selectRowInComponentAnimated(row, component, animated);
}

long QXWalletActionSheet::selectedRowInComponent(long component) const {
    return pickerView_->selectedRowInComponent(component);
}

void QXWalletActionSheet::setupInitPostion(const ViewControllerRef&) {
    auto app = Application::sharedApplication();
    WindowRef window = app->keyWindow();
    if (!window && !app->windows().empty()) window = app->windows().front();
    if (window) {
        window->addSubview(std::static_pointer_cast<View>(shared_from_this()));
        window->bringSubviewToFront(std::static_pointer_cast<View>(shared_from_this()));
    }
    pickerView_->setAutoresizingMask(ViewAutoresizingFlexibleWidth);
    moveTo(pickerView_, screenHeight());
    moveTo(toolBar_, screenHeight());
}

void QXWalletActionSheet::showInViewController(const ViewControllerRef& vc) {
    setupInitPostion(vc);
    const double barY = screenHeight() - (pickerView_->frame().height() + toolBar_->frame().height());
    std::weak_ptr<QXWalletActionSheet> weak = std::static_pointer_cast<QXWalletActionSheet>(shared_from_this());
    View::animateWithDurationAnimations(0.25, [weak, barY]() {
        auto self = weak.lock();
        if (!self) return;
        self->setBackgroundColor(Color::darkGrayColor()->colorWithAlphaComponent(0.5));
        moveTo(self->toolBar_, barY);
        moveTo(self->pickerView_, barY + self->toolBar_->frame().height());
    });
}

void QXWalletActionSheet::dismissFromViewController(const ViewControllerRef&) {
    std::weak_ptr<QXWalletActionSheet> weak = std::static_pointer_cast<QXWalletActionSheet>(shared_from_this());
    View::animateWithDurationAnimationsCompletion(
        0.25,
        [weak]() {
            auto self = weak.lock();
            if (!self) return;
            self->setBackgroundColor(Color::clearColor());
            for (const auto& sub : std::vector<ViewRef>(self->subviews())) moveTo(sub, screenHeight());
        },
        [weak](bool) {
            if (auto self = weak.lock()) self->removeFromSuperview();
        });
}

void QXWalletActionSheet::actionCancle() {
    if (auto d = px::rt::responds<QXWalletActionSheetDelegate_didPressedCancle>(delegate())) d->didPressedCancle();
}

void QXWalletActionSheet::actionDone() {
    if (auto d = px::rt::responds<QXWalletActionSheetDelegate_didPressedDone>(delegate())) d->didPressedDone();
}

}  // namespace qxw
