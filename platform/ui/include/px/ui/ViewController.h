#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <px/base/String.h>
#include <px/ui/BarButtonItem.h>
#include <px/ui/Make.h>
#include <px/ui/Responder.h>
#include <px/ui/View.h>

namespace px::ui {

class ViewController;
class NavigationController;
using ViewControllerRef = std::shared_ptr<ViewController>;

enum class StatusBarStyle { Default = 0, LightContent = 1 };
enum InterfaceOrientationMask : unsigned {
    InterfaceOrientationMaskPortrait = 1u << 1,
    InterfaceOrientationMaskPortraitUpsideDown = 1u << 2,
    InterfaceOrientationMaskLandscapeRight = 1u << 3,
    InterfaceOrientationMaskLandscapeLeft = 1u << 4,
    InterfaceOrientationMaskLandscape = (1u << 3) | (1u << 4),
    InterfaceOrientationMaskAll = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4),
    InterfaceOrientationMaskAllButUpsideDown = (1u << 1) | (1u << 3) | (1u << 4),
};
enum class ModalPresentationStyle {
    FullScreen = 0,
    PageSheet = 1,
    FormSheet = 2,
    CurrentContext = 3,
    Custom = 4,
    OverFullScreen = 5,
    OverCurrentContext = 6
};
enum class ModalTransitionStyle { CoverVertical = 0, FlipHorizontal = 1, CrossDissolve = 2, PartialCurl = 3 };
enum RectEdge : unsigned {
    RectEdgeNone = 0,
    RectEdgeTop = 1,
    RectEdgeLeft = 2,
    RectEdgeBottom = 4,
    RectEdgeRight = 8,
    RectEdgeAll = 15
};

// Seconds an animated transition (push, pop, present, dismiss) takes on the
// dispatch clock; a transition without animation ends on the next turn of
// the main queue.
inline constexpr double kTransitionDuration = 0.35;

// A view controller. Its view loads lazily on the first view() (loadView,
// then viewDidLoad). Appearance callbacks come in pairs: will… when a
// transition starts, did… when it ends (see docs/platform/ui.md for the
// orders of push, pop, present and dismiss). Children receive their
// parent's appearance callbacks after the parent.
//
// Subclasses are made with createAs<T>(…): the object is constructed, then
// init() runs (which runs initWithNibNameBundle(nil, nil), the designated
// initialiser). Controllers are released on the main thread.
class ViewController : public Responder {
public:
    static ViewControllerRef create();
    static ViewControllerRef createWithNibNameBundle(const String& nibName, const ObjectRef& bundle);
    template <class T, class... A>
    static std::shared_ptr<T> createAs(A&&... a) {
        auto p = make<T>(std::forward<A>(a)...);
        p->init();
        return p;
    }
    virtual void init();
    virtual void initWithNibNameBundle(const String& nibName, const ObjectRef& bundle);
    const String& nibName() const { return nibName_; }

