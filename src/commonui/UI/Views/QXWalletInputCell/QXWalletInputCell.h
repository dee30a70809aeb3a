#pragma once
#include <cstdint>
#include <limits>
#include <memory>

#include <px/rt/ClassRegistry.h>
#include <px/ui/Label.h>
#include <px/ui/TableViewCell.h>
#include <px/ui/TextField.h>

namespace qxw {

class QXWalletInputCell;
using QXWalletInputCellRef = std::shared_ptr<QXWalletInputCell>;

// The input cell's delegate. The two required messages are still sent only to a delegate
// that adopts this protocol; each optional one is its own capability below.
class QXWalletInputCellDelegate {
public:
    virtual ~QXWalletInputCellDelegate() = default;
    // The input now meets the minimum length.
    virtual void completeInputByCell(const QXWalletInputCellRef& cell) = 0;
    // It does not.
    virtual void inCompleteInputByCell(const QXWalletInputCellRef& cell) = 0;
};
class QXWalletInputCellDelegate_beginInputByCell {
public:
    virtual ~QXWalletInputCellDelegate_beginInputByCell() = default;
    virtual void beginInputByCell(const QXWalletInputCellRef& cell) = 0;
};
class QXWalletInputCellDelegate_endInputByCell {
public:
    virtual ~QXWalletInputCellDelegate_endInputByCell() = default;
    virtual void endInputByCell(const QXWalletInputCellRef& cell) = 0;
};
class QXWalletInputCellDelegate_clearInputByCell {
public:
    virtual ~QXWalletInputCellDelegate_clearInputByCell() = default;
    virtual void clearInputByCell(const QXWalletInputCellRef& cell) = 0;
};
class QXWalletInputCellDelegate_hideKeyBoard {
public:
    virtual ~QXWalletInputCellDelegate_hideKeyBoard() = default;
    virtual void hideKeyBoard(const QXWalletInputCellRef& cell) = 0;
};
class QXWalletInputCellDelegate_textFieldShouldReturn {
public:
    virtual ~QXWalletInputCellDelegate_textFieldShouldReturn() = default;
    virtual bool textFieldShouldReturn(const QXWalletInputCellRef& cell) = 0;
};
class QXWalletInputCellDelegate_textDidChangedOldNew {
public:
    virtual ~QXWalletInputCellDelegate_textDidChangedOldNew() = default;
    // The old text is nil when the change came from typing.
    virtual void textDidChangedOldNew(const QXWalletInputCellRef& cell, const px::String& oldText,
                                      const px::String& newText) = 0;
};

// Input modes of the cell.
enum QXWalletInputCellMode : std::int32_t {
    QXWalletInputCellModeNone = 0,
    QXWalletInputCellModeCardNumber = 1,
    QXWalletInputCellModeName = 2,
    QXWalletInputCellModeIdentityNumber = 3,
    QXWalletInputCellModeMobileNumber = 4,
    QXWalletInputCellModeCVV = 5,
    QXWalletInputCellModeExpiryDate = 6,
};

// A form row: a bold title on the left and a text field on the right that formats what is
// typed by the input mode, keeps it within the length bounds and tells the delegate when the
// input becomes complete or incomplete and when it changes. Keyboard type 4 (number pad)
// switches the field for a secure-pad field. Geometry scales with the screen width.
class QXWalletInputCell : public px::ui::TableViewCell,
                          public px::ui::TextFieldDelegate,
                          public px::ui::TextFieldDelegateDidBeginEditing,
                          public px::ui::TextFieldDelegateDidEndEditing,
                          public px::ui::TextFieldDelegateShouldClear,
                          public px::ui::TextFieldDelegateShouldReturn,
                          public px::ui::TextFieldDelegateShouldChangeCharacters {
    PX_CLASS("QXWalletInputCell")
    static std::shared_ptr<QXWalletInputCell> createWithStyleReuseIdentifier(px::ui::TableViewCellStyle style,
                                                                             const px::String& reuseIdentifier);
    void initWithStyleReuseIdentifier(px::ui::TableViewCellStyle style, const px::String& reuseIdentifier) override;
    ~QXWalletInputCell() override;

    px::ObjectRef delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<px::Object>& d) { delegate_ = d; }
    // A QXWalletTextField at first, a QXWalletSecurityKeboardTextField after the switch.
    px::ui::TextFieldRef detailTextField() const { return detailTextField_; }
    px::ui::LabelRef titleLabel() const { return titleLabel_; }
    px::ui::LabelRef detailLabel() const { return detailLabel_; }
    long maxLength() const { return maxLength_; }
    void setMaxLength(long n) { maxLength_ = n; }
    long minLength() const { return minLength_; }
    void setMinLength(long n) { minLength_ = n; }
    std::int32_t mode() const { return mode_; }
    // Modes 1, 2 and 3 show the field's clear button while editing.
    void setMode(std::int32_t mode);
    bool menuVisible() const { return menuVisible_; }
    void setTextFieldMenuVisible(bool visible);
    // The separators (made on first request).
    px::ui::ViewRef topLine();
    px::ui::ViewRef bottomLine();

