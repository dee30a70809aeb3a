#include "loginpass/Utils/KIRU/ViewControllers/KIRULoginNotFoundView.h"

#include <px/ui/Font.h>
#include <px/ui/ImageNamed.h>
#include <px/ui/Make.h>

#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackManager.h"

namespace qxw {

using namespace px::ui;

std::shared_ptr<KIRULoginNotFoundView> KIRULoginNotFoundView::createWithFrame(const Rect& frame, bool withBar,
                                                                              Action back, Action refresh) {
    auto v = make<KIRULoginNotFoundView>();
    v->initWithFrame(frame);
    v->back_ = std::move(back);
    v->refresh_ = std::move(refresh);
    v->build(withBar);
    return v;
}

void KIRULoginNotFoundView::build(bool withBar) {
    setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight);
    const Rect b = bounds();
    if (withBar) {
        // 64 points from iOS 7 on (under the status bar), 44 before.
        const double height = QXWalletUIStackManager::systemVersionAtLeast(7.0) ? 64 : 44;
        const double top = height - 44;
        bar_ = View::createWithFrame(Rect(0, 0, b.size.width, height));
        bar_->setAutoresizingMask(ViewAutoresizingFlexibleWidth);
        auto title = Label::createWithFrame(Rect(60, top, b.size.width - 120, 44));
        title->setText("登录");
        title->setTextAlignment(TextAlignment::Center);
        title->setAutoresizingMask(ViewAutoresizingFlexibleWidth);
        bar_->addSubview(title);
        std::weak_ptr<KIRULoginNotFoundView> weak = self<KIRULoginNotFoundView>();
        auto item = [&](const char* text, Rect frame, unsigned mask, bool isBack) {
            auto button = Button::buttonWithType(ButtonType::System);
            button->setFrame(frame);
            button->setAutoresizingMask(mask);
            button->setTitleForState(text, ControlStateNormal);
            button->addTarget(
                weak, isBack ? "goBack" : "refresh",
                [weak, isBack](const px::ObjectRef&, const EventRef&) {
                    auto self = weak.lock();
                    if (!self) return;
                    auto& action = isBack ? self->back_ : self->refresh_;
                    if (action) action();
                },
                ControlEventTouchUpInside);
            bar_->addSubview(button);
        };
        item("返回", Rect(8, top, 52, 44), ViewAutoresizingFlexibleRightMargin, true);
        item("刷新", Rect(b.size.width - 60, top, 52, 44), ViewAutoresizingFlexibleLeftMargin, false);
        addSubview(bar_);
    } else {
        setBackgroundColor(Color::whiteColor());
    }
    const Point centre(b.size.width / 2, b.size.height / 2);
    const unsigned keepCentred = ViewAutoresizingFlexibleLeftMargin | ViewAutoresizingFlexibleRightMargin |
                                 ViewAutoresizingFlexibleTopMargin | ViewAutoresizingFlexibleBottomMargin;
    logo_ = ImageView::createWithImage(imageNamed("message_empty_logo"));
    logo_->setCenter(Point(centre.x, centre.y - 30));
    logo_->setAutoresizingMask(keepCentred);
    addSubview(logo_);
    message_ = Label::createWithFrame(Rect(0, 0, 120, 40));
    message_->setCenter(Point(centre.x, centre.y + 60));
    message_->setText(kKIRULoginNotFoundText);
    message_->setTextAlignment(TextAlignment::Center);
    message_->setFont(Font::systemFontOfSize(14));
    message_->setTextColor(Color::lightGrayColor());
    message_->setAutoresizingMask(keepCentred);
    addSubview(message_);
}

}  // namespace qxw
