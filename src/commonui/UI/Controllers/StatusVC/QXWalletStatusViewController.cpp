/*
 * Shows a centred column of icon, reminder text and button, and switches its content by a numeric
 * status. viewDidLoad() builds the views with provisional frames, then has reloadStatus() fill and
 * reposition them. A status passed earlier is only stored and takes effect at that point. A
 * non-empty message replaces the reminder text on both reload paths, and the button's visibility
 * follows from whether it has a normal title.
 */
#include "commonui/UI/Controllers/StatusVC/QXWalletStatusViewController.h"

#include <px/ui/Screen.h>

#include "commonui/Utils/TulvanWalletCommonUIConstant.h"
#include "commonui/Utils/UIButton+CommonUI.h"
#include "commonui/Utils/UIImage+CommonUI.h"
#include "commonui/Utils/UIView+TulvanWalletFrame.h"

namespace qxw {

using namespace px::ui;
using namespace qxw::TulvanWalletFrame;

namespace {

constexpr const char* kDefaultIcon = "tulvan_wallet_trade_icon@2x";
constexpr const char* kRecordIcon = "tulvan_wallet_new_record@3x";
constexpr const char* kWifiIcon = "tulvan_wallet_new_wifi@3x";

Float screenWidth() { return Screen::mainScreen()->bounds().size.width; }

// Writes both states together, so that pressing the button can't bring up a title left from an
// earlier status.
void setBothTitles(const ButtonRef& button, const px::String& title) {
    button->setTitleForState(title, ControlStateNormal);
    button->setTitleForState(title, ControlStateHighlighted);
}

bool hasNormalTitle(const ButtonRef& button) {
    const px::String t = button->titleForState(ControlStateNormal);
    return !t.isEmpty();
}

}  // namespace

std::shared_ptr<QXWalletStatusViewController> QXWalletStatusViewController::create() {
    return ViewController::createAs<QXWalletStatusViewController>();
}

void QXWalletStatusViewController::viewDidLoad() {
    QXWalletBaseViewController::viewDidLoad();
    if (QXWalletSystemAtLeast7()) setEdgesForExtendedLayout(RectEdgeNone);
    const Float width = screenWidth();

    // Centred by hand: on a 320-point screen x is (320 - 138) * 0.5 = 91. The top of 37 holds only
    // until reloadStatus() below moves the icon to 77.
    imageView_ = ImageView::createWithFrame(Rect((width - 138) * 0.5, 37, 138, 164));
    imageView_->setImage(CommonUI::qxw_bundleFileImageNamed(kDefaultIcon));
    view()->addSubview(imageView_);

    remindLabel_ = Label::createWithFrame(Rect(10, qxw_bottom(*imageView_) + 20, width - 20, 40));
    remindLabel_->setFont(Font::systemFontOfSize(13));
    remindLabel_->setTextColor(Color::colorWithRedGreenBlueAlpha(153 / 255.0, 153 / 255.0, 153 / 255.0, 1));
    remindLabel_->setBackgroundColor(Color::clearColor());
    remindLabel_->setTextAlignment(TextAlignment::Center);
    // Zero lifts the line limit; several reminder texts contain a line break.
    remindLabel_->setNumberOfLines(0);
    view()->addSubview(remindLabel_);

    statusBtn_ = CommonUI::createCommonButtonFrame(Rect(0, qxw_bottom(*remindLabel_) + 20, 0, 0));
    // The empty title keeps the button hidden until a status or the creator supplies one.
    statusBtn_->setTitleForState(px::String(""), ControlStateNormal);
    view()->addSubview(statusBtn_);

    reloadStatus(currentStatus_);
}

void QXWalletStatusViewController::reloadStatus(int status) {
    currentStatus_ = status;
    // The stored status is replayed by viewDidLoad(), so calling this before the view exists loses
    // nothing.
    if (!imageView_) return;  // shown when the view loads
    const char* icon = kDefaultIcon;
    Size iconSize(138, 164);
    switch (status) {
    case 0:
        remindLabel_->setText("登录途万钱包，查看交易记录 \n途万钱包，保障您的交易信息安全");
        setBothTitles(statusBtn_, "立即登录");
        break;
    case 6:
        remindLabel_->setText("登录途万钱包，查看余额");
        setBothTitles(statusBtn_, "立即登录");
        break;
    case 2:
        remindLabel_->setText("登录途万钱包，使用付码 \n途万钱包，保障您的交易信息安全");
        setBothTitles(statusBtn_, "立即登录");
        break;
    case 1:
    case 7:
    case 8:
        // These statuses leave the button title alone: the button stays hidden unless a title was
        // set before.
        remindLabel_->setText(status == 1   ? "你的交易记录将显示在这里"
                              : status == 7 ? "你的余额明细将显示在这里"
                                            : "您还没有转账记录");
        icon = kRecordIcon;
        iconSize = Size(71, 82);
        break;
    case 4:
        remindLabel_->setText("网络不给力\n请查看网络设置或稍后重试");
        // A title already present is kept; the retry wording only fills a gap.
        if (!hasNormalTitle(statusBtn_)) setBothTitles(statusBtn_, "再试一次");
        icon = kWifiIcon;
        iconSize = Size(86, 64);
        break;
    // An unlisted status keeps the current text and title but goes back to the default icon and
    // size.
    default:
        break;
    }
    if (hasMsg()) remindLabel_->setText(msg_);

    imageView_->setImage(CommonUI::qxw_bundleImageNamed(px::Value(px::String(icon))));
    // Order matters: the size must be set before centring, and each top builds on the bottom above
    // it. For status 4 the icon spans 77 to 141, the 40-point label 161 to 201, and the button
    // starts at 249.
    setQxw_size(*imageView_, iconSize);
    setQxw_top(*imageView_, 77);
    setQxw_centerX(*imageView_, screenWidth() / 2);
    setQxw_top(*remindLabel_, qxw_bottom(*imageView_) + 20);
    setQxw_top(*statusBtn_, qxw_bottom(*remindLabel_) + 48);
    statusBtn_->setHidden(!hasNormalTitle(statusBtn_));
}

void QXWalletStatusViewController::reloadStatusButtonTitle(const px::String& text, const px::String& title) {
    // Before the view loads, both arguments are dropped, unlike a status, which is remembered.
    if (!remindLabel_) return;
    remindLabel_->setText(text);
    setBothTitles(statusBtn_, title);
    if (hasMsg()) remindLabel_->setText(msg_);
}

}  // namespace qxw
