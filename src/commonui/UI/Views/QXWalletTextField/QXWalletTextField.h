#pragma once
#include <memory>

#include <px/base/Range.h>
#include <px/base/String.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/TextField.h>

namespace qxw {

// The wallet's plain text field: its edit menu (copy, paste, select) stays off unless
// textFieldMenuVisible is set. It also carries the live formatters of typed input (class
// operations, QXWalletTextField+StringUtilties.cpp): each takes the field's current text, the
// UTF-16 range being replaced and the replacement, and answers the field's complete new text.
class QXWalletTextField : public px::ui::TextField {
    PX_CLASS("QXWalletTextField")
    static std::shared_ptr<QXWalletTextField> create();
    static std::shared_ptr<QXWalletTextField> createWithFrame(const px::ui::Rect& frame);

    bool textFieldMenuVisible() const { return textFieldMenuVisible_; }
    void setTextFieldMenuVisible(bool visible) { textFieldMenuVisible_ = visible; }
    // With the menu off, hides any edit menu that is up and allows no action.
    bool canPerformActionWithSender(const px::String& action, const px::ObjectRef& sender) const override;

    // Formatting of typed input (StringUtilties).
    static px::String formatPhoneNumberByChangeCharactersInTextRangeReplacementString(const px::String& text,
                                                                                      px::Range range,
                                                                                      const px::String& string);
    static px::String formatCardNumberByChangeCharactersInTextRangeReplacementStringMaxLength(const px::String& text,
                                                                                              px::Range range,
                                                                                              const px::String& string,
                                                                                              long maxLength);
    static px::String formatSMSCodeByChangeCharactersInTextRangeReplacementStringTypeMaxLength(
        const px::String& text, px::Range range, const px::String& string, long type, unsigned long maxLength);
    static px::String formatIndateByChangeCharactersInTextRangeReplacementString(const px::String& text,
                                                                                  px::Range range,
                                                                                  const px::String& string);
    static px::String formatCVVByChangeCharactersInTextRangeReplacementStringMaxLength(const px::String& text,
                                                                                       px::Range range,
                                                                                       const px::String& string,
                                                                                       long maxLength);
    static px::String formatIdentityCardByChangeCharactersInTextRangeReplacementString(const px::String& text,
                                                                                        px::Range range,
                                                                                        const px::String& string);
    static px::String formatMoneyByChangeCharactersInTextRangeReplacementStringMaxLength(const px::String& text,
                                                                                         px::Range range,
                                                                                         const px::String& string,
                                                                                         long maxLength);

protected:
    QXWalletTextField() = default;
    friend struct px::ui::UiAccess;

private:
    bool textFieldMenuVisible_ = false;
};

}  // namespace qxw
