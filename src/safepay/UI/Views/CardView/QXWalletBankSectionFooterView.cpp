#include "safepay/UI/Views/CardView/QXWalletBankSectionFooterView.h"

#include <px/ui/Make.h>

#include "commonui/Utils/UIColor+CommonUI.h"

namespace qxw {

using namespace px::ui;

std::shared_ptr<QXWalletBankSectionFooterView> QXWalletBankSectionFooterView::createWithFrame(const Rect& frame) {
    auto v = make<QXWalletBankSectionFooterView>();
    v->initWithFrame(frame);
    return v;
}

void QXWalletBankSectionFooterView::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    const double w = frame.width();
    setBackgroundColor(Color::clearColor());
    setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleLeftMargin |
                        ViewAutoresizingFlexibleRightMargin);
    bankIconView_ = ImageView::createWithFrame(Rect(15, 4, 15, 15));
    bankIconView_->setBackgroundColor(Color::clearColor());
    addSubview(bankIconView_);
    bankLabel_ = Label::createWithFrame(Rect(39, 4, w - 39, 15));
    bankLabel_->setFont(Font::systemFontOfSize(12));
    bankLabel_->setTextColor(CommonUI::colorWithStr("666666"));
    bankLabel_->setBackgroundColor(Color::clearColor());
    addSubview(bankLabel_);
    onecentLabel_ = Label::createWithFrame(Rect(15, 25, w - 39, 12));
    onecentLabel_->setFont(Font::systemFontOfSize(11));
    onecentLabel_->setTextColor(CommonUI::colorWithStr("ababab"));
    onecentLabel_->setBackgroundColor(Color::clearColor());
    onecentLabel_->setHidden(true);
    addSubview(onecentLabel_);
}

void QXWalletBankSectionFooterView::clearBankInfo() {
    bankIconView_->setHidden(true);
    bankLabel_->setHidden(true);
    onecentLabel_->setHidden(true);
    bankIconView_->setImage(nullptr);
    bankLabel_->setText(px::String());
    onecentLabel_->setText(px::String());
}

bool QXWalletBankSectionFooterView::hasCardBinInfo() const {
    return !bankIconView_->isHidden() || !bankLabel_->isHidden();
}

void QXWalletBankSectionFooterView::layoutSubviews() {
    View::layoutSubviews();
    if (bankLabel_->text().isNil()) {
        clearBankInfo();
        return;
    }
    bankIconView_->setHidden(false);
    bankLabel_->setHidden(false);
    onecentLabel_->setHidden(!(shouldShowOneCentBind_ && onecentLabel_->text().length() > 0));
}

}  // namespace qxw
