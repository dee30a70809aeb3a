#pragma once
#include <map>
#include <memory>
#include <vector>

#include <px/ui/AttributedString.h>
#include <px/ui/Control.h>
#include <px/ui/Font.h>
#include <px/ui/Image.h>
#include <px/ui/ParagraphStyle.h>
#include <px/ui/TextInput.h>

namespace px::ui {

class TextField;
using TextFieldRef = std::shared_ptr<TextField>;

// The delegate's optional questions and news, one capability each.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
};
class TextFieldDelegateShouldBeginEditing {
public:
    virtual ~TextFieldDelegateShouldBeginEditing() = default;
    virtual bool textFieldShouldBeginEditing(const TextFieldRef& tf) = 0;
};
class TextFieldDelegateDidBeginEditing {
public:
    virtual ~TextFieldDelegateDidBeginEditing() = default;
    virtual void textFieldDidBeginEditing(const TextFieldRef& tf) = 0;
};
class TextFieldDelegateShouldEndEditing {
public:
    virtual ~TextFieldDelegateShouldEndEditing() = default;
    virtual bool textFieldShouldEndEditing(const TextFieldRef& tf) = 0;
};
class TextFieldDelegateDidEndEditing {
public:
    virtual ~TextFieldDelegateDidEndEditing() = default;
    virtual void textFieldDidEndEditing(const TextFieldRef& tf) = 0;
};
class TextFieldDelegateShouldChangeCharacters {
public:
    virtual ~TextFieldDelegateShouldChangeCharacters() = default;
    virtual bool textFieldShouldChangeCharactersInRangeReplacementString(const TextFieldRef& tf, Range range,
                                                                         const String& string) = 0;
};
class TextFieldDelegateShouldClear {
public:
    virtual ~TextFieldDelegateShouldClear() = default;
    virtual bool textFieldShouldClear(const TextFieldRef& tf) = 0;
};
class TextFieldDelegateShouldReturn {
public:
    virtual ~TextFieldDelegateShouldReturn() = default;
    virtual bool textFieldShouldReturn(const TextFieldRef& tf) = 0;
};

enum class TextBorderStyle { None = 0, Line = 1, Bezel = 2, RoundedRect = 3 };
enum class TextFieldViewMode { Never = 0, WhileEditing = 1, UnlessEditing = 2, Always = 3 };

inline constexpr const char* kTextFieldTextDidBeginEditingNotification = "UITextFieldTextDidBeginEditingNotification";
inline constexpr const char* kTextFieldTextDidChangeNotification = "UITextFieldTextDidChangeNotification";
inline constexpr const char* kTextFieldTextDidEndEditingNotification = "UITextFieldTextDidEndEditingNotification";

// A one-line text field. Fixed orders (see docs/platform/ui.md):
// - setText: text observers only (no delegate, no events, no notification).
// - insertText / deleteBackward / replaceRangeWithText (the text-input
//   protocol): no delegate question; text observers, then editing-changed,
//   then the text-did-change notification.
// - The keyboard (keyboardInsertText, keyboardDeleteBackward; what the UI
//   driver types): asks shouldChangeCharactersInRange:replacementString:
//   (UTF-16 range of the selection, or of the character before the caret
//   when deleting; (0, 0) with "" on an empty field) and on YES edits as
//   insertText does.
// - Begin editing (becomeFirstResponder): canBecomeFirstResponder (enabled,
//   in a window), shouldBeginEditing, the previous first responder resigns,
//   clearsOnBeginEditing (asks shouldClear), didBeginEditing,
//   editing-did-begin, the did-begin notification, then keyboard will-show.
// - End editing (resignFirstResponder): shouldEndEditing, didEndEditing,
//   editing-did-end, the did-end notification, then keyboard will-hide.
class TextField : public Control, public TextInput {
public:
    static TextFieldRef create();
    static TextFieldRef createWithFrame(const Rect& frame);
    void initWithFrame(const Rect& frame) override;

