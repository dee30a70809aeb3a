/*
 * Measures a row's texts and keeps the resulting frames, so the page can add up heights before a
 * cell exists and the cell only copies rectangles. Creation and the setters all end in the virtual
 * layout(), which lets a remark row replace the geometry while sharing the rest. The screen width
 * is read on each layout() call.
 */
#include "safepay/UI/Controllers/SchemePay/QXInfoModelLayout.h"

#include <algorithm>
#include <limits>
#include <px/ui/Font.h>
#include <px/ui/Screen.h>

#include "commonui/Utils/TulvanWalletCommonUIConstant.h"
#include "commonui/Utils/UIColor+CommonUI.h"
#include "safepay/UI/Controllers/SchemePay/QXOrderInfoViewCell.h"

namespace qxw {

using namespace px::ui;

namespace {

constexpr double kTitleWidth = 100;
constexpr double kMinimumTextHeight = 20;

// The height is left unbounded so that only the width makes the text wrap. The font must stay the
// one the cell shows the detail in, or the measured height no longer fits the text.
double textHeight(const px::String& text, double width) {
    const Size bound(width, std::numeric_limits<double>::max());
    return TulvanWalletCommonUIConstant::stringSizeWithFontWithSizeWithString(QXFontNormalContent(), bound,
                                                                              text.isNil() ? px::String::empty() : text)
        .height;
}

}  // namespace

std::shared_ptr<QXInfoModelLayout> QXInfoModelLayout::createWithTitleDetail(const px::String& title,
                                                                            const px::String& detail) {
    auto row = std::shared_ptr<QXInfoModelLayout>(new QXInfoModelLayout());
    // Runs on the finished object, not in the constructor, where the virtual layout() would not
    // reach a subclass's version.
    row->initWithTitleDetail(title, detail);
    return row;
}

void QXInfoModelLayout::initWithTitleDetail(const px::String& title, const px::String& detail) {
    title_ = title;
    detail_ = detail;
    layout();
}

void QXInfoModelLayout::registerClass() { px::rt::ClassBuilder<QXInfoModelLayout>("NSObject").registerClass(); }

void QXInfoModelLayout::setTitle(const px::String& t) {
    // The isNil() test makes a switch between nil and empty text count as a change, whatever ==
    // says of the two.
    if (t == title_ && t.isNil() == title_.isNil()) return;
    title_ = t;
    layout();
}

void QXInfoModelLayout::setDetail(const px::String& d) {
    if (d == detail_ && d.isNil() == detail_.isNil()) return;
    detail_ = d;
    layout();
}

void QXInfoModelLayout::layout() {
    contentWidth_ = Screen::mainScreen()->bounds().width() - 30;
    const double detailWidth = contentWidth_ - 115;
    // On a screen 320 wide the content is 290 and the detail 175. A detail 18 high is raised to 20
    // and the row is 30; one 54 high gives 64. The detail then starts at 15 + 100 + 15 = 130 and
    // ends at 305, 15 short of the right edge.
    height_ = std::max(textHeight(detail_, detailWidth), kMinimumTextHeight) + 10;
    // The row is (15, 0, Wc, height); its inner area loses 5 points at top and bottom.
    const Rect inner(15, 5, contentWidth_, height_ - 10);
    titleRect_ = Rect(inner.x(), inner.y(), kTitleWidth, textHeight(title_, kTitleWidth));
    detailRect_ = Rect(inner.x() + kTitleWidth + 15, inner.y(), detailWidth, inner.height());
}

// Sets the same two properties as the remark row's version, because a reused cell may still carry
// the other look.
void QXInfoModelLayout::decorateCell(const std::shared_ptr<QXOrderInfoViewCell>& cell) {
    if (!cell) return;
    cell->textLabel()->setTextColor(QXColorTextContentGray());
    cell->textLabel()->setFont(QXFontNormalContent());
}

std::shared_ptr<QXInfoAdditionLayout> QXInfoAdditionLayout::createWithTitleDetail(const px::String& title,
                                                                                  const px::String& detail) {
    auto row = std::shared_ptr<QXInfoAdditionLayout>(new QXInfoAdditionLayout());
    row->initWithTitleDetail(title, detail);
    return row;
}

void QXInfoAdditionLayout::registerClass() {
    px::rt::ClassBuilder<QXInfoAdditionLayout>("QXInfoModelLayout").registerClass();
}

void QXInfoAdditionLayout::layout() {
    // The base pass is still needed for contentWidth_ and detailRect_; only the height and the
    // title's frame are replaced, so the length of the detail no longer affects the row's height.
    QXInfoModelLayout::layout();
    height_ = 25;
    titleRect_ = Rect(15, -5, contentWidth_, 25);
}

void QXInfoAdditionLayout::decorateCell(const std::shared_ptr<QXOrderInfoViewCell>& cell) {
    if (!cell) return;
    cell->textLabel()->setTextColor(CommonUI::colorWithStr("#cccccc"));
    cell->textLabel()->setFont(Font::systemFontOfSize(13));
}

}  // namespace qxw
