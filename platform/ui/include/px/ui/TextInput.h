#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <px/base/Object.h>
#include <px/base/Range.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/ui/Geometry.h>
#include <px/ui/Make.h>

namespace px::ui {

class Window;

class View;

// Positions and ranges of the text-input protocol: UTF-16 offsets.
class TextPosition;
class TextRange;
using TextPositionRef = std::shared_ptr<TextPosition>;
using TextRangeRef = std::shared_ptr<TextRange>;

class TextPosition : public Object {
public:
    static TextPositionRef create(Index offset);
    Index offset() const { return offset_; }
    bool isEqual(const Object& o) const override;
    String className() const override { return "UITextPosition"; }

protected:
    TextPosition() = default;
    friend struct UiAccess;
    Index offset_ = 0;
};

class TextRange : public Object {
public:
    static TextRangeRef create(Index start, Index end);  // swapped when reversed
    TextPositionRef start() const { return TextPosition::create(start_); }
    TextPositionRef end() const { return TextPosition::create(end_); }
    bool isEmpty() const { return start_ == end_; }
    Range range() const { return Range(start_, end_ - start_); }
    String className() const override { return "UITextRange"; }

protected:
    TextRange() = default;
    friend struct UiAccess;
    Index start_ = 0, end_ = 0;
};

enum class KeyboardType {
    Default = 0,
    ASCIICapable = 1,
    NumbersAndPunctuation = 2,
    URL = 3,
    NumberPad = 4,
    PhonePad = 5,
    NamePhonePad = 6,
    EmailAddress = 7,
    DecimalPad = 8,
    Twitter = 9,
    WebSearch = 10,
};
enum class ReturnKeyType {
    Default = 0,
    Go = 1,
    Google = 2,
    Join = 3,
    Next = 4,
    Route = 5,
    Search = 6,
    Send = 7,
    Yahoo = 8,
    Done = 9,
    EmergencyCall = 10,
};
enum class TextAutocorrectionType { Default = 0, No = 1, Yes = 2 };
enum class TextAutocapitalizationType { None = 0, Words = 1, Sentences = 2, AllCharacters = 3 };
enum class TextSpellCheckingType { Default = 0, No = 1, Yes = 2 };
enum class KeyboardAppearance { Default = 0, Dark = 1, Light = 2 };

enum class TextLayoutDirection { Right = 2, Left = 3, Up = 4, Down = 5 };

// The text-input protocol that text fields and text views adopt (offsets
// in UTF-16 units). `dynamic_cast<TextInput*>` tells whether an object adopts it.
class TextInput {
public:
    virtual ~TextInput() = default;
    virtual TextRangeRef selectedTextRange() const = 0;
    virtual void setSelectedTextRange(const TextRangeRef& r) = 0;
    virtual TextPositionRef beginningOfDocument() const = 0;
    virtual TextPositionRef endOfDocument() const = 0;
    // Nil when the result falls outside the text.
    virtual TextPositionRef positionFromPositionOffset(const TextPositionRef& p, long offset) const = 0;
    // Left and up go back, right and down forward (one line of text here).
    virtual TextPositionRef positionFromPositionInDirectionOffset(const TextPositionRef& p, TextLayoutDirection d,
                                                                  long offset) const {
        bool back = d == TextLayoutDirection::Left || d == TextLayoutDirection::Up;
        return positionFromPositionOffset(p, back ? -offset : offset);
    }
    virtual long offsetFromPositionToPosition(const TextPositionRef& from, const TextPositionRef& to) const = 0;
    virtual TextRangeRef textRangeFromPositionToPosition(const TextPositionRef& from,
                                                         const TextPositionRef& to) const = 0;
    virtual String textInRange(const TextRangeRef& r) const = 0;
    virtual void replaceRangeWithText(const TextRangeRef& r, const String& text) = 0;
    virtual bool hasText() const = 0;
    virtual void insertText(const String& text) = 0;
    virtual void deleteBackward() = 0;
};

// The protocol's optional question (neither text fields nor text views
// answer it themselves; subclasses may).
class TextInputShouldChangeTextInRange {
public:
    virtual ~TextInputShouldChangeTextInRange() = default;
    virtual bool shouldChangeTextInRangeReplacementText(const TextRangeRef& range, const String& text) = 0;
};

// The observer of `text` changes: the old and the new value.
using TextObserver = std::function<void(const String& oldText, const String& newText)>;

// A rectangle in a dynamic value (the keyboard notifications' frames).
class RectValue : public Object {
public:
    static std::shared_ptr<RectValue> valueWithCGRect(const Rect& r);
    Rect CGRectValue() const { return rect_; }
    String description() const override;  // "NSRect: {{x, y}, {w, h}}"
    bool isEqual(const Object& o) const override;
    String className() const override { return "NSConcreteValue"; }

protected:
    RectValue() = default;
    friend struct UiAccess;
    Rect rect_;
};

inline constexpr const char* kKeyboardWillShowNotification = "UIKeyboardWillShowNotification";
inline constexpr const char* kKeyboardDidShowNotification = "UIKeyboardDidShowNotification";
inline constexpr const char* kKeyboardWillHideNotification = "UIKeyboardWillHideNotification";
inline constexpr const char* kKeyboardDidHideNotification = "UIKeyboardDidHideNotification";
inline constexpr const char* kKeyboardFrameBeginUserInfoKey = "UIKeyboardFrameBeginUserInfoKey";
inline constexpr const char* kKeyboardFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";
inline constexpr const char* kKeyboardAnimationDurationUserInfoKey = "UIKeyboardAnimationDurationUserInfoKey";
inline constexpr const char* kKeyboardAnimationCurveUserInfoKey = "UIKeyboardAnimationCurveUserInfoKey";

// The on-screen keyboard: shown while a text field or text view is first
// responder. Its height is 216 points (or the input view's height), plus the
// input accessory view's height; it sits at the bottom of the main screen.
// Will-show is posted at once when editing begins (also when the focus
// moves from one text input to another), did-show 0.25 s later on the
// clock; will-hide at once when editing ends with no other text input taking
// over, did-hide 0.25 s later. userInfo: begin and end frames (RectValue),
// duration 0.25 and curve 7.
// An input view (a custom keyboard such as a secure number pad) and an input accessory view
// show in the keyboard window ("UIKeyboardWindow"): a window above every other one, never key,
// at the keyboard's frame, holding the accessory on top and the input view under it, each as
// wide as the screen. The window hides with the keyboard and lets its views go.
class Keyboard {
public:
    static constexpr double kHeight = 216;
    static constexpr double kWindowLevel = 10000000;
    static bool isVisible();
    static Rect frame();  // the frame while visible (zero when hidden)
    // The keyboard window of the running session (nil until an input view first showed).
    static std::shared_ptr<Window> window();
    // Used by the text inputs.
    static void show(const std::shared_ptr<View>& inputView, const std::shared_ptr<View>& accessoryView);
    static void hide();
    // While a text input hands the focus to another one, hiding is skipped.
    struct Handover {
        Handover();
        ~Handover();
    };
    static bool inHandover();
    static void reset();  // hidden, no handover (tests)
};

}  // namespace px::ui
