/*
 * Lays out a bank row, icon on the left and name beside it, once when the cell is initialised.
 * Vertical positions are worked out for a row whose height has been scaled by the screen width
 * over 320, while the icon keeps its fixed size of 24.
 */
#include "safepay/UI/Views/QXWalletBankPickView/QXWalletBankItemCell.h"
#include "commonui/Utils/TulvanWalletCommonUIConstant.h"

#include <cmath>
#include <px/ui/Screen.h>

namespace qxw {

using namespace px::ui;

namespace {
float s(float k) { return std::ceil(k * (QXWalletScreenWidth() / 320.0f)); }
}  // namespace

std::shared_ptr<QXWalletBankItemCell> QXWalletBankItemCell::createWithStyleReuseIdentifier(
    TableViewCellStyle style, const px::String& reuseIdentifier) {
    return TableViewCell::createAs<QXWalletBankItemCell>(style, reuseIdentifier);
}

void QXWalletBankItemCell::initWithStyleReuseIdentifier(TableViewCellStyle style, const px::String& reuseIdentifier) {
    TableViewCell::initWithStyleReuseIdentifier(style, reuseIdentifier);
    // Read after the base initialiser, which gives the cell its frame.
    const float h = static_cast<float>(frame().height());
    const float w = static_cast<float>(frame().width());
    bankIconView_ = ImageView::createWithFrame(Rect(15, (s(h) - 24) / 2, 24, 24));
    bankIconView_->setAutoresizingMask(ViewAutoresizingFlexibleRightMargin);
    const double iconRight = bankIconView_->frame().maxX();
    // With h = 44 on a 375-point screen the row counts as 52 high: the icon's top is 14, the
    // label's is 34 / 2 = 17 with a height of 18, and both centre on 26.
    const float labelTop = std::ceil((h - 15) * QXWalletScreenWidth() / 320.0f) / 2;
    // The name starts at 15 + 24 + 16 = 55 and takes the rest of the width.
    bankNameLabel_ = Label::createWithFrame(Rect(iconRight + 16, labelTop, w - 16 - iconRight, s(15)));
    bankNameLabel_->setAutoresizingMask(ViewAutoresizingFlexibleLeftMargin | ViewAutoresizingFlexibleWidth);
    contentView()->addSubview(bankIconView_);
    contentView()->addSubview(bankNameLabel_);
}

void QXWalletBankItemCell::setSelectedAnimated(bool selected, bool animated) {
    TableViewCell::setSelectedAnimated(selected, animated);
}

}  // namespace qxw
