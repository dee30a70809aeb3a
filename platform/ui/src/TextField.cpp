/*
 * Runs a single-line text input: its string, caret, placeholder, focus cycle, edit menu, side
 * views and drawing. Keyboard and clear-button input first asks the delegate, then goes through
 * edit(), which replaces a range, places the caret and sends the editing-changed event and
 * notification. A plain setText() skips the delegate, the event and the notification, but both
 * routes meet in setTextNotifying(), which stores the string and calls the text observers. The
 * editing_ flag follows first-responder status and decides which side views show, which rect the
 * text is drawn in and whether a selected range is reported.
 */
#include <px/ui/TextField.h>

#include <algorithm>

#include <px/base/Format.h>
#include <px/dispatch/NotificationCenter.h>
#include <px/rt/Responds.h>
#include <px/ui/MenuController.h>
#include <px/ui/StringDrawing.h>
#include <px/ui/Window.h>

namespace px::ui {

TextFieldRef TextField::create() { return createWithFrame(Rect()); }

TextFieldRef TextField::createWithFrame(const Rect& frame) {
    auto t = make<TextField>();
    t->initWithFrame(frame);
    return t;
}

void TextField::initWithFrame(const Rect& frame) {
    Control::initWithFrame(frame);
    font_ = Font::systemFontOfSize(17);
    textColor_ = Color::blackColor();
    opaque_ = false;
    vAlign_ = ControlContentVerticalAlignment::Center;
}

// ----- Text -----

void TextField::setTextNotifying(const String& text) {
    // Saved before the assignment because observers receive both the previous and the current
    // string.
    String old = text_;
    text_ = text;
    Index len = text_.length();
    // The caret jumps to the end on each change made here. A caller that wants it elsewhere, as
    // edit() does, has to set selection_ afterwards.
    selection_ = Range(len, 0);
    setNeedsDisplay();
    // Holds a reference to the field so that an observer dropping the last outside one can't
    // destroy it in the middle of the loop.
    auto keep = self<TextField>();
    // The loop walks a copy, so observers can be added or removed from inside a callback; one
    // removed during the pass is still called in that pass. text_ is read anew for each call, so
    // after a nested text change the later observers get the newest string together with this
    // call's old one.
    for (auto o : std::vector<std::pair<int, TextObserver>>(observers_))
        if (o.second) o.second(old, text_);
}

void TextField::setText(const String& text) { setTextNotifying(text); }

// A nil text gives null, while an empty but non-nil text still gives an attributed string. The
// result is built on each call from the current font and colour.
AttributedStringRef TextField::attributedText() const {
    if (text_.isNil()) return nullptr;
    return AttributedString::create(
        text_, {{kFontAttributeName, Value(font_)}, {kForegroundColorAttributeName, Value(textColor_)}});
}

// Only the characters are kept; the attributes of the argument are dropped. Null becomes a nil
// string.
void TextField::setAttributedText(const AttributedStringRef& t) { setText(t ? t->string() : String()); }

// Both placeholder forms are updated together because drawing uses the attributed one while
// sizeThatFits() measures the plain one. The attributed form takes font_ as it is at the time of
// the call.
void TextField::setPlaceholder(const String& p) {
    placeholder_ = p;
    attributedPlaceholder_ =
        p.isNil()
            ? nullptr
            : AttributedString::create(p, {{kFontAttributeName, Value(font_)},
                                           {kForegroundColorAttributeName, Value(Color::colorWithWhiteAlpha(0.7, 1))}});
    setNeedsDisplay();
}

void TextField::setAttributedPlaceholder(const AttributedStringRef& p) {
    attributedPlaceholder_ = p ? p->copy() : nullptr;
    placeholder_ = p ? p->string() : String();
    setNeedsDisplay();
}

// The returned token is the key for removeTextObserver(). Tokens count upwards and aren't handed
// out again after a removal, so a stale token can't remove a newer observer.
int TextField::observeText(TextObserver fn) {
    int id = nextObserver_++;
    observers_.emplace_back(id, std::move(fn));
    return id;
}

void TextField::removeTextObserver(int token) {
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                    [&](const std::pair<int, TextObserver>& p) { return p.first == token; }),
                     observers_.end());
}

