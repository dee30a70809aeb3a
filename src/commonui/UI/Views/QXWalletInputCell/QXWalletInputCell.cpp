#include "commonui/UI/Views/QXWalletInputCell/QXWalletInputCell.h"

#include <algorithm>

#include <px/base/Exception.h>
#include <px/rt/Responds.h>
#include <px/ui/AttributedString.h>
#include <px/ui/Make.h>
#include <px/ui/Screen.h>

#include "commonui/UI/Views/QXWalletDisplayCell/QXWalletDisplayCell.h"
#include "commonui/UI/Views/QXWalletTextField/QXWalletTextField.h"
#include "commonui/UI/Views/SafeKeyboard/QXWalletSecurityKeboardTextField.h"
#include "commonui/Utils/TulvanWalletCommonUIConstant.h"

namespace qxw {

using namespace px::ui;

namespace {

Float screenWidth() { return Screen::mainScreen()->bounds().size.width; }
Float scaled(double x) { return QXWalletScaledLength(x); }
ColorRef titleColor() { return Color::colorWithRedGreenBlueAlpha(17 / 255.0, 17 / 255.0, 17 / 255.0, 1); }
uint64_t boundForFormatter(long maxLength) { return static_cast<uint64_t>(std::max(0L, maxLength)); }
long lengthOf(const px::String& s) { return static_cast<long>(s.length()); }
px::String without(const px::String& s, const char* separator) {
    return s.isNil() ? s : s.stringByReplacingOccurrencesOfString(separator, "");
}

}  // namespace

std::shared_ptr<QXWalletInputCell> QXWalletInputCell::createWithStyleReuseIdentifier(
    TableViewCellStyle style, const px::String& reuseIdentifier) {
    return TableViewCell::createAs<QXWalletInputCell>(style, reuseIdentifier);
}

void QXWalletInputCell::initWithStyleReuseIdentifier(TableViewCellStyle style, const px::String& reuseIdentifier) {
    TableViewCell::initWithStyleReuseIdentifier(style, reuseIdentifier);

    titleLabel_ = Label::createWithFrame(Rect(15, scaled(2), scaled(75), scaled(40)));
    titleLabel_->setFont(Font::boldSystemFontOfSize(15));
    titleLabel_->setBackgroundColor(Color::clearColor());
    titleLabel_->setTextColor(titleColor());
    contentView()->addSubview(titleLabel_);

    installPlainField();

    const Rect field = detailTextField_->frame();
    detailLabel_ = Label::createWithFrame(Rect(field.minX(), scaled(2), scaled(field.width()), scaled(40)));
    detailLabel_->setFont(Font::systemFontOfSize(15));
    detailLabel_->setTextColor(titleLabel_->textColor());
    detailLabel_->setBackgroundColor(Color::clearColor());
    detailLabel_->setHidden(true);
    contentView()->addSubview(detailLabel_);

    setSelectionStyle(TableViewCellSelectionStyle::None);
}

QXWalletInputCell::~QXWalletInputCell() {
    try {
        if (auto field = observedField_.lock()) field->removeTextObserver(observation_);
    } catch (const px::Exception&) {}
}

// The field's width scales a length that is already in points (kept as the wallet has it).
Rect QXWalletInputCell::textFieldFrame() const {
    const Rect title = titleLabel_->frame();
    const Float width = scaled(screenWidth() - (title.maxX() + title.minX()) - 18);
    return Rect(title.maxX(), scaled(2), width, scaled(40));
}

void QXWalletInputCell::installPlainField() {
    auto field = QXWalletTextField::createWithFrame(textFieldFrame());
    field->setFont(Font::systemFontOfSize(15));
    field->setBackgroundColor(Color::clearColor());
    field->setTextColor(titleLabel_->textColor());
    field->setDelegate(self());
    field->setContentVerticalAlignment(ControlContentVerticalAlignment::Center);
    detailTextField_ = field;
    addTextFieldChangeNotification();
    contentView()->addSubview(field);
}

void QXWalletInputCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    QXWalletCellShiftAccessory(*this);
    const px::String placeholder = detailTextField_->placeholder();
    if (lengthOf(placeholder) > 0) {
        px::Dictionary attributes;
        attributes.set(
            kFontAttributeName,
            px::Value(std::static_pointer_cast<px::Object>(Font::systemFontOfSize(titleLabel_->font()->pointSize()))));
        detailTextField_->setAttributedPlaceholder(AttributedString::create(placeholder, attributes));
        detailTextField_->setNeedsLayout();
        detailTextField_->layoutIfNeeded();
        detailTextField_->setContentVerticalAlignment(ControlContentVerticalAlignment::Center);
    }
}

void QXWalletInputCell::setTitleText(const px::String& text) { titleLabel_->setText(text); }

