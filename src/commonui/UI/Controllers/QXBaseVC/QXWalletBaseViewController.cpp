#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <px/dispatch/Queue.h>
#include <px/rt/Hooks.h>
#include <px/system/Session.h>
#include <px/rt/Selector.h>
#include <px/ui/ApplicationServices.h>
#include <px/ui/BarButtonItem.h>
#include <px/ui/Make.h>
#include <px/ui/NavigationBar.h>
#include <px/ui/PopupPresenter.h>
#include <px/ui/Screen.h>
#include <px/ui/StringDrawing.h>

#include "commonui/UI/Controllers/QXBaseVC/QXWalletNavigationAppearance.h"
#include "commonui/UI/Views/QXWalletProgressHUD/QXWalletProgressHUD.h"
#include "commonui/Utils/TulvanWalletCommonUIConstant.h"
#include "commonui/Utils/UIColor+CommonUI.h"
#include "commonui/Utils/UIImage+CommonUI.h"
#include "commonui/Utils/UIImage+QXWCommon.h"
#include "foundation/Utils/Context/QXWalletContext.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackManager.h"
#include "foundation/Utils/Service/QXWalletTrackerMessages.h"
#include "security/Utils/SystemInfo/QXWalletSystemInfo.h"

namespace qxw {

using namespace px::ui;

namespace {
constexpr const char* kClass = QXWalletBaseViewController::kClassName;

ColorRef rgb(int r, int g, int b) { return Color::colorWithRedGreenBlueAlpha(r / 255.0, g / 255.0, b / 255.0, 1); }

}  // namespace

std::shared_ptr<QXWalletBaseViewController> QXWalletBaseViewController::create() {
    return ViewController::createAs<QXWalletBaseViewController>();
}

std::shared_ptr<QXWalletBaseViewController> QXWalletBaseViewController::createWithNibNameBundle(
    const px::String& nibName, const px::ObjectRef& bundle) {
    auto vc = make<QXWalletBaseViewController>();
    vc->initWithNibNameBundle(nibName, bundle);
    return vc;
}

void QXWalletBaseViewController::initWithNibNameBundle(const px::String& nibName, const px::ObjectRef& bundle) {
    QXWalletUIStackBaseViewController::initWithNibNameBundle(nibName, bundle);
    if (!titleViewsBuilt_) {
        titleViewsBuilt_ = true;
        myTitleLabel_ = Label::createWithFrame(Rect(0, 0, 200, 44));
        titleViewBase_ = View::createWithFrame(Rect(0, 0, 200, 44));
        titleViewBase_->setBackgroundColor(Color::clearColor());
        myTopTitleLabel_ = Label::createWithFrame(Rect(25, 5, 150, 20));
        myTopTitleLabel_->setAutoresizingMask(ViewAutoresizingFlexibleLeftMargin | ViewAutoresizingFlexibleRightMargin);
        myBottomTitleLabel_ = Label::createWithFrame(Rect(25, 30, 150, 10));
        myBottomTitleLabel_->setAutoresizingMask(ViewAutoresizingFlexibleLeftMargin |
                                                 ViewAutoresizingFlexibleRightMargin);
        myBottomTitleIcon_ = ImageView::createWithFrame(Rect(14, 30, 8, 10));
        myBottomTitleIcon_->setBackgroundColor(Color::clearColor());
        titleViewBase_->addSubview(myTitleLabel_);
        titleViewBase_->addSubview(myTopTitleLabel_);
        titleViewBase_->addSubview(myBottomTitleLabel_);
        titleViewBase_->addSubview(myBottomTitleIcon_);
    }
    lookUpTracker();
    autoInitViewController();
}

void QXWalletBaseViewController::init() {
    QXWalletUIStackBaseViewController::init();  // runs initWithNibNameBundle
    lookUpTracker();
    autoInitViewController();
}

QXWalletBaseViewController::~QXWalletBaseViewController() { autoViewDealloc(); }

void QXWalletBaseViewController::lookUpTracker() {
    if (!px::system::Session::isRunning()) return;
    if (auto context = QXWalletContextGet()) tracker_ = context->findServiceByName(kQXWalletTrackerServiceName);
}

void QXWalletBaseViewController::report(const char* selector) {
    if (!tracker_ || !px::rt::respondsToSelector(tracker_, selector)) return;
    px::rt::perform(tracker_, selector, {px::Value(std::static_pointer_cast<px::Object>(shared_from_this()))});
}

void QXWalletBaseViewController::autoInitViewController() { report("initViewController:"); }
void QXWalletBaseViewController::autoViewDealloc() {
    // The screen can no longer be shared while it is destroyed: the tracker gets its class name.
    if (!tracker_ || !px::rt::respondsToSelector(tracker_, "deallocViewController:")) return;
    px::rt::perform(tracker_, "deallocViewController:", {px::Value(className())});
}
void QXWalletBaseViewController::autoViewDidLoadStart() { report("viewDidLoadStart:"); }
void QXWalletBaseViewController::autoViewDidLoadEnd() { report("viewDidLoadEnd:"); }
void QXWalletBaseViewController::autoViewVillAppear() { report("willPresentViewController:"); }
void QXWalletBaseViewController::autoViewDidAppear() { report("didPresentViewController:"); }
void QXWalletBaseViewController::autoViewWillDisAppear() { report("willDismissViewController:"); }
void QXWalletBaseViewController::autoViewDidDisAppear() { report("didDismissViewController:"); }

bool QXWalletBaseViewController::isLeaveTulVanWallet() {
    auto nav = navigationController();
    if (!nav || nav->viewControllers().empty()) return false;
    return nav->viewControllers().front().get() == this;
}

void QXWalletBaseViewController::buildNavigationBar() {
    auto nav = navigationController();
    auto bar = nav ? nav->navigationBar() : nullptr;
    auto look = QXWalletNavigationAppearance::current();
    if (look.qxWalletNavBgImage) {
        if (bar) {
            bar->setBackgroundImageForBarMetrics(look.qxWalletNavBgImage, BarMetrics::Default);
            bar->setShadowImage(QXWalletNavigationBarShadowImage());
        }
        return;
    }
    ColorRef color = look.qxWalletSDKNavColor ? look.qxWalletSDKNavColor : rgb(44, 44, 44);
    if (!QXWalletSystemAtLeast7()) {
        if (bar) bar->setTintColor(color);
        return;
    }
    setEdgesForExtendedLayout(0);
    if (bar) bar->setBarTintColor(color);
    setNeedsStatusBarAppearanceUpdate();
}

void QXWalletBaseViewController::viewDidLoad() {
    PX_HOOK_POINT(this, kClass, "viewDidLoad");
    QXWalletUIStackBaseViewController::viewDidLoad();
    autoViewDidLoadStart();
    hasGoBack_ = false;
    const bool ios7 = QXWalletSystemAtLeast7();
    if (ios7) setEdgesForExtendedLayout(0);
    view()->setBackgroundColor(rgb(250, 250, 250));
    buildNavigationBar();

    auto look = QXWalletNavigationAppearance::current();
    std::weak_ptr<QXWalletBaseViewController> weak =
        std::static_pointer_cast<QXWalletBaseViewController>(shared_from_this());

    // Back button.
    leftButton_ = Button::buttonWithType(ButtonType::Custom);
    leftButton_->setExclusiveTouch(true);
    leftButton_->setFrame(Rect(0, 0, 44, 44));
    leftButton_->addTarget(
        weak, "goBack:",
        [weak](const px::ObjectRef& sender, const EventRef&) {
            if (auto self = weak.lock()) self->goBack(px::Value(sender));
        },
        ControlEventTouchUpInside);
    ImageRef backImage = look.qxWalletNavBackNormalImage
                             ? look.qxWalletNavBackNormalImage
                             : CommonUI::qxw_bundleFileImageNamed("tulvan_wallet_new_arrow_normal@2x");
    auto fixedSpace = BarButtonItem::createWithBarButtonSystemItemTargetAction(BarButtonSystemItem::FixedSpace,
                                                                               std::weak_ptr<px::Object>(), nullptr);
    fixedSpace->setWidth(look.negativeSpace);
    auto backItem = BarButtonItem::createWithCustomView(leftButton_);
    if (ios7) navigationItem()->setLeftBarButtonItems({fixedSpace, backItem});
    else navigationItem()->setLeftBarButtonItems({backItem});
    if (backImage) backImage = backImage->resizableImageWithCapInsets(EdgeInsets());
    leftButton_->setImageForState(backImage, ControlStateNormal);
    const double imageWidth = backImage ? backImage->size().width : 0;
    leftButton_->setFrame(Rect(0, 0, imageWidth + 20, 44));
    if (!look.qxWalletNavGobackTitle.isNil() && look.qxWalletNavGobackTitle.length() > 0) {
        FontRef font = look.qxWalletNavGobackFont ? look.qxWalletNavGobackFont : Font::systemFontOfSize(16);
        leftButton_->setTitleForState(look.qxWalletNavGobackTitle, ControlStateNormal);
        leftButton_->titleLabel()->setFont(font);
        leftButton_->titleLabel()->setLineBreakMode(LineBreakMode::TruncatingTail);
        leftButton_->setTitleColorForState(look.qxWalletNavGobackColor ? look.qxWalletNavGobackColor : rgb(233, 70, 67),
                                           ControlStateNormal);
        leftButton_->setTitleColorForState(
            look.qxWalletNavGobackHighlightedColor ? look.qxWalletNavGobackHighlightedColor : rgb(173, 173, 173),
            ControlStateHighlighted);
        Size title = sizeWithFontConstrainedToSizeLineBreakMode(look.qxWalletNavGobackTitle, font, Size(FLT_MAX, 44),
                                                                LineBreakMode::TruncatingTail);
        double width = std::min(100.0, title.width + imageWidth + 20);
        leftButton_->setFrame(Rect(0, 0, width, 44));
        leftButton_->setTitleEdgeInsets(look.qxWalletNavBacktitleEdgeInset);
        leftButton_->setImageEdgeInsets(look.qxWalletNavBackimageEdgeInset);
    }
    if (look.qxWalletNavBackHighlightImage)
        leftButton_->setImageForState(look.qxWalletNavBackHighlightImage, ControlStateHighlighted);

    // Right button.
    rightButton_ = Button::buttonWithType(ButtonType::Custom);
    rightButton_->setExclusiveTouch(true);
    rightButton_->setHidden(true);
    rightButton_->setFrame(Rect(0, 0, 44, 44));
    rightButton_->addTarget(
        weak, "rightItemClick:",
        [weak](const px::ObjectRef& sender, const EventRef&) {
            if (auto self = weak.lock()) self->rightItemClick(px::Value(sender));
        },
        ControlEventTouchUpInside);
    auto more = CommonUI::qxw_bundleImageNamed(px::String("tulvan_wallet_more_normal@3x"));
    rightButton_->setImageForState(more, ControlStateNormal);
    rightButton_->setImageForState(QXWCommon::imageByApplyingAlpha(more, 0.5), ControlStateHighlighted);
    auto rightItem = BarButtonItem::createWithCustomView(rightButton_);
    if (ios7) {
        navigationItem()->setRightBarButtonItems({fixedSpace, rightItem});
    } else {
        navigationItem()->setRightBarButtonItems({rightItem});
        rightButton_->setFrame(Rect(5, 0, 44, 44));
    }

    // Title.
    ColorRef titleColor = look.qxWalletNavTitleColor ? look.qxWalletNavTitleColor : rgb(17, 17, 17);
    myTitleLabel_->setTextColor(titleColor);
    myTitleLabel_->setTextAlignment(TextAlignment::Center);
    myTitleLabel_->setBackgroundColor(Color::clearColor());
    myTitleLabel_->setFont(look.qxWalletNavTitleFont ? look.qxWalletNavTitleFont : Font::systemFontOfSize(20));
    const double m = std::max(leftButton_->frame().width(), rightButton_->frame().width());
    double width = Screen::mainScreen()->bounds().width() - 2 * (m + 10);
    if (width > titleViewBase_->frame().width()) width = titleViewBase_->frame().width();
    Rect f = myTitleLabel_->frame();
    myTitleLabel_->setFrame(Rect(f.x(), f.y(), width, f.height()));
    myTitleLabel_->setTextAlignment(TextAlignment::Center);
    myTopTitleLabel_->setTextColor(titleColor);
    myTopTitleLabel_->setTextAlignment(TextAlignment::Center);
    myTopTitleLabel_->setBackgroundColor(Color::clearColor());
    myTopTitleLabel_->setFont(Font::systemFontOfSize(16));
    myBottomTitleLabel_->setTextColor(look.qxWalletNavBottomTitleColor ? look.qxWalletNavBottomTitleColor
                                                                       : CommonUI::colorWithStr("#999999"));
    myBottomTitleLabel_->setTextAlignment(TextAlignment::Center);
    myBottomTitleLabel_->setBackgroundColor(Color::clearColor());
    myBottomTitleLabel_->setFont(Font::systemFontOfSize(9));
    Rect base = titleViewBase_->frame();
    titleViewBase_->setFrame(Rect(base.x(), base.y(), width, base.height()));
    navigationItem()->setTitleView(titleViewBase_);
    rightButton_->setTitleColorForState(myTitleLabel_->textColor(), ControlStateNormal);
    rightButton_->titleLabel()->setFont(Font::boldSystemFontOfSize(14));

    autoViewDidLoadEnd();
    // Starts a location fetch when none is known; the answer is not needed here.
    (void)QXWalletSystemInfo::shareSystemInfo()->location();
}

void QXWalletBaseViewController::viewWillAppear(bool animated) {
    PX_HOOK_POINT(this, kClass, "viewWillAppear:", animated);
    QXWalletUIStackBaseViewController::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHiddenAnimated(false, false);
    autoViewVillAppear();
    setCurStatusBar();
}

void QXWalletBaseViewController::viewDidAppear(bool animated) {
    PX_HOOK_POINT(this, kClass, "viewDidAppear:", animated);
    QXWalletUIStackBaseViewController::viewDidAppear(animated);
    autoViewDidAppear();
    setCurStatusBar();
}

void QXWalletBaseViewController::viewWillDisappear(bool animated) {
    PX_HOOK_POINT(this, kClass, "viewWillDisappear:", animated);
    QXWalletUIStackBaseViewController::viewWillDisappear(animated);
    autoViewWillDisAppear();
    // A pop-up shown over this screen does not outlive it.
    if (auto self = weak_from_this().lock())
        dismissPopupViewControllerAnimatedCompletion(std::static_pointer_cast<ViewController>(self), false, nullptr);
}

void QXWalletBaseViewController::viewDidDisappear(bool animated) {
    PX_HOOK_POINT(this, kClass, "viewDidDisappear:", animated);
    QXWalletUIStackBaseViewController::viewDidDisappear(animated);
    autoViewDidDisAppear();
}

void QXWalletBaseViewController::didReceiveMemoryWarning() {
    QXWalletUIStackBaseViewController::didReceiveMemoryWarning();
}

void QXWalletBaseViewController::goBack(const px::Value& sender) {
    PX_HOOK_POINT(this, kClass, "goBack:", sender);
    if (auto button = std::dynamic_pointer_cast<Button>(sender.object())) {
        button->setUserInteractionEnabled(false);
        std::weak_ptr<Button> weakButton = button;
        px::dispatch::Queue::main()->after(0.5, [weakButton]() {
            if (auto b = weakButton.lock()) b->setUserInteractionEnabled(true);
        });
    }
    auto nav = navigationController();
    QXWalletProgressHUD::hideAllHUDsForViewAnimated(nav ? nav->view() : view(), true);
    const bool animated = sender.isNumber() ? sender.boolValue() : true;
    if (nav && !nav->viewControllers().empty() && nav->viewControllers().front().get() == this) {
        QXWalletUIStackManager::shareInstance()->popUIStackRootViewController(animated);
    } else if (nav) {
        const auto& stack = nav->viewControllers();
        auto it =
            std::find_if(stack.begin(), stack.end(), [this](const ViewControllerRef& vc) { return vc.get() == this; });
        if (it != stack.end() && it != stack.begin()) nav->popToViewControllerAnimated(*(it - 1), animated);
    }
    hasGoBack_ = true;
}

void QXWalletBaseViewController::setRightButtonTitleWithFont(const px::String& title, const FontRef& font) {
    if (!rightButton_) return;  // the bar buttons come with the view
    rightButton_->setTitleForState(title, ControlStateNormal);
    rightButton_->titleLabel()->setFont(font);
    float width = static_cast<float>(sizeWithFont(title, font).width);
    rightButton_->setFrame(Rect(0, 0, std::ceil(width) + 20, 50));
    // The bar places the wider button again (else it keeps the slot of the narrow one and the
    // title runs past the screen's edge, out of reach of a tap).
    for (const auto& item : navigationItem()->rightBarButtonItems())
        if (item && item->customView() == rightButton_) item->setCustomView(rightButton_);
}

void QXWalletBaseViewController::rightItemClick(const px::Value& sender) {
    PX_HOOK_POINT(this, kClass, "rightItemClick:", sender);
}

void QXWalletBaseViewController::btnSetUserInteractionEnabled(const px::Value& sender) {
    if (auto button = std::dynamic_pointer_cast<Button>(sender.object())) button->setUserInteractionEnabled(true);
}

void QXWalletBaseViewController::actionSheetClickedButtonAtIndex(const ActionSheetRef&, long) {}

void QXWalletBaseViewController::setCurStatusBar() {
    if (!QXWalletSystemAtLeast7()) return;
    auto style = QXWalletNavigationAppearance::current().statusBarStyle;
    ApplicationServices::shared()->setStatusBarStyle(static_cast<StatusBarStyle>(style));
}

}  // namespace qxw
