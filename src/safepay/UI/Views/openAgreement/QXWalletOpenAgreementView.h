#pragma once
#include <memory>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Button.h>
#include <px/ui/GestureRecognizer.h>
#include <px/ui/Label.h>
#include <px/ui/View.h>

namespace qxw {

// The agreement row's delegate: each message is its own capability (sent only to a delegate that
// has it).
class QXWalletOpenAgreementViewDelegate_didClickedOpenButton {
public:
    virtual ~QXWalletOpenAgreementViewDelegate_didClickedOpenButton() = default;
    // The check mark was tapped; it has flipped already. sender is nil.
    virtual void didClickedOpenButton(const px::ObjectRef& sender) = 0;
};
class QXWalletOpenAgreementViewDelegate_didClickedProtocolInfoItem {
public:
    virtual ~QXWalletOpenAgreementViewDelegate_didClickedProtocolInfoItem() = default;
    virtual void didClickedProtocolInfoItem(const px::ObjectRef& item) = 0;
};
class QXWalletOpenAgreementViewDelegate_didClickedAgreementText {
public:
    virtual ~QXWalletOpenAgreementViewDelegate_didClickedAgreementText() = default;
    virtual void didClickedAgreementText(const px::String& text) = 0;
};

// A small check mark and a grey line: a hint such as "同意开通" followed by underlined agreement
// titles ("和" between them). The user ticks or unticks the mark, or taps a title; the view tells
// its delegate and does nothing else. A title tap is found in proportion to the one-line width of
// the text (approximate by design). Ticked at creation; texts and items only grow.
class QXWalletOpenAgreementView : public px::ui::View {
    PX_CLASS("QXWalletOpenAgreementView")
    static std::shared_ptr<QXWalletOpenAgreementView> createWithFrame(const px::ui::Rect& frame);
    void initWithFrame(const px::ui::Rect& frame) override;
    // 15, the height the password entry and the result footer give the row.
    static double defaultHeight() { return 15.0; }

    px::ObjectRef delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<px::Object>& d) { delegate_ = d; }
    // Nil or empty texts are ignored.
    void setOpenText(const px::String& text);
    void setAgreementText(const px::String& text);
    // An item is any object with a text `title` (a QXWalletBankCardProtocolInfoItem); nil is not added.
    void addProtocal(const px::ObjectRef& item);
    void setOpenButtonLeftMargin(double margin);
    double openButtonLeftMargin() const { return openButtonLeftMargin_; }
    // Sets the tick and its image; tells nobody.
    void setOpenButtonChecked(bool checked);
    bool getOpenButtonChecked() const { return isOpenButtonChecked_; }

    px::ui::ButtonRef openButton() const { return openButton_; }
    px::ui::LabelRef agreementLabel() const { return agreementLabel_; }
    const std::vector<px::ObjectRef>& protocals() const { return protocals_; }
    const px::String& openHintText() const { return openHintText_; }
    const px::String& agreementTitleText() const { return agreementTitleText_; }
    px::ui::Size textSize() const { return textSize_; }

    void layoutSubviews() override;
    // The whole view's tap: the title under the point, if any, is reported.
    void tapAtPoint(px::ui::Point p);

protected:
    QXWalletOpenAgreementView() = default;
    friend struct px::ui::UiAccess;

private:
    void clickOpenButton();
    void updateImage();
    px::ui::AttributedStringRef labelText() const;
    static px::String titleOf(const px::ObjectRef& item);

    std::weak_ptr<px::Object> delegate_;
    px::ui::ButtonRef openButton_;
    px::ui::LabelRef agreementLabel_;
    double openButtonLeftMargin_ = 40;
    bool isOpenButtonChecked_ = true;
    std::vector<px::ObjectRef> protocals_;
    px::String agreementTitleText_;
    px::String openHintText_;
    px::ui::Size textSize_;
};

using QXWalletOpenAgreementViewRef = std::shared_ptr<QXWalletOpenAgreementView>;

}  // namespace qxw
