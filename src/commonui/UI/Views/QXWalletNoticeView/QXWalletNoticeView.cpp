#include "commonui/UI/Views/QXWalletNoticeView/QXWalletNoticeView.h"

#include <algorithm>

#include <px/ui/Font.h>
#include <px/ui/StringDrawing.h>

#include "commonui/Utils/UIColor+CommonUI.h"

namespace qxw {

using namespace px::ui;

namespace {
constexpr double kMargin = 10;
constexpr double kInitialHeight = 30;
constexpr double kLineHeight = 18;
}  // namespace

std::shared_ptr<QXWalletNoticeView> QXWalletNoticeView::createWithFrameWithMsg(const Rect& frame,
                                                                               const px::String& msg) {
    auto view = make<QXWalletNoticeView>();
    view->initWithFrameWithMsg(frame, msg);
    return view;
}

void QXWalletNoticeView::initWithFrameWithMsg(const Rect& frame, const px::String& msg) {
    View::initWithFrame(frame);
    maxNumberLine_ = 5;
    Rect f = this->frame();
    f.size.height = kInitialHeight;
    setFrame(f);
    updateSubViewWithNotice(msg);
}

void QXWalletNoticeView::updateSubViewWithNotice(const px::String& msg) {
    setBackgroundColor(CommonUI::colorWithRGB(0xFFD964));
    const double width = bounds().size.width;
    if (!labelMsg_) {
        labelMsg_ = Label::createWithFrame(Rect(kMargin, kMargin, width - 2 * kMargin, 20));
        addSubview(labelMsg_);
    }
    const auto font = Font::systemFontOfSize(14);
    labelMsg_->setBackgroundColor(Color::clearColor());
    labelMsg_->setTextColor(CommonUI::colorWithRGB(0xFF3600));
    labelMsg_->setFont(font);
    labelMsg_->setNumberOfLines(maxNumberLine_);
    labelMsg_->setTextAlignment(TextAlignment::Left);
    labelMsg_->setLineBreakMode(LineBreakMode::TruncatingTail);
    labelMsg_->setText(msg);

    const double labelWidth = labelMsg_->frame().size.width;
    double h =
        sizeWithFontConstrainedToSizeLineBreakMode(msg, font, Size(labelWidth, FloatMax), LineBreakMode::TruncatingTail)
            .height;
    if (2 * kMargin + h > bounds().size.height) {
        h = std::min(h, static_cast<double>(maxNumberLine_) * kLineHeight);
        Rect f = frame();
        f.size.height = 2 * kMargin + h;
        setFrame(f);
    }
    labelMsg_->setFrame(Rect(kMargin, kMargin, width - 2 * kMargin, h));

    if (!btnBg_) {
        btnBg_ = Button::buttonWithType(ButtonType::Custom);
        btnBg_->setBackgroundColor(Color::clearColor());
        addSubview(btnBg_);
    }
    btnBg_->setFrame(bounds());
    bringSubviewToFront(btnBg_);
}

void QXWalletNoticeView::addTargetActionForControlEvents(const px::ObjectRef& target, const px::String& selector,
                                                         unsigned events) {
    btnBg_->addTargetActionForControlEvents(target, selector, events);
}

}  // namespace qxw
