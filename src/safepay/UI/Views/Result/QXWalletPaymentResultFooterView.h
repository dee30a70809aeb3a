/*
 * Declares the result footer, its style numbers and three delegate interfaces of one method each.
 * A delegate implements just the interfaces it needs, because the footer looks each one up when
 * its event occurs. The footer in turn implements two interfaces of the agreement row, so a tap on
 * the row reaches the footer first and goes on to the delegate under the footer's own message.
 */
#pragma once
#include <memory>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Button.h>
#include <px/ui/View.h>

#include "safepay/UI/Views/Result/QXWalletRedEnvelopeView.h"
#include "safepay/UI/Views/openAgreement/QXWalletOpenAgreementView.h"

namespace qxw {

// The result footer's delegate, one capability per message.
class QXWalletPaymentResultFooterViewDelegate_didClickedOpenFingerPrintOpenButton {
public:
    virtual ~QXWalletPaymentResultFooterViewDelegate_didClickedOpenFingerPrintOpenButton() = default;
    virtual void didClickedOpenFingerPrintOpenButton(const px::Value& sender) = 0;
};
class QXWalletPaymentResultFooterViewDelegate_didClickedOpenFingerPrintAgreement {
public:
    virtual ~QXWalletPaymentResultFooterViewDelegate_didClickedOpenFingerPrintAgreement() = default;
    // The Value holds the text of the agreement, not a view.
    virtual void didClickedOpenFingerPrintAgreement(const px::Value& sender) = 0;
};
class QXWalletPaymentResultFooterViewDelegate_didClickedCompleteButton {
public:
    virtual ~QXWalletPaymentResultFooterViewDelegate_didClickedCompleteButton() = default;
    // Called with a null sender, so an implementation must not dereference it.
    virtual void didClickedCompleteButton(const px::ObjectRef& sender) = 0;
};

// Footer styles: 0 the button only, 1 the fingerprint row and the button, 2 the button and the
// coupon strip, 3 all three.
inline constexpr unsigned long kQXWalletResultFooterStyleButton = 0;
// The numbers combine like flags: 1 for the row, 2 for the strip, 3 for both. The footer's
// implementation compares against the literal numbers, not these constants, so the two have to be
// changed together.
inline constexpr unsigned long kQXWalletResultFooterStyleFingerprint = 1;
inline constexpr unsigned long kQXWalletResultFooterStyleCoupon = 2;
inline constexpr unsigned long kQXWalletResultFooterStyleAll = 3;

// The bottom of the result page: an optional open-fingerprint-payment row, the complete button and
// an optional coupon strip. Taps go to the delegate.
class QXWalletPaymentResultFooterView : public px::ui::View,
                                        public QXWalletOpenAgreementViewDelegate_didClickedOpenButton,
                                        public QXWalletOpenAgreementViewDelegate_didClickedAgreementText {
    PX_CLASS("QXWalletPaymentResultFooterView")
    static std::shared_ptr<QXWalletPaymentResultFooterView> createWithFrame(const px::ui::Rect& frame);
    static void registerClass();
    void initWithFrame(const px::ui::Rect& frame) override;
    void layoutSubviews() override;
    static double defaultHeightWithStyle(unsigned long style);

    px::ObjectRef delegate() const { return delegate_.lock(); }
    // Accepts any object without checking its interfaces; one that implements none of them is
    // stored but gets no calls.
    void setDelegate(const std::weak_ptr<px::Object>& d) { delegate_ = d; }
    void setStyle(unsigned long style);
    unsigned long style() const { return style_; }
    void setCompleteButtonTitle(const px::String& title);
    void setRedEnvelopesTitle(const px::String& title);
    void setRedEnvelopesDetail(const px::String& detail);
    bool isOpenFingerPrintButtonSelected() const;
    // Works one way: layoutSubviews only sets the line's frame, and no method of this class shows
    // it again.
    void hideFooterViewTopLine();

    void didClickedOpenButton(const px::ObjectRef& sender) override;
    void didClickedAgreementText(const px::String& text) override;

    px::ui::ViewRef topLineView() const { return topLineView_; }
    std::shared_ptr<QXWalletOpenAgreementView> fingerPrintView() const { return fingerPrintView_; }
    px::ui::ButtonRef completeButton() const { return completeButton_; }
    std::shared_ptr<QXWalletRedEnvelopeView> redEnvelpoeView() const { return redEnvelpoeView_; }

protected:
    QXWalletPaymentResultFooterView() = default;
    friend struct px::ui::UiAccess;

private:
    void completeButtonTapped();

    // Weak, so a page that owns the footer and is also its delegate does not form a cycle. Someone
    // else must keep the delegate alive; after it is destroyed delegate() returns null.
    std::weak_ptr<px::Object> delegate_;
    // Starting at 0 means a footer whose style was never set shows the button alone.
    unsigned long style_ = 0;
    px::ui::ViewRef topLineView_;
    std::shared_ptr<QXWalletOpenAgreementView> fingerPrintView_;
    px::ui::ButtonRef completeButton_;
    std::shared_ptr<QXWalletRedEnvelopeView> redEnvelpoeView_;
};

}  // namespace qxw
