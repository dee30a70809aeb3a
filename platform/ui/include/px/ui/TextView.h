/*
 * Declares an editable, multi-line text control together with its delegate callbacks and
 * notification names. The text, the selection and the looks are members of the view. Changes from
 * code go through the text setter or the insert and delete calls, while typed changes enter
 * through the keyboard calls, which put a question to the delegate before anything changes. Looks
 * setters store their value and mark the view, so drawing waits for the next display pass. The
 * text-input overrides expose the same stored text and selection as position and range objects.
 */
#pragma once
#include <memory>
#include <vector>

#include <px/ui/AttributedString.h>
#include <px/ui/Font.h>
#include <px/ui/ParagraphStyle.h>
#include <px/ui/TextInput.h>
#include <px/ui/View.h>

namespace px::ui {

// Declared early because the delegate interfaces below take a TextViewRef before the class itself
// is defined.
class TextView;
using TextViewRef = std::shared_ptr<TextView>;

// Carries no callback, and the callback interfaces below do not derive from it, so implementing
// one of them does not make an object a TextViewDelegate.
class TextViewDelegate {
public:
    virtual ~TextViewDelegate() = default;
};
// Each callback sits in an interface of its own with one pure virtual method, so a delegate class
// inherits just those it wants to answer. setDelegate takes a plain Object, so the compiler does
// not check that a delegate implements any of them.
class TextViewDelegateShouldBeginEditing {
public:
    virtual ~TextViewDelegateShouldBeginEditing() = default;
    virtual bool textViewShouldBeginEditing(const TextViewRef& tv) = 0;
};
class TextViewDelegateDidBeginEditing {
public:
    virtual ~TextViewDelegateDidBeginEditing() = default;
    virtual void textViewDidBeginEditing(const TextViewRef& tv) = 0;
};
class TextViewDelegateShouldEndEditing {
public:
    virtual ~TextViewDelegateShouldEndEditing() = default;
    virtual bool textViewShouldEndEditing(const TextViewRef& tv) = 0;
};
class TextViewDelegateDidEndEditing {
public:
    virtual ~TextViewDelegateDidEndEditing() = default;
    virtual void textViewDidEndEditing(const TextViewRef& tv) = 0;
};
class TextViewDelegateShouldChangeText {
public:
    virtual ~TextViewDelegateShouldChangeText() = default;
    // The question comes before the edit, so range refers to the text as it still stands, and
    // tv.text() does not yet contain the replacement.
    virtual bool textViewShouldChangeTextInRangeReplacementText(const TextViewRef& tv, Range range,
                                                                const String& text) = 0;
};
class TextViewDelegateDidChange {
public:
    virtual ~TextViewDelegateDidChange() = default;
    virtual void textViewDidChange(const TextViewRef& tv) = 0;
};
class TextViewDelegateDidChangeSelection {
public:
    virtual ~TextViewDelegateDidChangeSelection() = default;
    virtual void textViewDidChangeSelection(const TextViewRef& tv) = 0;
};

// Notification names are matched as strings, so these values must stay exactly as they are for
// observers that register with the literal name.
inline constexpr const char* kTextViewTextDidBeginEditingNotification = "UITextViewTextDidBeginEditingNotification";
inline constexpr const char* kTextViewTextDidChangeNotification = "UITextViewTextDidChangeNotification";
inline constexpr const char* kTextViewTextDidEndEditingNotification = "UITextViewTextDidEndEditingNotification";

// A multi-line text view (editable by default). Its text is "" at first and
// never nil (setting nil gives ""). Orders, as for text fields:
// - setText: text observers only.
// - insertText / deleteBackward: no delegate question; text observers, then
//   textViewDidChange, then the text-did-change notification.
// - The keyboard (keyboardInsertText, keyboardDeleteBackward, keyboardReturn
//   typing "\n"): asks shouldChangeTextInRange:replacementText: first.
// - Begin and end editing: should-begin/-end, didBegin/didEnd, the
//   notification, then the keyboard notification.
class TextView : public View, public TextInput {
public:
    static TextViewRef create();
    static TextViewRef createWithFrame(const Rect& frame);
    void initWithFrame(const Rect& frame) override;

