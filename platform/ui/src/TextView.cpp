/*
 * Holds editable text with a selection and runs the editing session around it. Text changes go
 * through setTextNotifying, which stores the string, moves the caret and calls the observers; edit
 * builds on it to replace a range and then tells the delegate and the notification center. The
 * keyboard entry points check editable_ and ask the delegate first, while insertText,
 * deleteBackward and replaceRangeWithText skip both checks. Becoming and resigning first responder
 * open and close the session, which editing_ records.
 */
#include <px/ui/TextView.h>

#include <algorithm>

#include <px/dispatch/NotificationCenter.h>
#include <px/rt/Responds.h>
#include <px/ui/StringDrawing.h>
#include <px/ui/TextLayout.h>
#include <px/ui/Window.h>

namespace px::ui {

TextViewRef TextView::create() { return createWithFrame(Rect()); }

TextViewRef TextView::createWithFrame(const Rect& frame) {
    auto t = make<TextView>();
    t->initWithFrame(frame);
    return t;
}

void TextView::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    font_ = Font::defaultTextFont();
    textColor_ = Color::blackColor();
    setBackgroundColor(Color::whiteColor());
}

// A nil string is stored as an empty one, and the caret lands after the last character: "abc"
// gives location 3, length 0. The observer list is copied because a callback may add or remove
// observers; one removed during the round is therefore still called in it. The keep reference
// holds the view alive until the loop ends.
void TextView::setTextNotifying(const String& text) {
    String old = text_;
    text_ = text.isNil() ? String::empty() : text;
    selection_ = Range(text_.length(), 0);
    setNeedsDisplay();
    auto keep = self<TextView>();
    for (auto o : std::vector<std::pair<int, TextObserver>>(observers_))
        if (o.second) o.second(old, text_);
}

void TextView::setText(const String& text) { setTextNotifying(text); }

AttributedStringRef TextView::attributedText() const {
    return AttributedString::create(
        text_, {{kFontAttributeName, Value(font_)}, {kForegroundColorAttributeName, Value(textColor_)}});
}

void TextView::setEditable(bool e) {
    editable_ = e;
    // A view that is still selectable stays first responder when editing is switched off, so its
    // selection remains usable.
    if (!e && isFirstResponder() && !selectable_) resignFirstResponder();
}

int TextView::observeText(TextObserver fn) {
    int id = nextObserver_++;
    observers_.emplace_back(id, std::move(fn));
    return id;
}

void TextView::removeTextObserver(int token) {
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                    [&](const std::pair<int, TextObserver>& p) { return p.first == token; }),
                     observers_.end());
}

// Clamps instead of rejecting: with five characters, (3, 10) becomes (3, 2) and (9, 1) becomes (5,
// 0). The delegate is told even if the range is unchanged. Code here that assigns selection_
// directly, such as edit, does not trigger this callback.
void TextView::setSelectedRange(Range r) {
    Index len = text_.length();
    r.location = std::min(r.location, len);
    r.length = std::min(r.length, len - r.location);
    selection_ = r;
    if (auto d = rt::responds<TextViewDelegateDidChangeSelection>(delegate_))
        d->textViewDidChangeSelection(self<TextView>());
}

TextPositionRef TextView::positionFromPositionOffset(const TextPositionRef& p, long offset) const {
    if (!p) return nullptr;
    // Signed arithmetic lets a move before the start show up as a negative number. The position
    // just past the last character is valid, so only values above the length are refused.
    long o = long(p->offset()) + offset;
    if (o < 0 || o > long(text_.length())) return nullptr;
    return TextPosition::create(Index(o));
}

long TextView::offsetFromPositionToPosition(const TextPositionRef& from, const TextPositionRef& to) const {
    return from && to ? long(to->offset()) - long(from->offset()) : 0;
}

TextRangeRef TextView::textRangeFromPositionToPosition(const TextPositionRef& from, const TextPositionRef& to) const {
    return from && to ? TextRange::create(from->offset(), to->offset()) : nullptr;
}

// Replacing (1, 3) of "hello" with "ey" gives "heyo" and a caret at 3. Listeners run in a fixed
// order: text observers, then the delegate, then the notification. The range is clamped first
// because callers may hold one taken from longer text.
void TextView::edit(Range r, const String& replacement) {
    auto keep = self<TextView>();
    Index len = text_.length();
    r.location = std::min(r.location, len);
    r.length = std::min(r.length, len - r.location);
    setTextNotifying(text_.stringByReplacingCharactersInRange(r, replacement.isNil() ? String::empty() : replacement));
    // Must follow setTextNotifying, which has just put the caret at the end of the whole text.
    selection_ = Range(r.location + replacement.length(), 0);
    if (auto d = rt::responds<TextViewDelegateDidChange>(delegate_)) d->textViewDidChange(keep);
    dispatch::NotificationCenter::defaultCenter()->postNotification(kTextViewTextDidChangeNotification, keep);
}