// Common path for user-style edits. The range is clamped to the text first: with 5 characters, (3,
// 10) becomes (3, 2), and (9, 1) becomes (5, 0), which appends. Nil text and nil replacement count
// as empty strings.
void TextField::edit(Range r, const String& replacement) {
    // Observers, event targets and notification receivers all run below, and one of them may
    // release the field.
    auto keep = self<TextField>();
    String base = text_.isNil() ? String::empty() : text_;
    Index len = base.length();
    r.location = std::min(r.location, len);
    r.length = std::min(r.length, len - r.location);
    String now = base.stringByReplacingCharactersInRange(r, replacement.isNil() ? String::empty() : replacement);
    setTextNotifying(now);
    // Has to follow setTextNotifying(), which moved the caret to the end. Replacing (3, 2) with
    // two characters leaves the caret at 5, just after the new text.
    selection_ = Range(r.location + replacement.length(), 0);
    sendEvents(ControlEventEditingChanged, nullptr);
    dispatch::NotificationCenter::defaultCenter()->postNotification(kTextFieldTextDidChangeNotification, keep);
}

// Replaces the selection, or inserts at the caret when its length is 0. The delegate isn't asked
// here; keyboardInsertText() does that.
void TextField::insertText(const String& text) { edit(selection_, text); }

// With no selection this is the whole composed character before the caret, so a character stored
// as two units is removed in one go: with the caret at 2 after such a pair, the range is (0, 2).
Range TextField::deletionRange() const {
    if (selection_.length > 0) return selection_;
    // Returning early at the start of the text keeps location - 1 below from going under zero.
    if (selection_.location == 0 || text_.length() == 0) return Range(0, 0);
    Range c = text_.rangeOfComposedCharacterSequenceAtIndex(selection_.location - 1);
    return c;
}

void TextField::deleteBackward() {
    Range r = deletionRange();
    // With nothing to delete, no event or notification is sent.
    if (r.length == 0) return;
    edit(r, String::empty());
}

void TextField::replaceRangeWithText(const TextRangeRef& r, const String& text) {
    if (r) edit(r->range(), text);
}

// A delegate that doesn't implement the question, or no delegate, means the change is allowed.
bool TextField::askShouldChange(Range r, const String& s) {
    if (auto d = rt::responds<TextFieldDelegateShouldChangeCharacters>(delegate_))
        return d->textFieldShouldChangeCharactersInRangeReplacementString(self<TextField>(), r, s);
    return true;
}

// insertText() reads selection_ again after the delegate has answered, so if the delegate moves
// the selection, the text goes to the new place.
void TextField::keyboardInsertText(const String& text) {
    if (!askShouldChange(selection_, text)) return;
    insertText(text);
}

void TextField::keyboardDeleteBackward() {
    Range r = deletionRange();
    // The delegate is asked even when the range is empty, so it hears of a backspace in an empty
    // field; only the edit itself is skipped then.
    if (!askShouldChange(r, String::empty())) return;
    if (r.length > 0) edit(r, String::empty());
}

// The Return key ends editing only when some target is registered for the end-on-exit event;
// otherwise the event is sent and the field keeps focus.
void TextField::keyboardReturn() {
    auto keep = self<TextField>();
    bool ok = true;
    if (auto d = rt::responds<TextFieldDelegateShouldReturn>(delegate_)) ok = d->textFieldShouldReturn(keep);
    if (!ok) return;
    // Read before the event goes out, since a handler may change the registered targets.
    bool hasExit = allControlEvents() & ControlEventEditingDidEndOnExit;
    sendEvents(ControlEventEditingDidEndOnExit, nullptr);
    if (hasExit) resignFirstResponder();
}

void TextField::tapClearButton() {
    auto keep = self<TextField>();
    if (auto d = rt::responds<TextFieldDelegateShouldClear>(delegate_))
        if (!d->textFieldShouldClear(keep)) return;
    // Goes through edit(), so clearing by tap reports an editing change just like typing.
    edit(Range(0, text_.length()), String::empty());
}

// ----- Selection and positions -----

void TextField::setSelectedRange(Range r) {
    Index len = text_.length();
    // The start is clamped first because the longest allowed length depends on it: in a text of 5,
    // (4, 3) becomes (4, 1).
    r.location = std::min(r.location, len);
    r.length = std::min(r.length, len - r.location);
    selection_ = r;
}