    // The view.
    ViewRef view();
    void setView(const ViewRef& v);
    bool isViewLoaded() const { return view_ != nullptr; }
    void loadViewIfNeeded() { (void)view(); }
    ViewRef viewIfLoaded() const { return view_; }
    // The default makes a plain view the size of the main screen.
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { (void)animated; }
    virtual void viewDidAppear(bool animated) { (void)animated; }
    virtual void viewWillDisappear(bool animated) { (void)animated; }
    virtual void viewDidDisappear(bool animated) { (void)animated; }
    // Around the layout pass of the default view.
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}
    virtual void didReceiveMemoryWarning() {}
    // Appearance: true between viewDidAppear and viewWillDisappear.
    bool isVisible() const { return appearance_ == Appearance::Shown; }
    bool isBeingPresented() const { return beingPresented_; }
    bool isBeingDismissed() const { return beingDismissed_; }
    bool isMovingToParentViewController() const { return movingTo_; }
    bool isMovingFromParentViewController() const { return movingFrom_; }
    // Sends viewWill(Dis)Appear once per transition (a repeated call is ignored),
    // and the did… callback at endAppearanceTransition.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();

    // Texts and items.
    const String& title() const { return title_; }
    virtual void setTitle(const String& t);
    NavigationItemRef navigationItem();
    bool hidesBottomBarWhenPushed() const { return hidesBottomBar_; }
    void setHidesBottomBarWhenPushed(bool h) { hidesBottomBar_ = h; }
    std::vector<BarButtonItemRef> toolbarItems() const { return toolbarItems_; }
    void setToolbarItems(std::vector<BarButtonItemRef> items) { toolbarItems_ = std::move(items); }

    // Status bar and orientation answers (overridable).
    virtual StatusBarStyle preferredStatusBarStyle() const { return StatusBarStyle::Default; }
    virtual bool prefersStatusBarHidden() const { return false; }
    // Asks the window's front controller again and applies its answers to the application.
    void setNeedsStatusBarAppearanceUpdate();
    virtual bool shouldAutorotate() const { return true; }
    virtual unsigned supportedInterfaceOrientations() const { return InterfaceOrientationMaskAllButUpsideDown; }

    // Presentation. presentingViewController is the root of the presenter's
    // hierarchy (the controller itself when it has no parent, or the nearest
    // ancestor that defines the presentation context). Presenting while a
    // controller is already presented does nothing (a warning is logged).
    // Dismissing asks the presented controller (or, from the presented one,
    // its presenter) to go, with what it presented.
    using Completion = std::function<void()>;
    void presentViewControllerAnimatedCompletion(const ViewControllerRef& vc, bool animated, Completion completion);
    void dismissViewControllerAnimatedCompletion(bool animated, Completion completion);
    ViewControllerRef presentingViewController() const { return presenting_.lock(); }
    ViewControllerRef presentedViewController() const { return presented_; }
    // The controller on top of this one's presentation chain (itself when it presents nothing).
    ViewControllerRef topPresented();
    ModalPresentationStyle modalPresentationStyle() const { return presentationStyle_; }
    void setModalPresentationStyle(ModalPresentationStyle s) { presentationStyle_ = s; }
    // Whether a controller presented in this style hides its presenter (and takes its appearance).
    static bool coversPresenter(ModalPresentationStyle s);
    ModalTransitionStyle modalTransitionStyle() const { return transitionStyle_; }
    void setModalTransitionStyle(ModalTransitionStyle s) { transitionStyle_ = s; }
    bool definesPresentationContext() const { return definesContext_; }
    void setDefinesPresentationContext(bool d) { definesContext_ = d; }

    // Children.
    const std::vector<ViewControllerRef>& childViewControllers() const { return children_; }
    // Calls the child's willMoveToParentViewController(this); the caller adds
    // the view and calls didMoveToParentViewController.
    void addChildViewController(const ViewControllerRef& child);
    // Calls didMoveToParentViewController(nil) (the caller called willMove… first).
    void removeFromParentViewController();
    virtual void willMoveToParentViewController(const ViewControllerRef& parent) { (void)parent; }
    virtual void didMoveToParentViewController(const ViewControllerRef& parent) { (void)parent; }
    ViewControllerRef parentViewController() const { return parent_.lock(); }
    // The nearest navigation controller among the ancestors (nil when none,
    // also for a controller just popped).
    std::shared_ptr<NavigationController> navigationController() const;

    bool automaticallyAdjustsScrollViewInsets() const { return adjustsInsets_; }
    void setAutomaticallyAdjustsScrollViewInsets(bool a) { adjustsInsets_ = a; }
    unsigned edgesForExtendedLayout() const { return edges_; }
    void setEdgesForExtendedLayout(unsigned e) { edges_ = e; }
    bool extendedLayoutIncludesOpaqueBars() const { return includesOpaqueBars_; }
    void setExtendedLayoutIncludesOpaqueBars(bool b) { includesOpaqueBars_ = b; }

    ResponderRef nextResponder() const override;
    String className() const override { return "UIViewController"; }
    ~ViewController() override;

    // Installs how a window shows its root controller (done by the first
    // controller made; tests need not call it).
    static void installWindowSupport();

protected:
    ViewController() = default;
    friend struct UiAccess;
    friend class NavigationController;
    enum class Appearance { Hidden, Appearing, Shown, Disappearing };
    // Sends the appearance callback to the controller, then forwards it to
    // children whose appearance the controller does not manage itself.
    virtual void forwardAppearanceToChildren(bool appearing, bool animated, bool begin);
    void finishPresentation(const ViewControllerRef& vc, Completion completion);
    void finishDismissal(const ViewControllerRef& vc, Completion completion);

    String nibName_, title_;
    ViewRef view_;
    NavigationItemRef navigationItem_;
    bool hidesBottomBar_ = false;
    std::vector<BarButtonItemRef> toolbarItems_;
    Appearance appearance_ = Appearance::Hidden;
    bool appearanceAnimated_ = false;
    bool beingPresented_ = false, beingDismissed_ = false, movingTo_ = false, movingFrom_ = false;
    std::weak_ptr<ViewController> presenting_;
    ViewControllerRef presented_;
    ModalPresentationStyle presentationStyle_ = ModalPresentationStyle::FullScreen;
    ModalTransitionStyle transitionStyle_ = ModalTransitionStyle::CoverVertical;
    bool definesContext_ = false;
    std::vector<ViewControllerRef> children_;
    std::weak_ptr<ViewController> parent_;
    bool adjustsInsets_ = true;
    unsigned edges_ = RectEdgeAll;
    bool includesOpaqueBars_ = false;
};

using UIViewController = ViewController;

// Runs fn when a transition ends: after kTransitionDuration on the clock
// when animated, else on the next turn of the main queue.
void afterTransition(bool animated, std::function<void()> fn);

}  // namespace px::ui
