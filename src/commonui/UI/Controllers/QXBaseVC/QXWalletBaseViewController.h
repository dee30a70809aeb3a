#pragma once
#include <memory>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/ActionSheet.h>
#include <px/ui/Button.h>
#include <px/ui/Font.h>
#include <px/ui/ImageView.h>
#include <px/ui/Label.h>
#include <px/ui/NavigationController.h>

#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackBaseViewController.h"

namespace qxw {

// The base of every wallet screen: the wallet's navigation bar (back button, hidden right
// button, a title of three labels and an icon), the back action, the tracker's life-cycle
// reports and portrait only. It is the delegate of the action sheets its screens show.
class QXWalletBaseViewController : public QXWalletUIStackBaseViewController,
                                   public px::ui::ActionSheetDelegateClickedButton {
    PX_CLASS("QXWalletBaseViewController")
    // Through the plain initialiser (which reports the creation to the tracker twice).
    static std::shared_ptr<QXWalletBaseViewController> create();
    static std::shared_ptr<QXWalletBaseViewController> createWithNibNameBundle(const px::String& nibName,
                                                                               const px::ObjectRef& bundle);
    void init() override;
    void initWithNibNameBundle(const px::String& nibName, const px::ObjectRef& bundle) override;
    ~QXWalletBaseViewController() override;

    // YES when this screen is the first of its navigation stack (going back leaves the wallet).
    bool isLeaveTulVanWallet();
    virtual void buildNavigationBar();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;

    // The back action. sender: the tapped button (locked for 0.5 s), a number (its bool value
    // says whether to animate) or nil.
    virtual void goBack(const px::Value& sender);
    void setRightButtonTitleWithFont(const px::String& title, const px::ui::FontRef& font);
    virtual void rightItemClick(const px::Value& sender);
    // Unlocks a button that a tap locked.
    virtual void btnSetUserInteractionEnabled(const px::Value& sender);
    // Nothing here; screens that show action sheets override it.
    void actionSheetClickedButtonAtIndex(const px::ui::ActionSheetRef& actionSheet, long buttonIndex) override;
    void setCurStatusBar();

    px::ui::StatusBarStyle preferredStatusBarStyle() const override { return px::ui::StatusBarStyle::LightContent; }
    bool shouldAutorotateToInterfaceOrientation(long orientation) const { return orientation == 1; }
    unsigned supportedInterfaceOrientations() const override { return px::ui::InterfaceOrientationMaskPortrait; }
    bool shouldAutorotate() const override { return true; }

    // Tracker reports: each sends the mapped message to the tracker service when it has one.
    void autoInitViewController();
    void autoViewDealloc();
    void autoViewDidLoadStart();
    void autoViewDidLoadEnd();
    void autoViewVillAppear();
    void autoViewDidAppear();
    void autoViewWillDisAppear();
    void autoViewDidDisAppear();

    px::ui::LabelRef myTitleLabel() const { return myTitleLabel_; }
    void setMyTitleLabel(const px::ui::LabelRef& l) { myTitleLabel_ = l; }
    px::ui::LabelRef myTopTitleLabel() const { return myTopTitleLabel_; }
    void setMyTopTitleLabel(const px::ui::LabelRef& l) { myTopTitleLabel_ = l; }
    px::ui::LabelRef myBottomTitleLabel() const { return myBottomTitleLabel_; }
    void setMyBottomTitleLabel(const px::ui::LabelRef& l) { myBottomTitleLabel_ = l; }
    px::ui::ImageViewRef myBottomTitleIcon() const { return myBottomTitleIcon_; }
    void setMyBottomTitleIcon(const px::ui::ImageViewRef& i) { myBottomTitleIcon_ = i; }
    px::ui::ButtonRef leftButton() const { return leftButton_; }
    void setLeftButton(const px::ui::ButtonRef& b) { leftButton_ = b; }
    px::ui::ButtonRef rightButton() const { return rightButton_; }
    void setRightButton(const px::ui::ButtonRef& b) { rightButton_ = b; }
    bool hasGoBack() const { return hasGoBack_; }
    void setHasGoBack(bool g) { hasGoBack_ = g; }
    px::ObjectRef navDelegate() const { return navDelegate_.lock(); }
    void setNavDelegate(const px::ObjectRef& d) { navDelegate_ = d; }
    px::ui::ViewRef titleViewBase() const { return titleViewBase_; }
    px::ObjectRef tracker() const { return tracker_; }

protected:
    QXWalletBaseViewController() = default;
    friend struct px::ui::UiAccess;

private:
    void lookUpTracker();
    void report(const char* selector);
    bool titleViewsBuilt_ = false;
    px::ui::LabelRef myTitleLabel_, myTopTitleLabel_, myBottomTitleLabel_;
    px::ui::ImageViewRef myBottomTitleIcon_;
    px::ui::ButtonRef leftButton_, rightButton_;
    px::ui::ViewRef titleViewBase_;
    bool hasGoBack_ = false;
    std::weak_ptr<px::Object> navDelegate_;
    px::ObjectRef tracker_;
};

}  // namespace qxw