    void setTitleText(const px::String& text);
    // A read-only row: the detail label shows the text in place of the field.
    void setDetailText(const px::String& text);
    void setPlaceHolderText(const px::String& text);
    // The field's keyboard type; the number pad also switches to the secure field.
    void setType(px::ui::KeyboardType type);

    // The field's text (in the expiry-date mode without "/").
    px::String resultText() const;
    // The text without separators lies within the length bounds.
    bool completeInput() const;

    void changeTextFieldToSecurityTextField();
    // The secure field with its "X" key usable.
    void setX_TextField();
    // Back to a fresh plain field (text, placeholder, keyboard type and menu not carried over).
    void setNormalTextField();
    // Puts the text in through the cell's change filter (empty text is ignored).
    void setTextFieldText(const px::String& text);
    void hideKeyBoard();
    void clearTextField();
    void focusTextField();
    // The secure field's title-bar action.
    void needHideKeyBoard(const px::ObjectRef& sender = nullptr);
    void showTopLineToEdge(bool toEdge);
    void showBottomLine();

    void layoutSubviews() override;

    // The field's delegate.
    void textFieldDidBeginEditing(const px::ui::TextFieldRef& tf) override;
    void textFieldDidEndEditing(const px::ui::TextFieldRef& tf) override;
    bool textFieldShouldClear(const px::ui::TextFieldRef& tf) override;
    bool textFieldShouldReturn(const px::ui::TextFieldRef& tf) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(const px::ui::TextFieldRef& tf, px::Range range,
                                                                 const px::String& string) override;
    // The field's editing-changed action (changes accepted as typed).
    void textFieldChanged(const px::ObjectRef& sender);

protected:
    QXWalletInputCell() = default;
    friend struct px::ui::UiAccess;
    void addTextFieldChangeNotification();
    void removeTextFieldChangeNotification();
    // The plain field's frame.
    px::ui::Rect textFieldFrame() const;
    // Observed changes of the field's text.
    void observedTextChange(const px::String& oldText, const px::String& newText);

private:
    QXWalletInputCellRef self() { return std::static_pointer_cast<QXWalletInputCell>(shared_from_this()); }
    void installPlainField();
    void reportCompleteness(const px::String& text);

    std::weak_ptr<px::Object> delegate_;
    px::ui::TextFieldRef detailTextField_;
    px::ui::LabelRef titleLabel_, detailLabel_;
    px::ui::ViewRef topLine_, bottomLine_;
    long maxLength_ = std::numeric_limits<long>::max();
    long minLength_ = std::numeric_limits<long>::min();
    std::int32_t mode_ = 0;
    bool menuVisible_ = false;
    // The observed field and its observation token.
    std::weak_ptr<px::ui::TextField> observedField_;
    int observation_ = 0;
};

}  // namespace qxw
