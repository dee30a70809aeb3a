#pragma once
#include <memory>

#include <px/rt/ClassRegistry.h>
#include <px/ui/Button.h>
#include <px/ui/ImageView.h>
#include <px/ui/Label.h>

#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"

namespace qxw {

// A full-screen status page: an icon, a reminder text and one standard button (its action is the
// creator's) for empty lists, logged-out users and network failures.
class QXWalletStatusViewController : public QXWalletBaseViewController {
    PX_CLASS("QXWalletStatusViewController")
    static std::shared_ptr<QXWalletStatusViewController> create();

    void viewDidLoad() override;
    // Shows a state: 0, 2, 6 ask to log in; 1, 7, 8 are empty records; 4 is a network failure.
    void reloadStatus(int status);
    // Sets the reminder text and the button's title; a non-empty msg still wins. Layout and the
    // button's visibility stay as they are.
    void reloadStatusButtonTitle(const px::String& text, const px::String& title);

    int currentStatus() const { return currentStatus_; }
    void setCurrentStatus(int s) { currentStatus_ = s; }
    const px::String& msg() const { return msg_; }
    void setMsg(const px::String& m) { msg_ = m; }
    px::ui::ImageViewRef imageView() const { return imageView_; }
    void setImageView(const px::ui::ImageViewRef& v) { imageView_ = v; }
    px::ui::LabelRef remindLabel() const { return remindLabel_; }
    void setRemindLabel(const px::ui::LabelRef& l) { remindLabel_ = l; }
    px::ui::ButtonRef statusBtn() const { return statusBtn_; }
    void setStatusBtn(const px::ui::ButtonRef& b) { statusBtn_ = b; }

protected:
    QXWalletStatusViewController() = default;
    friend struct px::ui::UiAccess;

private:
    bool hasMsg() const { return !msg_.isEmpty(); }
    int currentStatus_ = 0;
    px::String msg_;
    px::ui::ImageViewRef imageView_;
    px::ui::LabelRef remindLabel_;
    px::ui::ButtonRef statusBtn_;
};

}  // namespace qxw