TextRangeRef TextField::selectedTextRange() const {
    // Outside editing there is no selected range to report, although selection_ keeps its value.
    if (!editing_) return nullptr;
    return TextRange::create(selection_.location, selection_.max());
}

void TextField::setSelectedTextRange(const TextRangeRef& r) {
    if (r) setSelectedRange(r->range());
}

TextPositionRef TextField::positionFromPositionOffset(const TextPositionRef& p, long offset) const {
    if (!p) return nullptr;
    // Signed arithmetic lets a move before the start show up as a negative number before the cast
    // to Index. In a text of 5, position 3 moved by -4 gives null, while moved by 2 it gives 5,
    // the valid position after the last character.
    long o = long(p->offset()) + offset;
    if (o < 0 || o > long(text_.length())) return nullptr;
    return TextPosition::create(Index(o));
}

long TextField::offsetFromPositionToPosition(const TextPositionRef& from, const TextPositionRef& to) const {
    // A missing position gives 0, the same answer as two equal positions.
    if (!from || !to) return 0;
    return long(to->offset()) - long(from->offset());
}

TextRangeRef TextField::textRangeFromPositionToPosition(const TextPositionRef& from, const TextPositionRef& to) const {
    if (!from || !to) return nullptr;
    // The two positions may come in either order, as TextRange::create() sorts them.
    return TextRange::create(from->offset(), to->offset());
}

ComparisonResult TextField::comparePositionToPosition(const TextPositionRef& a, const TextPositionRef& b) const {
    // A null position is compared as offset 0.
    Index x = a ? a->offset() : 0, y = b ? b->offset() : 0;
    return x < y ? ComparisonResult::Ascending : x > y ? ComparisonResult::Descending : ComparisonResult::Same;
}

String TextField::textInRange(const TextRangeRef& r) const {
    // A range reaching past the end gives a nil string instead of a shortened one.
    if (!r || r->range().max() > text_.length()) return String();
    return text_.isNil() ? String::empty() : text_.substringWithRange(r->range());
}

// ----- Editing -----

bool TextField::canBecomeFirstResponder() const { return enabled_; }

// Order matters here: the delegate can refuse before any state changes, focus is taken next, and
// the begin callbacks follow once editing_, text and caret are settled. A field that already has
// focus returns true without repeating the callbacks; a disabled field or one outside a window
// can't take it.
bool TextField::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder() || !window()) return false;
    auto keep = self<TextField>();
    if (auto d = rt::responds<TextFieldDelegateShouldBeginEditing>(delegate_))
        if (!d->textFieldShouldBeginEditing(keep)) return false;
    {
        // The keyboard stays up while the focus moves from another input.
        Keyboard::Handover h;
        // While h exists Keyboard::hide() returns at once, so an input resigning inside this call
        // can't take the keyboard down. The scope closes before the callbacks below, where a hide
        // must work again.
        if (!takeFirstResponderSlot()) return false;
    }
    // Set before the delegate calls so that they already see the field as editing, for example
    // through selectedTextRange().
    editing_ = true;
    if (clearsOnBeginEditing_ && text_.length() > 0) {
        bool clear = true;
        if (auto d = rt::responds<TextFieldDelegateShouldClear>(delegate_)) clear = d->textFieldShouldClear(keep);
        // Only the text observers hear of this clearing; no editing-changed event is sent, unlike
        // a tap on the clear button.
        if (clear) setTextNotifying(String::empty());
    }
    selection_ = Range(text_.length(), 0);
    if (auto d = rt::responds<TextFieldDelegateDidBeginEditing>(delegate_)) d->textFieldDidBeginEditing(keep);
    sendEvents(ControlEventEditingDidBegin, nullptr);
    dispatch::NotificationCenter::defaultCenter()->postNotification(kTextFieldTextDidBeginEditingNotification, keep);
    // One of the callbacks above may have given up focus again, in which case the keyboard must
    // not appear.
    if (isFirstResponder()) Keyboard::show(inputView(), inputAccessoryView());
    setNeedsLayout();
    return true;
}

