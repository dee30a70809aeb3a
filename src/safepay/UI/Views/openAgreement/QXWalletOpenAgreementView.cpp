/*
 * Composes the agreement line from the hint and the titles, lays it out beside the check mark and
 * turns taps into delegate messages. The setters store their value and ask for a layout;
 * layoutSubviews then rebuilds the text and measures it on one line. tapAtPoint depends on that
 * measured width and on the label's current text, so a tap can be matched only after a layout.
 * Protocol items take precedence: the single agreement title is shown and tapped only while there
 * are none.
 */
#include "safepay/UI/Views/openAgreement/QXWalletOpenAgreementView.h"

#include <cmath>
#include <px/rt/KeyValueCoding.h>
#include <px/rt/Responds.h>
#include <px/ui/AttributedString.h>
#include <px/ui/Make.h>

#include "commonui/Utils/TulvanWalletCommonUIConstant.h"
#include "commonui/Utils/UIImage+CommonUI.h"

namespace qxw {

using namespace px::ui;
using px::String;

namespace {
ColorRef grey() { return Color::colorWithRedGreenBlueAlpha(153 / 255.0, 153 / 255.0, 153 / 255.0, 1); }
FontRef font12() { return Font::systemFontOfSize(12); }

// A title with the part inside the book-title marks underlined (the marks themselves not).
void appendTitle(const MutableAttributedStringRef& text, const String& title) {
    if (title.isEmpty()) return;
    const px::Index start = text->length();
    text->appendAttributedString(*AttributedString::create(
        title, {{kFontAttributeName, px::Value(font12())}, {kForegroundColorAttributeName, px::Value(grey())}}));
    // The range is looked up in the title and then moved by the text already there. After a hint
    // of 4 characters, 《服务协议》 starts at 4, its bare name is found at 1 with length 4, and the
    // underline covers 5 to 8.
    const String bare =
        title.stringByReplacingOccurrencesOfString("《", "").stringByReplacingOccurrencesOfString("》", "");
    px::Range r = title.rangeOfString(bare);
    // Removing marks from the middle of a title gives a string the title does not contain; such a
    // title is added without an underline. A title with no marks is underlined whole.
    if (bare.isEmpty() || r.location == px::NotFound) return;
    text->addAttributeValueRange(kUnderlineStyleAttributeName, px::Value(int64_t(UnderlineStyleSingle)),
                                 px::Range{start + r.location, r.length});
}
}  // namespace

std::shared_ptr<QXWalletOpenAgreementView> QXWalletOpenAgreementView::createWithFrame(const Rect& frame) {
    auto v = make<QXWalletOpenAgreementView>();
    v->initWithFrame(frame);
    return v;
}

void QXWalletOpenAgreementView::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    openButton_ = Button::buttonWithType(ButtonType::Custom);
    // The button and the recognizer belong to this view, so their callbacks hold it weakly; a
    // strong reference would keep it alive for good.
    std::weak_ptr<QXWalletOpenAgreementView> weak =
        std::static_pointer_cast<QXWalletOpenAgreementView>(shared_from_this());
    openButton_->addTarget(
        weak, "clickOpenButton",
        [weak](const px::ObjectRef&, const EventRef&) {
            if (auto self = weak.lock()) self->clickOpenButton();
        },
        ControlEventTouchUpInside);
    addSubview(openButton_);
    agreementLabel_ = Label::create();
    agreementLabel_->setBackgroundColor(Color::clearColor());
    agreementLabel_->setTextColor(grey());
    agreementLabel_->setFont(font12());
    agreementLabel_->setLineBreakMode(LineBreakMode::TruncatingMiddle);
    agreementLabel_->setNumberOfLines(0);
    addSubview(agreementLabel_);
    auto tap = TapGestureRecognizer::create();
    tap->addTarget(weak, [weak](const GestureRecognizerRef& g) {
        auto self = weak.lock();
        if (self && g->state() == GestureRecognizerState::Ended) self->tapAtPoint(g->locationInView(self));
    });
    addGestureRecognizer(tap);
    // Shows the ticked image at once, as the flag starts out true.
    updateImage();
}

void QXWalletOpenAgreementView::updateImage() {
    openButton_->setImageForState(
        CommonUI::qxw_bundleFileImageNamed(isOpenButtonChecked_ ? "tulvan_wallet_new_raz_checked@3x"
                                                                : "tulvan_wallet_new_raz_unchecked@3x"),
        ControlStateNormal);
}

void QXWalletOpenAgreementView::clickOpenButton() {
    // Flips the flag and the image before the message goes out, so a delegate that asks for the
    // state gets the new one.
    isOpenButtonChecked_ = !isOpenButtonChecked_;
    updateImage();
    if (auto d = px::rt::responds<QXWalletOpenAgreementViewDelegate_didClickedOpenButton>(delegate()))
        d->didClickedOpenButton(nullptr);
}

void QXWalletOpenAgreementView::setOpenButtonChecked(bool checked) {
    isOpenButtonChecked_ = checked;
    updateImage();
}

