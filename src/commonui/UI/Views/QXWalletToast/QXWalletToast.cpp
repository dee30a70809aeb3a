#include "commonui/UI/Views/QXWalletToast/QXWalletToast.h"

#include <algorithm>
#include <px/dispatch/Timer.h>
#include <px/ui/Application.h>
#include <px/ui/Layer.h>
#include <px/ui/StringDrawing.h>
#include <px/ui/Window.h>

namespace qxw {

using namespace px::ui;

std::shared_ptr<QXWalletToast> QXWalletToast::makeText(const px::String& text) {
    auto t = std::shared_ptr<QXWalletToast>(new QXWalletToast());
    t->text_ = text;
    return t;
}

void QXWalletToast::show() {
    auto app = Application::sharedApplication();
    auto window = app ? app->keyWindow() : nullptr;
    if (!window) return;
    auto label = Label::create();
    label->setText(text_);
    label->setFont(Font::systemFontOfSize(14));
    label->setTextColor(Color::whiteColor());
    label->setBackgroundColor(Color::colorWithWhiteAlpha(0, 0.8));
    label->setTextAlignment(TextAlignment::Center);
    label->setNumberOfLines(0);
    label->layer()->setCornerRadius(5);
    label->setClipsToBounds(true);
    Rect area = window->bounds();
    double maxWidth = std::max(0.0, area.width() - 60);
    Size text = sizeWithFontConstrainedToSizeLineBreakMode(text_, label->font(), Size(maxWidth, 0),
                                                           LineBreakMode::WordWrapping);
    Size box(text.width + 20, text.height + 16);
    double y =
        gravity_ == QXWalletToastGravityCenter ? (area.height() - box.height) / 2 : area.height() - box.height - 60;
    label->setFrame(Rect((area.width() - box.width) / 2, y, box.width, box.height));
    window->addSubview(label);
    label_ = label;
    std::weak_ptr<Label> weak = label;
    px::dispatch::performAfterDelay(std::weak_ptr<void>(label), duration_ / 1000.0, [weak]() {
        if (auto l = weak.lock()) l->removeFromSuperview();
    });
}

}  // namespace qxw