// Returns true when the field has no focus, since nothing has to end. Either the delegate or the
// base class can refuse, and then editing_ is left unchanged and no end callbacks run.
bool TextField::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    auto keep = self<TextField>();
    if (auto d = rt::responds<TextFieldDelegateShouldEndEditing>(delegate_))
        if (!d->textFieldShouldEndEditing(keep)) return false;
    if (!Control::resignFirstResponder()) return false;
    editing_ = false;
    if (auto d = rt::responds<TextFieldDelegateDidEndEditing>(delegate_)) d->textFieldDidEndEditing(keep);
    sendEvents(ControlEventEditingDidEnd, nullptr);
    dispatch::NotificationCenter::defaultCenter()->postNotification(kTextFieldTextDidEndEditingNotification, keep);
    // Has no effect during a Handover, which is how the keyboard stays up when focus moves
    // straight to another input.
    Keyboard::hide();
    setNeedsLayout();
    return true;
}

void TextField::reloadInputViews() {
    // A field without focus must not replace the views of whichever input is using the keyboard.
    if (isFirstResponder()) Keyboard::show(inputView(), inputAccessoryView());
}

void TextField::touchesEndedWithEvent(const TouchSet& touches, const EventRef& event) {
    auto keep = self<TextField>();
    Control::touchesEndedWithEvent(touches, event);
    // Focus is taken on release, and only if the first touch ends inside the bounds, so dragging
    // off the field cancels it.
    if (!touches.empty() && bounds().contains(touches.front()->locationInView(keep))) becomeFirstResponder();
}

// ----- Edit menu -----

bool TextField::canPerformActionWithSender(const String& action, const ObjectRef&) const {
    // Copy and cut need a selection and are refused for secure text. The select actions are
    // offered only while nothing is selected, and an unknown action is refused.
    bool hasSelection = selection_.length > 0;
    if (action == "copy:" || action == "cut:") return hasSelection && !secure_;
    if (action == "paste:") return editing_;
    if (action == "select:" || action == "selectAll:") return hasText() && !hasSelection;
    return false;
}

std::vector<String> TextField::showEditMenu() {
    lastEditMenu_.clear();
    // The order of this list is the order handed to the menu. While editing a field with text and
    // no selection, the result is paste:, select:, selectAll:.
    for (const char* a : {"cut:", "copy:", "paste:", "select:", "selectAll:"})
        if (canPerformActionWithSender(a, nullptr)) lastEditMenu_.push_back(a);
    MenuController::sharedMenuController()->showActionsForResponder(lastEditMenu_, self<TextField>());
    return lastEditMenu_;
}

// ----- Views and layout -----

bool TextField::viewModeShows(TextFieldViewMode m) const {
    // The answer depends on editing_, which is why starting and ending editing both request a new
    // layout.
    switch (m) {
    case TextFieldViewMode::Always:
        return true;
    case TextFieldViewMode::WhileEditing:
        return editing_;
    case TextFieldViewMode::UnlessEditing:
        return !editing_;
    default:
        return false;
    }
}

bool TextField::isClearButtonVisible() const { return hasText() && viewModeShows(clearButtonMode_); }
bool TextField::isLeftViewVisible() const { return leftView_ && viewModeShows(leftViewMode_); }
bool TextField::isRightViewVisible() const { return rightView_ && viewModeShows(rightViewMode_); }

// Only detaches the old view. The new one is attached by layoutSubviews(), and only when its mode
// lets it show.
void TextField::setLeftView(const ViewRef& v) {
    if (leftView_) leftView_->removeFromSuperview();
    leftView_ = v;
    setNeedsLayout();
}

void TextField::setRightView(const ViewRef& v) {
    if (rightView_) rightView_->removeFromSuperview();
    rightView_ = v;
    setNeedsLayout();
}

Rect TextField::leftViewRectForBounds(const Rect& b) const {
    if (!leftView_) return Rect();
    Size s = leftView_->frame().size;
    return Rect(b.minX(), b.midY() - s.height / 2, s.width, s.height);
}

Rect TextField::rightViewRectForBounds(const Rect& b) const {
    if (!rightView_) return Rect();
    Size s = rightView_->frame().size;
    return Rect(b.maxX() - s.width, b.midY() - s.height / 2, s.width, s.height);
}