Range TextView::deletionRange() const {
    if (selection_.length > 0) return selection_;
    if (selection_.location == 0) return Range(0, 0);
    // Steps back over a whole composed character, so a surrogate pair or a letter with combining
    // marks is deleted in one go and not split.
    return text_.rangeOfComposedCharacterSequenceAtIndex(selection_.location - 1);
}

void TextView::insertText(const String& text) { edit(selection_, text); }

void TextView::deleteBackward() {
    Range r = deletionRange();
    if (r.length > 0) edit(r, String::empty());
}

bool TextView::askShouldChange(Range r, const String& s) {
    if (auto d = rt::responds<TextViewDelegateShouldChangeText>(delegate_))
        return d->textViewShouldChangeTextInRangeReplacementText(self<TextView>(), r, s);
    return true;
}

void TextView::keyboardInsertText(const String& text) {
    if (!editable_ || !askShouldChange(selection_, text)) return;
    insertText(text);
}

void TextView::keyboardDeleteBackward() {
    if (!editable_) return;
    Range r = deletionRange();
    // The delegate is asked even with the caret at the start, where the range is (0, 0) and no
    // edit follows.
    if (!askShouldChange(r, String::empty())) return;
    if (r.length > 0) edit(r, String::empty());
}

bool TextView::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder() || !window()) return false;
    auto keep = self<TextView>();
    // A view that is not editable can still take the slot, for selection, but it skips the
    // delegate question, the editing session and the keyboard.
    if (editable_)
        if (auto d = rt::responds<TextViewDelegateShouldBeginEditing>(delegate_))
            if (!d->textViewShouldBeginEditing(keep)) return false;
    {
        // The inner block ends the handover as soon as the slot is taken, before the delegate or
        // any notification observer runs.
        Keyboard::Handover h;
        if (!takeFirstResponderSlot()) return false;
    }
    if (!editable_) return true;
    editing_ = true;
    if (auto d = rt::responds<TextViewDelegateDidBeginEditing>(delegate_)) d->textViewDidBeginEditing(keep);
    dispatch::NotificationCenter::defaultCenter()->postNotification(kTextViewTextDidBeginEditingNotification, keep);
    // The delegate or an observer may have resigned the view in the calls above, so the keyboard
    // is shown only if it still holds the slot.
    if (isFirstResponder()) Keyboard::show(inputView(), inputAccessoryView());
    return true;
}

bool TextView::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    auto keep = self<TextView>();
    if (editing_)
        if (auto d = rt::responds<TextViewDelegateShouldEndEditing>(delegate_))
            if (!d->textViewShouldEndEditing(keep)) return false;
    if (!View::resignFirstResponder()) return false;
    if (!editing_) return true;
    // Cleared before the callbacks, so code they run already sees the session as ended.
    editing_ = false;
    if (auto d = rt::responds<TextViewDelegateDidEndEditing>(delegate_)) d->textViewDidEndEditing(keep);
    dispatch::NotificationCenter::defaultCenter()->postNotification(kTextViewTextDidEndEditingNotification, keep);
    Keyboard::hide();
    return true;
}

void TextView::touchesEndedWithEvent(const TouchSet& touches, const EventRef&) {
    if (!touches.empty() && bounds().contains(touches.front()->locationInView(self<View>()))) becomeFirstResponder();
}

bool TextView::canPerformActionWithSender(const String& action, const ObjectRef&) const {
    bool sel = selection_.length > 0;
    if (action == "copy:") return sel && !secure_;
    if (action == "cut:") return sel && editable_ && !secure_;
    // Paste depends on an open editing session, whereas cut needs just an editable view with a
    // selection that is not secure.
    if (action == "paste:") return editing_;
    if (action == "select:" || action == "selectAll:") return hasText() && !sel;
    return false;
}

Size TextView::sizeThatFits(Size size) const {
    auto at = attributedText();
    TextLayoutOptions o;
    // The 10 is the 5 points that drawRect leaves on each side, so both must change together. With
    // width 100 and side insets of 8, text is laid out in 74. A width of zero or less passes 0,
    // and the result is then built from the width the text used.
    o.width = size.width > 0 ? size.width - inset_.left - inset_.right - 10 : 0;
    auto r = layoutText(*at, Range(0, at->length()), o);
    // Empty text still measures one line high.
    double h = at->length() ? r.usedSize.height : font_->lineHeight();
    return Size(size.width > 0 ? size.width : ceilPoints(r.usedSize.width) + 10 + inset_.left + inset_.right,
                ceilPoints(h + inset_.top + inset_.bottom));
}

void TextView::drawRect(const Rect&) {
    if (text_.isEmpty()) return;
    Rect b = inset_.insetRect(bounds()).insetBy(5, 0);
    drawAttributedStringInRect(attributedText(), b);
}

}  // namespace px::ui

namespace px::ui {

String TextView::textInRange(const TextRangeRef& r) const {
    if (!r || r->range().max() > text_.length()) return String();
    return text_.substringWithRange(r->range());
}

void TextView::replaceRangeWithText(const TextRangeRef& r, const String& text) {
    if (r) edit(r->range(), text);
}

}  // namespace px::ui
