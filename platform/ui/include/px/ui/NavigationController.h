#pragma once
#include <memory>
#include <vector>

#include <px/ui/GestureRecognizer.h>
#include <px/ui/NavigationBar.h>
#include <px/ui/ViewController.h>

namespace px::ui {

class NavigationController;
using NavigationControllerRef = std::shared_ptr<NavigationController>;

// The delegate's optional messages, one capability each.
class NavigationControllerDelegateWillShow {
public:
    virtual ~NavigationControllerDelegateWillShow() = default;
    virtual void navigationControllerWillShowViewControllerAnimated(const NavigationControllerRef& nc,
                                                                    const ViewControllerRef& vc, bool animated) = 0;
};
class NavigationControllerDelegateDidShow {
public:
    virtual ~NavigationControllerDelegateDidShow() = default;
    virtual void navigationControllerDidShowViewControllerAnimated(const NavigationControllerRef& nc,
                                                                   const ViewControllerRef& vc, bool animated) = 0;
};

// A stack of controllers; only the top one's view is in the navigation
// controller's view. A transition (push, pop, set) starts at once: the stack
// changes, the outgoing top gets viewWillDisappear and the incoming one
// viewWillAppear, then the delegate's willShow; when the transition ends
// (kTransitionDuration later when animated, the next main-queue turn when not)
// the outgoing view leaves, the outgoing controller gets viewDidDisappear
// (a popped one is already off the stack and has no parent), the incoming
// one viewDidAppear, then the delegate's didShow. A transition started while
// another runs first ends the running one.
// Appearance callbacks are sent while the navigation controller is on screen:
// shown (or appearing) through its parent, its presenter or its window, or,
// when nothing drives its appearance (no parent, not presented, not a
// window's root, nothing full-screen presented over it), while its view is
// in a window.
class NavigationController : public ViewController {
public:
    static NavigationControllerRef create();
    static NavigationControllerRef createWithRootViewController(const ViewControllerRef& root);
    virtual void initWithRootViewController(const ViewControllerRef& root);

    // Pushing a controller already on a stack throws NSInvalidArgumentException.
    virtual void pushViewControllerAnimated(const ViewControllerRef& vc, bool animated);
    // Nil when only the root is left.
    virtual ViewControllerRef popViewControllerAnimated(bool animated);
    // The controllers above vc (empty when vc is the top or not on the stack).
    virtual std::vector<ViewControllerRef> popToViewControllerAnimated(const ViewControllerRef& vc, bool animated);
    virtual std::vector<ViewControllerRef> popToRootViewControllerAnimated(bool animated);
    virtual void setViewControllersAnimated(const std::vector<ViewControllerRef>& vcs, bool animated);
    void setViewControllers(const std::vector<ViewControllerRef>& vcs) { setViewControllersAnimated(vcs, false); }
    const std::vector<ViewControllerRef>& viewControllers() const { return stack_; }
    ViewControllerRef topViewController() const { return stack_.empty() ? nullptr : stack_.back(); }
    // The top controller, or what it (or the navigation controller) presented on top.
    ViewControllerRef visibleViewController() const;
    bool isTransitioning() const { return transitioning_; }

    std::shared_ptr<NavigationBar> navigationBar();
    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool h) { setNavigationBarHiddenAnimated(h, false); }
    void setNavigationBarHiddenAnimated(bool hidden, bool animated);
    bool isToolbarHidden() const { return toolbarHidden_; }
    void setToolbarHidden(bool h) { toolbarHidden_ = h; }
    void setToolbarHiddenAnimated(bool h, bool) { toolbarHidden_ = h; }
    // The edge-swipe back gesture (enabled by default; its delegate may forbid it).
    GestureRecognizerRef interactivePopGestureRecognizer();

    ObjectRef delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<Object>& d) { delegate_ = d; }

    void loadView() override;
    String className() const override { return "UINavigationController"; }

protected:
    NavigationController() = default;
    friend struct UiAccess;
    void forwardAppearanceToChildren(bool appearing, bool animated, bool begin) override;
    void transition(const ViewControllerRef& from, const ViewControllerRef& to, bool animated,
                    std::vector<ViewControllerRef> removed);
    void finishRunning();
    bool isOnScreenByItsView() const;
    void install(const ViewControllerRef& vc);
    void adoptChild(const ViewControllerRef& vc);

    std::vector<ViewControllerRef> stack_;
    std::shared_ptr<NavigationBar> bar_;
    bool barHidden_ = false, toolbarHidden_ = true, transitioning_ = false;
    GestureRecognizerRef popGesture_;
    std::weak_ptr<Object> delegate_;
    std::function<void()> pending_;  // the end of the running transition
    unsigned generation_ = 0;
};

using UINavigationController = NavigationController;

}  // namespace px::ui
