/*
 * Shows one row layout in a reusable table cell. setInfoLayout copies the texts and requests a
 * layout pass, and layoutSubviews then applies the frames the row worked out.
 */
#include "safepay/UI/Controllers/SchemePay/QXOrderInfoViewCell.h"

#include "commonui/Utils/TulvanWalletCommonUIConstant.h"

namespace qxw {

using namespace px::ui;

std::shared_ptr<QXOrderInfoViewCell> QXOrderInfoViewCell::createWithStyleReuseIdentifier(
    TableViewCellStyle style, const px::String& reuseIdentifier) {
    return TableViewCell::createAs<QXOrderInfoViewCell>(style, reuseIdentifier);
}

void QXOrderInfoViewCell::registerClass() {
    px::rt::ClassBuilder<QXOrderInfoViewCell>("UITableViewCell").registerClass();
}

void QXOrderInfoViewCell::initWithStyleReuseIdentifier(TableViewCellStyle style, const px::String& reuseIdentifier) {
    TableViewCell::initWithStyleReuseIdentifier(style, reuseIdentifier);
    for (const auto& label : {textLabel(), detailTextLabel()}) {
        // Not every cell style has a detail label, hence the null tests on it here and below.
        if (!label) continue;
        label->setFont(QXFontNormalContent());
        label->setTextColor(QXColorTextContentGray());
    }
    if (auto detail = detailTextLabel()) detail->setNumberOfLines(0);
}

void QXOrderInfoViewCell::setInfoLayout(const QXInfoModelLayoutRef& layout) {
    // Compares pointers, not texts. A null layout clears both texts.
    if (layout != infoLayout_) {
        infoLayout_ = layout;
        textLabel()->setText(layout ? layout->title() : px::String());
        if (auto detail = detailTextLabel()) detail->setText(layout ? layout->detail() : px::String());
        setNeedsLayout();
    }
    if (auto detail = detailTextLabel()) {
        // Runs even for the same row, and sets both properties either way, so a cell that last
        // showed a remark wraps its detail again for an ordinary row.
        const bool remark = std::dynamic_pointer_cast<QXInfoAdditionLayout>(layout) != nullptr;
        detail->setNumberOfLines(remark ? 1 : 0);
        detail->setAdjustsFontSizeToFitWidth(remark);
    }
    if (layout) layout->decorateCell(self<QXOrderInfoViewCell>());
}

void QXOrderInfoViewCell::layoutSubviews() {
    // The base places the labels its own way, so the row's frames must be set after it. Without a
    // row the base's placement stays.
    TableViewCell::layoutSubviews();
    if (!infoLayout_) return;
    textLabel()->setFrame(infoLayout_->titleRect());
    if (auto detail = detailTextLabel()) detail->setFrame(infoLayout_->detailRect());
}

}  // namespace qxw
