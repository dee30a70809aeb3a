#include "commonui/UI/Views/QXWalletRefresh/QXWalletRefreshStatusView.h"

#include <px/ui/Color.h>
#include <px/ui/Font.h>
#include <px/ui/Screen.h>

namespace qxw {

using namespace px::ui;

void QXWalletRefreshStatusView::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    setBackgroundColor(Color::clearColor());
    statusLabel_ = Label::createWithFrame(Rect(0, 16, Screen::mainScreen()->bounds().size.width, 20));
    statusLabel_->setFont(Font::boldSystemFontOfSize(14));
    const double grey = 136.0 / 255.0;
    statusLabel_->setTextColor(Color::colorWithRedGreenBlueAlpha(grey, grey, grey, 1));
    statusLabel_->setShadowColor(Color::colorWithWhiteAlpha(0.9, 1));
    statusLabel_->setShadowOffset(Size(0, 1));
    statusLabel_->setBackgroundColor(Color::clearColor());
    statusLabel_->setTextAlignment(TextAlignment::Center);
    addSubview(statusLabel_);
    activityView_ = ActivityIndicatorView::createWithActivityIndicatorStyle(ActivityIndicatorViewStyle::Gray);
    activityView_->setFrame(Rect(25, 16, 20, 20));
    addSubview(activityView_);
}

void QXWalletRefreshStatusView::showStatus(const px::String& text, bool spinning) {
    statusLabel_->setText(text);
    if (spinning) {
        activityView_->startAnimating();
    } else {
        activityView_->stopAnimating();
    }
}

}  // namespace qxw
