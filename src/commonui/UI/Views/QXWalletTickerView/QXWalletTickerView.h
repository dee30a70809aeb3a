#pragma once
#include <memory>

#include <px/base/String.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Color.h>
#include <px/ui/View.h>

namespace qxw {

// An amount whose digits roll into place: each digit is a column of the ten
// digits that slides up until the wanted one stands in the view's band.
// The owner sets the duration, font size, colour and currency before the first value.
class QXWalletTickerView : public px::ui::View {
    PX_CLASS("QXWalletTickerView")
    static constexpr long kCurrencyYuan = 1;
    static constexpr long kCurrencyDollar = 2;

    static std::shared_ptr<QXWalletTickerView> create();
    static std::shared_ptr<QXWalletTickerView> createWithFrame(const px::ui::Rect& frame);

    const px::String& currentValue() const { return currentValue_; }
    double animationDuration() const { return animationDuration_; }
    void setAnimationDuration(double d) { animationDuration_ = d; }
    double fontSize() const { return fontSize_; }
    void setFontSize(double s) { fontSize_ = s; }
    px::ui::ColorRef textColor() const { return textColor_; }
    void setTextColor(const px::ui::ColorRef& c) { textColor_ = c; }
    long currencyType() const { return currencyType_; }
    void setCurrencyType(long t) { currencyType_ = t; }

    // Shows the value (an empty one clears the view); every new value rebuilds
    // all columns, each rolling from 0.
    void refreshToValue(const px::String& value);
    void changeToNewValue(const px::String& value);
    void clearAllValue();
    void initWithValue(const px::String& value);
    // A label with the text at x, one digit band high, for a column of the given size.
    void addSymbolOriginSize(const px::String& symbol, double x, px::ui::Size size);

protected:
    QXWalletTickerView() = default;
    friend struct px::ui::UiAccess;

private:
    px::String currentValue_;
    double animationDuration_ = 0;
    double fontSize_ = 0;
    px::ui::ColorRef textColor_;
    long currencyType_ = 0;
};

}  // namespace qxw