// A 19-point square, 5 points left of the right view or of the edge. In bounds of 200 by 30
// without a right view it sits at x = 176, y = 5.5.
Rect TextField::clearButtonRectForBounds(const Rect& b) const {
    double right = isRightViewVisible() ? rightViewRectForBounds(b).minX() : b.maxX();
    return Rect(right - 5 - 19, b.midY() - 9.5, 19, 19);
}

// Starts from the border's inset and then gives way to each visible side element. For a rounded
// field 200 wide at x = 0 with only the clear button showing, left is 7 and right is min(193, 176)
// = 176, so the width is 169.
Rect TextField::textRectForBounds(const Rect& b) const {
    double inset = borderStyle_ == TextBorderStyle::RoundedRect ? 7 : borderStyle_ == TextBorderStyle::None ? 0 : 2;
    double left = b.minX() + inset, right = b.maxX() - inset;
    if (isLeftViewVisible()) left = std::max(left, leftViewRectForBounds(b).maxX());
    if (isRightViewVisible()) right = std::min(right, rightViewRectForBounds(b).minX());
    if (isClearButtonVisible()) right = std::min(right, clearButtonRectForBounds(b).minX());
    // Side views wider than the field would make the width negative, so it stops at 0.
    return Rect(left, b.minY(), std::max(0.0, right - left), b.size.height);
}

void TextField::layoutSubviews() {
    Rect b = bounds();
    if (leftView_) {
        if (isLeftViewVisible()) {
            // Added only when not yet a child of this field, so repeated layout passes don't
            // insert it again.
            if (leftView_->superview().get() != this) addSubview(leftView_);
            leftView_->setFrame(leftViewRectForBounds(b));
        } else {
            leftView_->removeFromSuperview();
        }
    }
    if (rightView_) {
        if (isRightViewVisible()) {
            if (rightView_->superview().get() != this) addSubview(rightView_);
            rightView_->setFrame(rightViewRectForBounds(b));
        } else {
            rightView_->removeFromSuperview();
        }
    }
}

void TextField::drawTextInRect(const Rect& rect) {
    if (text_.isEmpty()) return;
    String shown = text_;
    if (secure_) {
        std::string dots;
        // One bullet per code point, not per stored unit, so a character made of a surrogate pair
        // shows a single dot.
        for (Index i = 0; i < text_.codePoints().size(); ++i) dots += "\u2022";
        shown = String(dots);
    }
    double h = font_->lineHeight();
    // The box is one line high and centred: in a rect 30 high with a line height of 20 it starts 5
    // below the top.
    Rect box(rect.origin.x, rect.midY() - h / 2, rect.size.width, h);
    drawInRectWithFontLineBreakModeAlignment(shown, box, font_, LineBreakMode::TruncatingTail, alignment_);
}

void TextField::drawPlaceholderInRect(const Rect& rect) {
    if (!attributedPlaceholder_) return;
    double h = font_->lineHeight();
    drawAttributedStringInRect(attributedPlaceholder_, Rect(rect.origin.x, rect.midY() - h / 2, rect.size.width, h));
}

void TextField::drawRect(const Rect&) {
    Rect b = bounds();
    // A disabled field without a disabled background falls back to the normal one.
    if (auto bg = enabled_ ? background_ : (disabledBackground_ ? disabledBackground_ : background_)) bg->drawInRect(b);
    if (text_.isEmpty()) drawPlaceholderInRect(placeholderRectForBounds(b));
    else drawTextInRect(editing_ ? editingRectForBounds(b) : textRectForBounds(b));
}

Size TextField::sizeThatFits(Size) const {
    // The proposed size is ignored, and insets and side views aren't included. Rounding up below
    // keeps a fraction of a point from cutting off the text.
    double w = font_->widthOfString(text_.isEmpty() ? placeholder_ : text_);
    return Size(ceilPoints(w), ceilPoints(font_->lineHeight()));
}

String TextField::description() const {
    String base = Control::description();
    // Drops the last character of the base description so the text can be put in before a new
    // closing bracket. Secure text is replaced by a fixed marker to keep it out of logs.
    String s = base.substringToIndex(base.length() - 1);
    s += secure_ ? String("; text = <secure>>") : px::format("; text = '%@'>", text_);
    return s;
}

}  // namespace px::ui