    // Returns a reference to the stored string, not a snapshot: a caller that needs the old text
    // across an edit must copy it first.
    const String& text() const { return text_; }
    virtual void setText(const String& text);
    AttributedStringRef attributedText() const;
    // Keeps just the characters; the attributes of t are dropped. Going through the virtual
    // setText means a subclass override sees this change too, and a null t arrives there as
    // String().
    void setAttributedText(const AttributedStringRef& t) { setText(t ? t->string() : String()); }
    FontRef font() const { return font_; }  // Helvetica 12
    void setFont(const FontRef& f) {
        font_ = f ? f : Font::defaultTextFont();
        // Without this mark the next display pass would skip the view, and lastDrawing() would go
        // on showing the old font. The other looks setters mark the view for the same reason.
        setNeedsDisplay();
    }
    ColorRef textColor() const { return textColor_; }
    void setTextColor(const ColorRef& c) {
        textColor_ = c;
        setNeedsDisplay();
    }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment a) {
        alignment_ = a;
        setNeedsDisplay();
    }
    bool isEditable() const { return editable_; }
    void setEditable(bool e);
    bool isSelectable() const { return selectable_; }
    // Stores the flag and nothing else: the current selection stays, and a view that is already
    // first responder is not asked to resign.
    void setSelectable(bool s) { selectable_ = s; }
    EdgeInsets textContainerInset() const { return inset_; }  // 8, 0, 8, 0
    void setTextContainerInset(const EdgeInsets& e) {
        inset_ = e;
        setNeedsDisplay();
    }
    // The delegate is held weakly, so it must be owned elsewhere; this returns null once it is
    // gone, and callers have to check.
    std::shared_ptr<Object> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<Object>& d) { delegate_ = d; }
    bool isEditing() const { return editing_; }

    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType t) { keyboardType_ = t; }
    ReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType t) { returnKeyType_ = t; }
    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool s) { secure_ = s; }
    ViewRef inputView() const override { return inputView_; }
    void setInputView(const ViewRef& v) { inputView_ = v; }
    ViewRef inputAccessoryView() const override { return inputAccessoryView_; }
    void setInputAccessoryView(const ViewRef& v) { inputAccessoryView_ = v; }

    int observeText(TextObserver fn);
    void removeTextObserver(int token);

    Range selectedRange() const { return selection_; }
    void setSelectedRange(Range r);
    // Converts from start and length to start and end: a selection at 2 with length 3 becomes
    // positions 2 and 5.
    TextRangeRef selectedTextRange() const override { return TextRange::create(selection_.location, selection_.max()); }
    void setSelectedTextRange(const TextRangeRef& r) override {
        // A null range leaves the selection as it was instead of clearing it.
        if (r) setSelectedRange(r->range());
    }
    TextPositionRef beginningOfDocument() const override { return TextPosition::create(0); }
    // The end lies after the last character: for "abc" the document runs from 0 to 3, and for
    // empty text both ends are 0.
    TextPositionRef endOfDocument() const override { return TextPosition::create(text_.length()); }
    TextPositionRef positionFromPositionOffset(const TextPositionRef& p, long offset) const override;
    long offsetFromPositionToPosition(const TextPositionRef& from, const TextPositionRef& to) const override;
    TextRangeRef textRangeFromPositionToPosition(const TextPositionRef& from, const TextPositionRef& to) const override;
    String textInRange(const TextRangeRef& r) const override;
    void replaceRangeWithText(const TextRangeRef& r, const String& text) override;
    bool hasText() const override { return text_.length() > 0; }
    void insertText(const String& text) override;
    void deleteBackward() override;
    void keyboardInsertText(const String& text);
    void keyboardDeleteBackward();
    void keyboardReturn() { keyboardInsertText("\n"); }
    // Accepts the call and does nothing, so no caller may count on the text moving.
    void scrollRangeToVisible(Range) {}

    // Either flag is enough: a read-only view that is selectable can still become first responder,
    // and only turning both off rules it out.
    bool canBecomeFirstResponder() const override { return editable_ || selectable_; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    void touchesEndedWithEvent(const TouchSet& touches, const EventRef& event) override;
    bool canPerformActionWithSender(const String& action, const ObjectRef& sender) const override;
    Size sizeThatFits(Size size) const override;
    void drawRect(const Rect& rect) override;
    String className() const override { return "UITextView"; }

protected:
    TextView() = default;
    // The constructor is protected, so code outside the class hierarchy makes views through create
    // or createWithFrame; UiAccess is the exception.
    friend struct UiAccess;
    void setTextNotifying(const String& text);
    void edit(Range r, const String& replacement);
    Range deletionRange() const;
    bool askShouldChange(Range r, const String& s);
    String text_ = String::empty();
    FontRef font_;
    ColorRef textColor_;
    TextAlignment alignment_ = TextAlignment::Left;
    bool editable_ = true, selectable_ = true, editing_ = false, secure_ = false;
    EdgeInsets inset_{8, 0, 8, 0};
    std::weak_ptr<Object> delegate_;
    KeyboardType keyboardType_ = KeyboardType::Default;
    ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
    ViewRef inputView_, inputAccessoryView_;
    // Start and length. A length of 0 is a caret, here before the first character.
    Range selection_{0, 0};
    // Pairs each callback with its integer token, since std::function objects cannot be compared
    // to find the one to remove.
    std::vector<std::pair<int, TextObserver>> observers_;
    int nextObserver_ = 1;
};

using UITextView = TextView;

}  // namespace px::ui
