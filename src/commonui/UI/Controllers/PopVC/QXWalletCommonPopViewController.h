#pragma once
#include <memory>
#include <vector>

#include <px/rt/ClassRegistry.h>
#include <px/ui/Button.h>
#include <px/ui/Color.h>
#include <px/ui/Image.h>
#include <px/ui/ImageView.h>
#include <px/ui/Label.h>

#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"

namespace qxw {

class QXWalletCommonPopViewController;

// The presenting screen of a tip pop-up: asked to close it.
class QXWalletCommonPopDelegate {
public:
    virtual ~QXWalletCommonPopDelegate() = default;
    virtual void dismissQXWalletCommonPopViewController(
        const std::shared_ptr<QXWalletCommonPopViewController>& pop) = 0;
};

// Button tags of the tip pop-up.
inline constexpr long kQXWalletCommonPopButtonIKnow = 1000;
inline constexpr long kQXWalletCommonPopButtonService = 1001;
inline constexpr long kQXWalletCommonPopButtonCancel = 1002;
inline constexpr long kQXWalletCommonPopButtonCopy = 1003;

// The Info value holding the customer-service phone number that the pop-up dials.
inline constexpr const char* kQXWalletCustomerServicePhoneKey = "QXWalletCustomerServicePhone";

// The small explanation card shown over an input screen: a title, a detail text (optionally
// with a picture) and one or two buttons, chosen by a mode and laid out once when the view loads.
class QXWalletCommonPopViewController : public QXWalletBaseViewController {
    PX_CLASS("QXWalletCommonPopViewController")
    static std::shared_ptr<QXWalletCommonPopViewController> create();
    static std::shared_ptr<QXWalletCommonPopViewController> createWithNibNameBundle(const px::String& nibName,
                                                                                    const px::ObjectRef& bundle);
    void init() override;
    void initWithNibNameBundle(const px::String& nibName, const px::ObjectRef& bundle) override;

    void loadView() override;
    void viewDidLoad() override;

    std::shared_ptr<px::Object> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<px::Object>& d) { delegate_ = d; }
    int mode() const { return mode_; }
    // Stores the mode and chooses title, detail, picture and buttons; call before the view loads
    // (and after setContentMsg for the modes that show the message).
    void setMode(int mode);
    const px::String& contentMsg() const { return contentMsg_; }
    // Stores the message and clears the highlighted part.
    void setContentMsg(const px::String& msg);
    const px::String& contentMsgHighlighted() const { return contentMsgHighlighted_; }
    void setContentMsgHighlighted(const px::String& s) { contentMsgHighlighted_ = s; }
    const px::String& textTitle() const { return textTitle_; }
    void setTextTitle(const px::String& s) { textTitle_ = s; }
    const px::String& textDetail() const { return textDetail_; }
    void setTextDetail(const px::String& s) { textDetail_ = s; }
    px::ui::ImageRef imageDetail() const { return imageDetail_; }
    void setImageDetail(const px::ui::ImageRef& i) { imageDetail_ = i; }
    bool hasDetailImage() const { return hasDetailImage_; }
    void setHasDetailImage(bool h) { hasDetailImage_ = h; }
    const std::vector<long>& buttonArray() const { return buttonArray_; }
    void setButtonArray(std::vector<long> tags) { buttonArray_ = std::move(tags); }
    px::ui::LabelRef labelTitle() const { return labelTitle_; }
    px::ui::LabelRef labelDetail() const { return labelDetail_; }
    px::ui::ImageViewRef imageViewDetail() const { return imageViewDetail_; }

    px::ui::ButtonRef buttonWithTagFrameTitleColor(long tag, const px::ui::Rect& frame, const px::ui::ColorRef& color);
    // The title of a button tag; nil outside 1000...1003.
    static px::String titleWithTag(long tag);
    void buttonPressed(const px::ObjectRef& sender);
    void clickCancelButton();
    void clickPhone();
    void copyText();
    // A 1 x 1 point image filled with the colour.
    static px::ui::ImageRef imageWithColor(const px::ui::ColorRef& color);

protected:
    QXWalletCommonPopViewController() = default;
    friend struct px::ui::UiAccess;

private:
    std::weak_ptr<px::Object> delegate_;
    int mode_ = 0;
    px::String contentMsg_, contentMsgHighlighted_, textTitle_, textDetail_;
    px::ui::ImageRef imageDetail_;
    bool hasDetailImage_ = false;
    std::vector<long> buttonArray_;
    px::ui::LabelRef labelTitle_, labelDetail_;
    px::ui::ImageViewRef imageViewDetail_;
};

}  // namespace qxw