void QXWalletOpenAgreementView::setOpenText(const String& text) {
    if (text.isEmpty()) return;
    openHintText_ = text;
    setNeedsLayout();
}

void QXWalletOpenAgreementView::setAgreementText(const String& text) {
    if (text.isEmpty()) return;
    agreementTitleText_ = text;
    setNeedsLayout();
}

void QXWalletOpenAgreementView::addProtocal(const px::ObjectRef& item) {
    if (!item) return;
    protocals_.push_back(item);
    setNeedsLayout();
}

void QXWalletOpenAgreementView::setOpenButtonLeftMargin(double margin) {
    openButtonLeftMargin_ = margin;
    setNeedsLayout();
}

String QXWalletOpenAgreementView::titleOf(const px::ObjectRef& item) {
    if (!item) return String();
    // Read by key, so items need no common base class.
    return px::rt::valueForKey(*item, "title").string();
}

AttributedStringRef QXWalletOpenAgreementView::labelText() const {
    auto text = MutableAttributedString::create(openHintText_.isNil() ? String::empty() : openHintText_);
    if (!protocals_.empty()) {
        for (std::size_t i = 0; i < protocals_.size(); ++i) {
            if (i > 0) text->appendAttributedString(*AttributedString::create("和"));
            appendTitle(text, titleOf(protocals_[i]));
        }
    } else if (!agreementTitleText_.isEmpty()) {
        appendTitle(text, agreementTitleText_);
    }
    return text;
}

void QXWalletOpenAgreementView::layoutSubviews() {
    View::layoutSubviews();
    const double h = frame().height(), w = frame().width(), m = openButtonLeftMargin_;
    // The button reaches from the left edge to the mark, which makes the margin tappable too; the
    // inset pushes the image to the right end. With a margin of 40 the button is 52 wide and the
    // mark covers 40 to 52.
    openButton_->setFrame(Rect(0, (h - 12) / 2, m + 12, 12));
    openButton_->setImageEdgeInsets(EdgeInsets(0, m, 0, 0));
    auto text = labelText();
    agreementLabel_->setAttributedText(text);
    // With w at 320 and a margin of 40 this gives 320 - 52 - 40 - 8 = 220.
    const double available = w - (m + 12) - m - 8;
    const Size wrapped = TulvanWalletCommonUIConstant::stringSizeWithFontWithSizeWithString(
        agreementLabel_->font(), Size(available, 200), text->string());
    // The width of the whole text on one line, kept for tapAtPoint even when the label wraps.
    textSize_ = TulvanWalletCommonUIConstant::stringSizeWithFontWithSizeWithString(agreementLabel_->font(),
                                                                                   Size(20000, 15), text->string());
    const bool wraps = wrapped.height > 15;
    agreementLabel_->setFrame(Rect(m + 12 + 4, (h - 15) / 2, wrapped.width, wraps ? wrapped.height + 1 : 15));
    // Wrapped text makes the view set its own height, so a host that places things below it should
    // read the frame after layout.
    if (wraps) {
        Rect f = frame();
        setFrame(Rect(f.x(), f.y(), f.width(), wrapped.height + 1));
    }
}

void QXWalletOpenAgreementView::tapAtPoint(Point p) {
    double x = p.x;
    // A tap on the second line is treated as if that line continued to the right of the first, to
    // match the one-line width.
    if (p.y > 15 && agreementLabel_->frame().height() > 15) x += agreementLabel_->frame().width();
    x -= openButtonLeftMargin_ + 12;
    const String text =
        agreementLabel_->attributedText() ? agreementLabel_->attributedText()->string() : String::empty();
    // Guards the division below when there is no measured text.
    if (textSize_.width <= 0) return;
    // The share of the width becomes the same share of the characters. With a margin of 40, a
    // width of 120 and 10 characters, a tap at x 106 gives 54 / 120 * 10 = 4.5, so character 4.
    const float index =
        std::floor(static_cast<float>(x) / static_cast<float>(textSize_.width) * static_cast<float>(text.length()));
    // The tap was left of the text, on the mark or the margin.
    if (index < 0) return;
    const auto i = static_cast<px::Index>(index);
    // Tests the index against the first place where the title occurs, marks included. A title of 6
    // characters after a hint of 4 takes the indexes 4 to 9.
    auto inside = [&](const String& part) {
        if (part.isEmpty()) return false;
        px::Range r = text.rangeOfString(part);
        return r.location != px::NotFound && i >= r.location && i < r.location + r.length;
    };
    if (!protocals_.empty()) {
        // The loop goes on after a hit, so items with equal titles are each reported, in the order
        // they were added.
        for (const auto& item : protocals_)
            if (inside(titleOf(item)))
                if (auto d = px::rt::responds<QXWalletOpenAgreementViewDelegate_didClickedProtocolInfoItem>(delegate()))
                    d->didClickedProtocolInfoItem(item);
    } else if (inside(agreementTitleText_)) {
        if (auto d = px::rt::responds<QXWalletOpenAgreementViewDelegate_didClickedAgreementText>(delegate()))
            d->didClickedAgreementText(agreementTitleText_);
    }
}

}  // namespace qxw