    const String& text() const { return text_; }
    virtual void setText(const String& text);
    AttributedStringRef attributedText() const;
    void setAttributedText(const AttributedStringRef& t);
    const String& placeholder() const { return placeholder_; }
    void setPlaceholder(const String& p);
    AttributedStringRef attributedPlaceholder() const { return attributedPlaceholder_; }
    void setAttributedPlaceholder(const AttributedStringRef& p);
    FontRef font() const { return font_; }  // system 17
    void setFont(const FontRef& f) {
        font_ = f ? f : Font::systemFontOfSize(17);
        setNeedsDisplay();
    }
    ColorRef textColor() const { return textColor_; }  // black
    void setTextColor(const ColorRef& c) {
        textColor_ = c;
        setNeedsDisplay();
    }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment a) {
        alignment_ = a;
        setNeedsDisplay();
    }
    TextBorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(TextBorderStyle s) {
        borderStyle_ = s;
        setNeedsDisplay();
    }
    ImageRef background() const { return background_; }
    void setBackground(const ImageRef& i) { background_ = i; }
    ImageRef disabledBackground() const { return disabledBackground_; }
    void setDisabledBackground(const ImageRef& i) { disabledBackground_ = i; }
    bool clearsOnBeginEditing() const { return clearsOnBeginEditing_; }
    void setClearsOnBeginEditing(bool c) { clearsOnBeginEditing_ = c; }
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
    void setAdjustsFontSizeToFitWidth(bool a) { adjustsFontSize_ = a; }
    double minimumFontSize() const { return minimumFontSize_; }
    void setMinimumFontSize(double s) { minimumFontSize_ = s; }
    TextFieldViewMode clearButtonMode() const { return clearButtonMode_; }
    void setClearButtonMode(TextFieldViewMode m) { clearButtonMode_ = m; }
    // Whether the clear button shows now (by the mode, editing and a non-empty text).
    bool isClearButtonVisible() const;
    ViewRef leftView() const { return leftView_; }
    void setLeftView(const ViewRef& v);
    TextFieldViewMode leftViewMode() const { return leftViewMode_; }
    void setLeftViewMode(TextFieldViewMode m) {
        leftViewMode_ = m;
        setNeedsLayout();
    }
    ViewRef rightView() const { return rightView_; }
    void setRightView(const ViewRef& v);
    TextFieldViewMode rightViewMode() const { return rightViewMode_; }
    void setRightViewMode(TextFieldViewMode m) {
        rightViewMode_ = m;
        setNeedsLayout();
    }
    bool isLeftViewVisible() const;
    bool isRightViewVisible() const;

    std::shared_ptr<Object> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<Object>& d) { delegate_ = d; }
    bool isEditing() const { return editing_; }

    // Text input traits.
    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType t) { keyboardType_ = t; }
    ReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType t) { returnKeyType_ = t; }
    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool s) { secure_ = s; }
    TextAutocorrectionType autocorrectionType() const { return autocorrection_; }
    void setAutocorrectionType(TextAutocorrectionType t) { autocorrection_ = t; }
    TextAutocapitalizationType autocapitalizationType() const { return autocapitalization_; }
    void setAutocapitalizationType(TextAutocapitalizationType t) { autocapitalization_ = t; }
    TextSpellCheckingType spellCheckingType() const { return spellChecking_; }
    void setSpellCheckingType(TextSpellCheckingType t) { spellChecking_ = t; }
    KeyboardAppearance keyboardAppearance() const { return keyboardAppearance_; }
    void setKeyboardAppearance(KeyboardAppearance a) { keyboardAppearance_ = a; }
    bool enablesReturnKeyAutomatically() const { return enablesReturnKey_; }
    void setEnablesReturnKeyAutomatically(bool e) { enablesReturnKey_ = e; }
    ViewRef inputView() const override { return inputView_; }
    void setInputView(const ViewRef& v) { inputView_ = v; }
    ViewRef inputAccessoryView() const override { return inputAccessoryView_; }
    void setInputAccessoryView(const ViewRef& v) { inputAccessoryView_ = v; }
    void reloadInputViews() override;

    // Text observation (the key-value observation of `text`).
    int observeText(TextObserver fn);
    void removeTextObserver(int token);

    // The text-input protocol.
    Range selectedRange() const { return selection_; }
    void setSelectedRange(Range r);
    TextRangeRef selectedTextRange() const override;
    void setSelectedTextRange(const TextRangeRef& r) override;
    TextPositionRef beginningOfDocument() const override { return TextPosition::create(0); }
    TextPositionRef endOfDocument() const override { return TextPosition::create(text_.length()); }
    // Nil when the result falls outside the text.
    TextPositionRef positionFromPositionOffset(const TextPositionRef& p, long offset) const override;
    long offsetFromPositionToPosition(const TextPositionRef& from, const TextPositionRef& to) const override;
    TextRangeRef textRangeFromPositionToPosition(const TextPositionRef& from, const TextPositionRef& to) const override;
    ComparisonResult comparePositionToPosition(const TextPositionRef& a, const TextPositionRef& b) const;
    String textInRange(const TextRangeRef& r) const override;
    void replaceRangeWithText(const TextRangeRef& r, const String& text) override;
    bool hasText() const override { return text_.length() > 0; }
    void insertText(const String& text) override;
    void deleteBackward() override;

    // The keyboard and the clear button (what a user does).
    void keyboardInsertText(const String& text);
    void keyboardDeleteBackward();
    // Return: asks shouldReturn; on YES sends editing-did-end-on-exit, and a
    // field with actions for that event then resigns.
    void keyboardReturn();
    // The clear button: asks shouldClear; on YES empties the text (observers,
    // editing-changed, text-did-change).
    void tapClearButton();

    // The edit menu: the actions canPerformActionWithSender allows among
    // "cut:", "copy:", "paste:", "select:", "selectAll:" (recorded as the
    // menu shown; empty: no menu). The default allows copy and cut of a
    // selection (not for secure entry), paste while editing, select and
    // select-all of a non-empty text.
    std::vector<String> showEditMenu();
    const std::vector<String>& lastEditMenu() const { return lastEditMenu_; }
    bool canPerformActionWithSender(const String& action, const ObjectRef& sender) const override;

    bool canBecomeFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    // A tap begins editing.
    void touchesEndedWithEvent(const TouchSet& touches, const EventRef& event) override;

    virtual Rect textRectForBounds(const Rect& bounds) const;
    virtual Rect placeholderRectForBounds(const Rect& bounds) const { return textRectForBounds(bounds); }
    virtual Rect editingRectForBounds(const Rect& bounds) const { return textRectForBounds(bounds); }
    virtual Rect clearButtonRectForBounds(const Rect& bounds) const;
    virtual Rect leftViewRectForBounds(const Rect& bounds) const;
    virtual Rect rightViewRectForBounds(const Rect& bounds) const;
    virtual void drawTextInRect(const Rect& rect);
    virtual void drawPlaceholderInRect(const Rect& rect);
    void drawRect(const Rect& rect) override;
    void layoutSubviews() override;
    Size sizeThatFits(Size size) const override;
    String className() const override { return "UITextField"; }
    String description() const override;

