#include "commonui/UI/Views/QXWalletTickerView/QXWalletTickerView.h"

#include <px/ui/Font.h>
#include <px/ui/Label.h>

#include "commonui/Utils/TulvanWalletCommonUIConstant.h"

namespace qxw {

using namespace px::ui;

namespace {
const char* const kDigitColumn = "0\n1\n2\n3\n4\n5\n6\n7\n8\n9";
}

std::shared_ptr<QXWalletTickerView> QXWalletTickerView::create() { return createWithFrame(Rect()); }

std::shared_ptr<QXWalletTickerView> QXWalletTickerView::createWithFrame(const Rect& frame) {
    auto view = make<QXWalletTickerView>();
    view->initWithFrame(frame);
    return view;
}

void QXWalletTickerView::refreshToValue(const px::String& value) {
    setClipsToBounds(true);
    if (value.isEmpty()) {
        clearAllValue();
    } else if (!currentValue_.isNil()) {
        changeToNewValue(value);
    } else {
        initWithValue(value);
    }
}

void QXWalletTickerView::changeToNewValue(const px::String& value) {
    clearAllValue();
    refreshToValue(value);
}

void QXWalletTickerView::clearAllValue() {
    for (const auto& v : std::vector<ViewRef>(subviews())) v->removeFromSuperview();
    Rect f = frame();
    f.size.width = 0;
    setFrame(f);
    currentValue_ = px::String::nil();
}

void QXWalletTickerView::initWithValue(const px::String& value) {
    currentValue_ = value;
    auto font = Font::systemFontOfSize(fontSize_);
    const Size column = TulvanWalletCommonUIConstant::getTextSizeFont(kDigitColumn, font);
    const double w = column.width, h = column.height, d = h / 10;
    Rect f = frame();
    setFrame(Rect(f.origin.x, f.origin.y + (f.size.height - d) / 2, f.size.width, d));

    double cursor = 0;
    if (currencyType_ == kCurrencyYuan || currencyType_ == kCurrencyDollar) {
        addSymbolOriginSize(currencyType_ == kCurrencyYuan ? "¥" : "$", 0, column);
        cursor = w;
    }
    const std::u16string& chars = value.utf16();
    for (char16_t c : chars) {
        if (c >= u'0' && c <= u'9') {
            const int k = c - u'0';
            auto label = Label::createWithFrame(Rect(cursor, (bounds().size.height - d) / 2, w, h));
            label->setNumberOfLines(10);
            label->setLineBreakMode(LineBreakMode::CharWrapping);
            label->setTextAlignment(TextAlignment::Center);
            label->setTextColor(textColor_);
            label->setFont(font);
            label->setBackgroundColor(Color::clearColor());
            label->setText(kDigitColumn);
            addSubview(label);
            const Point center = label->center();
            View::animateWithDurationAnimations(
                animationDuration_, [label, center, k, d] { label->setCenter(Point(center.x, center.y - k * d)); });
            cursor += w;
        } else if (c == u'.') {
            addSymbolOriginSize(".", cursor, Size(w / 2, h));
            cursor += w / 2;
        }
    }
    f = frame();
    f.size.width = cursor;
    setFrame(f);
}

void QXWalletTickerView::addSymbolOriginSize(const px::String& symbol, double x, Size size) {
    auto label =
        Label::createWithFrame(Rect(x, (bounds().size.height - size.height / 10) / 2, size.width, size.height / 10));
    label->setText(symbol);
    label->setTextAlignment(TextAlignment::Center);
    label->setTextColor(textColor_);
    label->setFont(Font::systemFontOfSize(fontSize_));
    label->setBackgroundColor(Color::clearColor());
    addSubview(label);
}

}  // namespace qxw
