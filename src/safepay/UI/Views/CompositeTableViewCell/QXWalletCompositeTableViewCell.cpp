#include "safepay/UI/Views/CompositeTableViewCell/QXWalletCompositeTableViewCell.h"

#include <cmath>
#include <px/ui/ImageNamed.h>
#include <px/ui/Make.h>
#include <px/ui/Screen.h>

#include "commonui/Utils/UIImage+CommonUI.h"
#include "commonui/Utils/TulvanWalletCommonUIConstant.h"
#include "foundation/Utils/QXWalletStringAdditions+Checks.h"

namespace qxw {

using namespace px::ui;

namespace {
// ceil(k × W / 320) in single precision, W the main screen's width.
float s(float k) { return std::ceil(k * (QXWalletScreenWidth() / 320.0f)); }
ColorRef rgb(int r, int g, int b) { return Color::colorWithRedGreenBlueAlpha(r / 255.0, g / 255.0, b / 255.0, 1); }
// A resource image by its full file name; nil for a missing bundle or file.
ImageRef resourceImage(const px::String& name) {
    if (name.length() == 0) return nullptr;
    return CommonUI::qxw_bundleFileImageNamed(name);
}
using QXWalletStringAdditions::textOf;
}  // namespace

std::shared_ptr<QXWalletCompositeTableViewCell> QXWalletCompositeTableViewCell::createWithStyleReuseIdentifier(
    TableViewCellStyle style, const px::String& reuseIdentifier) {
    return TableViewCell::createAs<QXWalletCompositeTableViewCell>(style, reuseIdentifier);
}

void QXWalletCompositeTableViewCell::initWithStyleReuseIdentifier(TableViewCellStyle style,
                                                                  const px::String& reuseIdentifier) {
    TableViewCell::initWithStyleReuseIdentifier(style, reuseIdentifier);
    const float W = QXWalletScreenWidth();
    const float row = s(44);
    setBackgroundColor(Color::whiteColor());
    setAutoresizingMask(ViewAutoresizingFlexibleWidth);

    headImageView_ = ImageView::createWithFrame(Rect(15, (row - s(20)) / 2, s(20), s(20)));
    headImageView_->setImage(resourceImage("tulvan_main_icon_default@2x"));

    const double hx = headImageView_->frame().x();
    titleLabel_ = Label::createWithFrame(Rect(hx + s(20) + 10, (row - s(15)) / 2, W - (hx + 15 + s(22)), s(15)));
    titleLabel_->setFont(Font::systemFontOfSize(14));
    titleLabel_->setTextColor(rgb(85, 85, 85));
    titleLabel_->setTextAlignment(TextAlignment::Left);
    titleLabel_->setBackgroundColor(Color::clearColor());

    descriptionLable_ = Label::createWithFrame(Rect::zero());
    descriptionLable_->setFont(Font::systemFontOfSize(12));
    descriptionLable_->setTextColor(titleLabel_->textColor());
    descriptionLable_->setBackgroundColor(Color::clearColor());
    descriptionLable_->setHidden(true);

    selectImageView_ = ImageView::createWithFrame(Rect(W - 15 - s(22), (row - s(22)) / 2, s(22), s(22)));
    selectImageView_->setBackgroundColor(Color::clearColor());

    tailLabel_ = Label::createWithFrame(Rect::zero());
    tailLabel_->setFont(Font::systemFontOfSize(14));
    tailLabel_->setTextColor(Color::redColor());
    tailLabel_->setTextAlignment(TextAlignment::Right);
    tailLabel_->setBackgroundColor(Color::clearColor());
    tailLabel_->setHidden(true);

    bottomLine_ = View::createWithFrame(Rect(15, row - 0.5, W, 0.5));
    bottomLine_->setBackgroundColor(rgb(217, 217, 217));
    bottomLine_->setHidden(true);
    topLine_ = View::createWithFrame(Rect(15, 0, W, 0.5));
    topLine_->setBackgroundColor(rgb(217, 217, 217));
    topLine_->setHidden(true);

    auto content = contentView();
    content->addSubview(headImageView_);
    content->addSubview(titleLabel_);
    content->addSubview(descriptionLable_);
    content->addSubview(tailLabel_);
    content->addSubview(bottomLine_);
    content->addSubview(topLine_);
    content->bringSubviewToFront(bottomLine_);
    addSubview(selectImageView_);

    auto selected = View::createWithFrame(Rect(0, 0.5, W, row - 1));
    selected->setBackgroundColor(rgb(250, 250, 250));
    setSelectedBackgroundView(selected);
}

void QXWalletCompositeTableViewCell::arrangeTitle(double titleWidth, double descriptionWidth) {
    const float row = s(44);
    const Rect t = titleLabel_->frame();
    if (descriptionLable_->isHidden()) {
        titleLabel_->setFrame(Rect(t.x(), (row - s(15)) / 2, titleWidth, s(15)));
        return;
    }
    titleLabel_->setFrame(Rect(t.x(), (row - s(15) - s(13) - 2.5f) / 2, titleWidth, s(15)));
    descriptionLable_->setFrame(Rect(t.x(), titleLabel_->frame().maxY() + 2.5, descriptionWidth, s(13)));
}

void QXWalletCompositeTableViewCell::setTitleText(const px::Value& text) {
    if (text.isNull()) return;
    titleLabel_->setText(textOf(text));
}

void QXWalletCompositeTableViewCell::setDescriptionText(const px::Value& text) {
    if (text.isNull()) return;
    const px::String value = textOf(text);
    const float W = QXWalletScreenWidth();
    const double hx = headImageView_->frame().x();
    Rect t = titleLabel_->frame();
    titleLabel_->setFrame(Rect(hx + s(20) + 10, t.y(), t.width(), t.height()));
    const double tx = titleLabel_->frame().x();
    if (value.length() > 0) {
        descriptionLable_->setText(value);
        descriptionLable_->setHidden(false);
    } else {
        descriptionLable_->setHidden(true);
    }
    arrangeTitle(W - (hx + 15 + s(22)), W - tx - 15 - s(22));
}

void QXWalletCompositeTableViewCell::setTailText(const px::Value& text) {
    if (text.isNull()) return;
    setTailTextWithHasSpace(textOf(text), false);
}

void QXWalletCompositeTableViewCell::setTailTextWithHasSpace(const px::String& text, bool hasSpace) {
    const float W = QXWalletScreenWidth();
    const double hx = headImageView_->frame().x();
    if (text.isNil()) {
        tailLabel_->setHidden(true);
        tailLabel_->setFrame(Rect::zero());
        const double tx = titleLabel_->frame().x();
        arrangeTitle(W - (hx + 15 + s(22)), W - tx - 15 - s(22));
        return;
    }
    const double width = W - (hx + s(22) + s(80)) - (hasSpace ? 30 : 0);
    arrangeTitle(width, width);
    const double x = selectImageView_->frame().x() - s(80) - (hasSpace ? 5 : 0);
    tailLabel_->setFrame(Rect(x, (s(44) - s(15)) / 2, s(80), s(15)));
    tailLabel_->setHidden(false);
    tailLabel_->setText(text);
}

void QXWalletCompositeTableViewCell::setHeadImageWithURLWithPlaceholder(const px::String& url,
                                                                        const px::String& placeholder) {
    auto image = resourceImage(placeholder);
    if (url.length() > 0) {
        sd_setImageWithURL(headImageView_, url, image);
    } else {
        headImageView_->setImage(image);
    }
}

void QXWalletCompositeTableViewCell::setSelectImage(const px::String& imageName) {
    selectImageView_->setImage(imageName.isNil() ? nullptr : resourceImage(imageName));
}

void QXWalletCompositeTableViewCell::setHeadIsGray(bool gray) {
    if (gray) {
        headImageView_->setHidden(false);
        headImageView_->setAlpha(0.45);
        headImageView_->setBackgroundColor(Color::whiteColor());
    } else {
        headImageView_->setAlpha(1.0);
        headImageView_->setBackgroundColor(Color::clearColor());
    }
}

void QXWalletCompositeTableViewCell::setHeadImageHidden(bool hidden) {
    headImageView_->setHidden(hidden);
    const Rect h = headImageView_->frame();
    headImageView_->setFrame(Rect(h.x(), h.y(), hidden ? 0 : s(20), h.height()));
    const float W = QXWalletScreenWidth();
    const double hx = h.x();
    const double tx = headImageView_->frame().maxX() + (hidden ? 0 : 10);
    titleLabel_->setFrame(Rect(tx, (s(44) - s(15)) / 2, W - (hx + 15 + s(22)), s(15)));
}

void QXWalletCompositeTableViewCell::setSelectImageHidden(bool hidden) { selectImageView_->setHidden(hidden); }

void QXWalletCompositeTableViewCell::setIsHiddenTopLineWithIsFullScreenLine(bool hidden, bool fullScreen) {
    topLine_->setHidden(hidden);
    topLine_->setFrame(Rect(fullScreen ? 0 : 15, 0, QXWalletScreenWidth(), 0.5));
}

void QXWalletCompositeTableViewCell::setIsHiddenBottomLineWithIsFullScreenLine(bool hidden, bool fullScreen) {
    bottomLine_->setHidden(hidden);
    bottomLine_->setFrame(Rect(fullScreen ? 0 : 15, s(44) - 0.5, QXWalletScreenWidth(), 0.5));
}

void QXWalletCompositeTableViewCell::setTitleLableTextColor(const ColorRef& color) { titleLabel_->setTextColor(color); }

void QXWalletCompositeTableViewCell::setDescriptionTextColor(const ColorRef& color) {
    descriptionLable_->setTextColor(color);
}

void QXWalletCompositeTableViewCell::setTailTextColor(const ColorRef& color) { tailLabel_->setTextColor(color); }

void QXWalletCompositeTableViewCell::setCellGrayColor(const ColorRef& color) {
    titleLabel_->setTextColor(color);
    descriptionLable_->setTextColor(color);
    if (!tailLabel_->isHidden()) tailLabel_->setTextColor(color);
}

void QXWalletCompositeTableViewCell::setStyle(TableViewCellSelectionStyle style) { setSelectionStyle(style); }

void QXWalletCompositeTableViewCell::setSelectedAnimated(bool selected, bool animated) {
    TableViewCell::setSelectedAnimated(selected, animated);
}

}  // namespace qxw