void QXWalletInputCell::setDetailText(const px::String& text) {
    detailLabel_->setText(text);
    detailLabel_->setHidden(false);
    detailTextField_->setHidden(true);
}

void QXWalletInputCell::setPlaceHolderText(const px::String& text) { detailTextField_->setPlaceholder(text); }

void QXWalletInputCell::setType(KeyboardType type) {
    detailTextField_->setKeyboardType(type);
    if (type == KeyboardType::NumberPad) changeTextFieldToSecurityTextField();
}

void QXWalletInputCell::setMode(std::int32_t mode) {
    mode_ = mode;
    if (mode == QXWalletInputCellModeCardNumber || mode == QXWalletInputCellModeName ||
        mode == QXWalletInputCellModeIdentityNumber)
        detailTextField_->setClearButtonMode(TextFieldViewMode::WhileEditing);
}

void QXWalletInputCell::setTextFieldMenuVisible(bool visible) {
    menuVisible_ = visible;
    if (auto field = std::dynamic_pointer_cast<QXWalletTextField>(detailTextField_))
        field->setTextFieldMenuVisible(visible);
}

// ----- Switching the field -----

void QXWalletInputCell::changeTextFieldToSecurityTextField() {
    if (std::dynamic_pointer_cast<QXWalletSecurityKeboardTextField>(detailTextField_)) return;
    try {
        removeTextFieldChangeNotification();
    } catch (const px::Exception&) {}
    detailTextField_->removeFromSuperview();
    auto secure = QXWalletSecurityKeboardTextField::createWithTextField(detailTextField_);
    secure->setTextFieldMenuVisible(menuVisible_);
    detailTextField_ = secure;
    secure->setCanResignSelectorTarget(true, "needHideKeyBoard", self(), &QXWalletInputCell::needHideKeyBoard);
    contentView()->addSubview(secure);
    addTextFieldChangeNotification();
}

void QXWalletInputCell::setX_TextField() {
    changeTextFieldToSecurityTextField();
    if (auto secure = std::dynamic_pointer_cast<QXWalletSecurityKeboardTextField>(detailTextField_))
        secure->setLeftShow(true);
}

void QXWalletInputCell::setNormalTextField() {
    if (!std::dynamic_pointer_cast<QXWalletSecurityKeboardTextField>(detailTextField_)) return;
    try {
        removeTextFieldChangeNotification();
    } catch (const px::Exception&) {}
    detailTextField_->removeFromSuperview();
    installPlainField();
}

// ----- Text observation -----

void QXWalletInputCell::addTextFieldChangeNotification() {
    std::weak_ptr<QXWalletInputCell> weak = self();
    observation_ = detailTextField_->observeText([weak](const px::String& oldText, const px::String& newText) {
        if (auto cell = weak.lock()) cell->observedTextChange(oldText, newText);
    });
    observedField_ = detailTextField_;
    detailTextField_->addTargetActionForControlEvents(self(), &QXWalletInputCell::textFieldChanged,
                                                      ControlEventEditingChanged, "textFieldChanged:");
}

void QXWalletInputCell::removeTextFieldChangeNotification() {
    if (auto field = observedField_.lock()) field->removeTextObserver(observation_);
    observedField_.reset();
    observation_ = 0;
}

void QXWalletInputCell::observedTextChange(const px::String& oldText, const px::String& newText) {
    if (oldText.isNil()) return;
    if (mode_ == QXWalletInputCellModeExpiryDate) {
        if (without(oldText, "/") == without(newText, "/")) return;
    } else if (mode_ == QXWalletInputCellModeCardNumber) {
        if (without(oldText, " ") == without(newText, " ")) return;
    }
    if (auto d = px::rt::responds<QXWalletInputCellDelegate_textDidChangedOldNew>(delegate_))
        d->textDidChangedOldNew(self(), oldText, newText);
}

// ----- Editing -----

void QXWalletInputCell::reportCompleteness(const px::String& text) {
    auto d = px::rt::responds<QXWalletInputCellDelegate>(delegate_);
    if (!d) return;
    // The separators the formatters put in are no input: nine card digits in "6217 0000 0" are
    // not ten.
    const long length = lengthOf(mode_ == QXWalletInputCellModeExpiryDate ? without(text, "/") : without(text, " "));
    if (length >= minLength_) d->completeInputByCell(self());
    else d->inCompleteInputByCell(self());
}