protected:
    TextField() = default;
    friend struct UiAccess;
    // Replaces a range and runs observers, editing-changed and the notification.
    void edit(Range r, const String& replacement);
    void setTextNotifying(const String& text);
    bool askShouldChange(Range r, const String& s);
    Range deletionRange() const;
    bool viewModeShows(TextFieldViewMode m) const;

    String text_;
    String placeholder_;
    AttributedStringRef attributedPlaceholder_;
    FontRef font_;
    ColorRef textColor_;
    TextAlignment alignment_ = TextAlignment::Left;
    TextBorderStyle borderStyle_ = TextBorderStyle::None;
    ImageRef background_, disabledBackground_;
    bool clearsOnBeginEditing_ = false, adjustsFontSize_ = false;
    double minimumFontSize_ = 0;
    TextFieldViewMode clearButtonMode_ = TextFieldViewMode::Never;
    ViewRef leftView_, rightView_;
    TextFieldViewMode leftViewMode_ = TextFieldViewMode::Never, rightViewMode_ = TextFieldViewMode::Never;
    std::weak_ptr<Object> delegate_;
    bool editing_ = false;
    KeyboardType keyboardType_ = KeyboardType::Default;
    ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
    bool secure_ = false, enablesReturnKey_ = false;
    TextAutocorrectionType autocorrection_ = TextAutocorrectionType::Default;
    TextAutocapitalizationType autocapitalization_ = TextAutocapitalizationType::Sentences;
    TextSpellCheckingType spellChecking_ = TextSpellCheckingType::Default;
    KeyboardAppearance keyboardAppearance_ = KeyboardAppearance::Default;
    ViewRef inputView_, inputAccessoryView_;
    Range selection_{0, 0};
    std::vector<std::pair<int, TextObserver>> observers_;
    int nextObserver_ = 1;
    std::vector<String> lastEditMenu_;
};

using UITextField = TextField;

}  // namespace px::ui
