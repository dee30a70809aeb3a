/*
 * Shows a title, an image and a background picture that are chosen by the control's current state.
 * Per-state values sit in maps keyed by the state bits, and refreshContent looks them up and
 * pushes the result into the label and image view, so whatever changes a map or the state has to
 * end by calling it. Layout then places image and title side by side as one group inside the
 * content insets, while the background is painted by drawRect.
 */
#include <px/ui/Button.h>

#include <algorithm>

#include <px/base/Format.h>

namespace px::ui {

ButtonRef Button::buttonWithType(ButtonType type) {
    auto b = make<Button>();
    // The type has to be set before initWithFrame, which ends in refreshContent and so already
    // reads type_ to pick the title colour.
    b->type_ = type;
    b->initWithFrame(Rect());
    return b;
}

ButtonRef Button::createWithFrame(const Rect& frame) {
    auto b = buttonWithType(ButtonType::Custom);
    b->setFrame(frame);
    return b;
}

void Button::initWithFrame(const Rect& frame) {
    Control::initWithFrame(frame);
    opaque_ = false;
    titleLabel_ = Label::create();
    titleLabel_->setFont(Font::systemFontOfSize(15));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setLineBreakMode(LineBreakMode::TruncatingMiddle);
    imageView_ = ImageView::create();
    addSubview(imageView_);
    addSubview(titleLabel_);
    refreshContent();
}

void Button::setTitleForState(const String& title, unsigned state) {
    // A nil title removes the entry for this exact state rather than storing an empty one. The
    // other per-state setters treat null the same way.
    if (title.isNil()) titles_.erase(state);
    else titles_[state] = title;
    refreshContent();
}
void Button::setTitleColorForState(const ColorRef& color, unsigned state) {
    if (!color) titleColors_.erase(state);
    else titleColors_[state] = color;
    refreshContent();
}
void Button::setTitleShadowColorForState(const ColorRef& color, unsigned state) {
    if (!color) shadowColors_.erase(state);
    else shadowColors_[state] = color;
    refreshContent();
}
void Button::setImageForState(const ImageRef& image, unsigned state) {
    if (!image) images_.erase(state);
    else images_[state] = image;
    refreshContent();
}
void Button::setBackgroundImageForState(const ImageRef& image, unsigned state) {
    if (!image) backgrounds_.erase(state);
    else backgrounds_[state] = image;
    refreshContent();
}
void Button::setAttributedTitleForState(const AttributedStringRef& title, unsigned state) {
    if (!title) attributedTitles_.erase(state);
    else attributedTitles_[state] = title->copy();
    // The copy keeps later edits to the caller's attributed string from reaching the button.
    refreshContent();
}

String Button::titleForState(unsigned state) const { return lookup(titles_, state); }

// A colour set by the caller wins. Otherwise a Custom button is white in every state, and the
// other types follow the tint. Disabled is tested before highlighted, so a button in both states
// is grey.
ColorRef Button::titleColorForState(unsigned state) const {
    if (auto c = lookup(titleColors_, state)) return c;
    if (type_ == ButtonType::Custom) return Color::whiteColor();
    ColorRef tint = tintColor();
    if (state & ControlStateDisabled) return Color::colorWithWhiteAlpha(0.5, 0.5);  // the platform's dimmed grey
    if (state & ControlStateHighlighted) return tint->colorWithAlphaComponent(0.2);
    return tint;
}

ColorRef Button::titleShadowColorForState(unsigned state) const { return lookup(shadowColors_, state); }
ImageRef Button::imageForState(unsigned state) const { return lookup(images_, state); }
ImageRef Button::backgroundImageForState(unsigned state) const { return lookup(backgrounds_, state); }
AttributedStringRef Button::attributedTitleForState(unsigned state) const { return lookup(attributedTitles_, state); }

void Button::refreshContent() {
    // Until initWithFrame has made the label there is nothing to update, so a setter called
    // earlier just fills its map and the refresh at the end of initWithFrame picks the value up.
    if (!titleLabel_) return;
    unsigned s = state();
    // An attributed title takes precedence over the plain one, and the per-state title colour is
    // then not applied.
    if (auto at = attributedTitleForState(s)) {
        titleLabel_->setAttributedText(at);
    } else {
        titleLabel_->setText(titleForState(s));
        titleLabel_->setTextColor(titleColorForState(s));
    }
    titleLabel_->setShadowColor(titleShadowColorForState(s));
    imageView_->setImage(imageForState(s));
    setNeedsLayout();
    setNeedsDisplay();
}

void Button::setEnabled(bool e) {
    // The base setter changes the flag and asks for layout, but knows nothing of titles or images.
    // The refresh must come after it, because it reads the new state.
    Control::setEnabled(e);
    refreshContent();
}
void Button::setSelected(bool s) {
    Control::setSelected(s);
    refreshContent();
}
void Button::setHighlighted(bool h) {
    Control::setHighlighted(h);
    refreshContent();
}
void Button::tintColorDidChange() { refreshContent(); }

Rect Button::backgroundRectForBounds(const Rect& b) const { return b; }
Rect Button::contentRectForBounds(const Rect& b) const { return contentInsets_.insetRect(b); }

namespace {
Size titleSize(const LabelRef& l) {
    // Without text the title takes no room at all, not even a line's height, so an image alone is
    // centred by itself.
    if (!l->attributedText() || l->attributedText()->length() == 0) return Size();
    return l->sizeThatFits(Size());
}
Size imageSize(const ImageViewRef& v) { return v->image() ? v->image()->size() : Size(); }
}  // namespace

// Places the image at the left end of the image and title group. With content 100 wide from 0, a
// 20 wide image and a 60 wide title, the group is 80 wide, so centring puts the image at 50 - 40 =
// 10.
Rect Button::imageRectForContentRect(const Rect& c) const {
    Size is = imageSize(imageView_), ts = titleSize(titleLabel_);
    double total = is.width + ts.width;
    double x;
    switch (hAlign_) {
    case ControlContentHorizontalAlignment::Left:
        x = c.minX();
        break;
    case ControlContentHorizontalAlignment::Right:
        x = c.maxX() - total;
        break;
    default:
        x = c.midX() - total / 2;
        break;
    }
    Rect r(x, c.midY() - is.height / 2, is.width, is.height);
    if (vAlign_ == ControlContentVerticalAlignment::Top) r.origin.y = c.minY();
    if (vAlign_ == ControlContentVerticalAlignment::Bottom) r.origin.y = c.maxY() - is.height;
    return imageInsets_.insetRect(r);
}

Rect Button::titleRectForContentRect(const Rect& c) const {
    Size is = imageSize(imageView_), ts = titleSize(titleLabel_);
    // The title gets what the image leaves over, and never less than zero. In 100 units with a 20
    // wide image, a 120 wide title is cut to 80 and the label truncates it.
    double avail = std::max(0.0, c.size.width - is.width);
    double tw = std::min(ts.width, avail);
    double total = is.width + tw;
    double x;
    switch (hAlign_) {
    case ControlContentHorizontalAlignment::Left:
        x = c.minX() + is.width;
        break;
    case ControlContentHorizontalAlignment::Right:
        x = c.maxX() - tw;
        break;
    default:
        // Starts where the image ends: in the 80 wide group centred in 100, at 50 - 40 + 20 = 30.
        x = c.midX() - total / 2 + is.width;
        break;
    }
    Rect r(x, c.midY() - ts.height / 2, tw, ts.height);
    if (vAlign_ == ControlContentVerticalAlignment::Top) r.origin.y = c.minY();
    if (vAlign_ == ControlContentVerticalAlignment::Bottom) r.origin.y = c.maxY() - ts.height;
    return titleInsets_.insetRect(r);
}

void Button::layoutSubviews() {
    Rect c = contentRectForBounds(bounds());
    imageView_->setFrame(imageRectForContentRect(c));
    titleLabel_->setFrame(titleRectForContentRect(c));
}

// Ignores the proposed size. Widths add up because image and title sit side by side, while the
// taller of the two sets the height. A background image acts as a minimum in both directions, and
// a System button with a title is at least 30 high.
Size Button::sizeThatFits(Size) const {
    Size is = imageSize(imageView_), ts = titleSize(titleLabel_);
    double w = is.width + ts.width + contentInsets_.left + contentInsets_.right;
    double h = std::max(is.height, ts.height) + contentInsets_.top + contentInsets_.bottom;
    if (auto bg = currentBackgroundImage()) {
        w = std::max(w, bg->size().width);
        h = std::max(h, bg->size().height);
    }
    if (type_ == ButtonType::System && ts.height > 0) h = std::max(h, 30.0);
    return Size(w, h);
}

void Button::drawRect(const Rect&) {
    if (auto bg = currentBackgroundImage()) bg->drawInRect(backgroundRectForBounds(bounds()));
}

String Button::description() const {
    String base = Control::description();
    // Cuts off the last character of the base text, since the appended part brings its own closing
    // bracket.
    String s = base.substringToIndex(base.length() - 1);
    s += px::format("; title = '%@'>", currentTitle());
    return s;
}

}  // namespace px::ui