bool QXWalletInputCell::textFieldShouldChangeCharactersInRangeReplacementString(const TextFieldRef& tf, px::Range range,
                                                                                const px::String& string) {
    const px::String text = tf->text().isNil() ? px::String("") : tf->text();
    px::String formatted;
    switch (mode_) {
    case QXWalletInputCellModeCardNumber:
        formatted = QXWalletTextField::formatCardNumberByChangeCharactersInTextRangeReplacementStringMaxLength(
            text, range, string, boundForFormatter(maxLength_));
        break;
    case QXWalletInputCellModeIdentityNumber:
        if (!std::dynamic_pointer_cast<QXWalletSecurityKeboardTextField>(tf)) return true;
        formatted =
            QXWalletTextField::formatIdentityCardByChangeCharactersInTextRangeReplacementString(text, range, string);
        break;
    case QXWalletInputCellModeMobileNumber:
        formatted =
            QXWalletTextField::formatPhoneNumberByChangeCharactersInTextRangeReplacementString(text, range, string);
        break;
    case QXWalletInputCellModeCVV:
        formatted = QXWalletTextField::formatCVVByChangeCharactersInTextRangeReplacementStringMaxLength(
            text, range, string, boundForFormatter(maxLength_));
        break;
    case QXWalletInputCellModeExpiryDate:
        formatted = QXWalletTextField::formatIndateByChangeCharactersInTextRangeReplacementString(text, range, string);
        break;
    default:
        return true;  // the name and unformatted modes take the change as typed
    }
    tf->setText(formatted);
    reportCompleteness(formatted);
    return false;
}

void QXWalletInputCell::textFieldChanged(const px::ObjectRef&) {
    auto field = detailTextField_;
    if (!field) return;
    px::String t = field->text();
    if (mode_ == QXWalletInputCellModeIdentityNumber) t = without(t, " ");
    if (lengthOf(field->text()) > maxLength_) {
        // Spaces may already be gone from t, so it can be shorter than the bound.
        const auto keep = static_cast<px::Index>(std::min(maxLength_, lengthOf(t)));
        field->setText(t.substringToIndex(keep));
    }
    if (auto d = px::rt::responds<QXWalletInputCellDelegate_textDidChangedOldNew>(delegate_))
        d->textDidChangedOldNew(self(), px::String(), t);
    reportCompleteness(field->text());
}

void QXWalletInputCell::setTextFieldText(const px::String& text) {
    if (lengthOf(text) == 0) return;
    textFieldShouldChangeCharactersInRangeReplacementString(detailTextField_,
                                                            px::Range(0, detailTextField_->text().length()), text);
}

void QXWalletInputCell::hideKeyBoard() { detailTextField_->resignFirstResponder(); }
void QXWalletInputCell::clearTextField() { detailTextField_->setText(""); }
void QXWalletInputCell::focusTextField() {
    if (detailTextField_->isEnabled()) detailTextField_->becomeFirstResponder();
}

void QXWalletInputCell::needHideKeyBoard(const px::ObjectRef&) {
    if (auto d = px::rt::responds<QXWalletInputCellDelegate_hideKeyBoard>(delegate_)) d->hideKeyBoard(self());
    else detailTextField_->resignFirstResponder();
}

px::String QXWalletInputCell::resultText() const {
    const px::String text = detailTextField_->text();
    return mode_ == QXWalletInputCellModeExpiryDate ? without(text, "/") : text;
}

bool QXWalletInputCell::completeInput() const {
    const px::String text = detailTextField_->text();
    const long length = lengthOf(mode_ == QXWalletInputCellModeExpiryDate ? without(text, "/") : without(text, " "));
    return length <= maxLength_ && length >= minLength_;
}

void QXWalletInputCell::textFieldDidBeginEditing(const TextFieldRef&) {
    if (auto d = px::rt::responds<QXWalletInputCellDelegate_beginInputByCell>(delegate_)) d->beginInputByCell(self());
}

void QXWalletInputCell::textFieldDidEndEditing(const TextFieldRef&) {
    if (auto d = px::rt::responds<QXWalletInputCellDelegate_endInputByCell>(delegate_)) d->endInputByCell(self());
}

bool QXWalletInputCell::textFieldShouldClear(const TextFieldRef&) {
    if (auto d = px::rt::responds<QXWalletInputCellDelegate_clearInputByCell>(delegate_)) d->clearInputByCell(self());
    return true;
}

bool QXWalletInputCell::textFieldShouldReturn(const TextFieldRef&) {
    if (auto d = px::rt::responds<QXWalletInputCellDelegate_textFieldShouldReturn>(delegate_))
        d->textFieldShouldReturn(self());
    return true;
}

// ----- Separators -----

px::ui::ViewRef QXWalletInputCell::topLine() { return topLine_; }
px::ui::ViewRef QXWalletInputCell::bottomLine() { return bottomLine_; }

void QXWalletInputCell::showTopLineToEdge(bool toEdge) { QXWalletCellShowTopLine(*this, topLine_, toEdge); }
void QXWalletInputCell::showBottomLine() { QXWalletCellShowBottomLine(*this, bottomLine_); }

}  // namespace qxw
