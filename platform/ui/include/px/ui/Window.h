#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <px/ui/Screen.h>
#include <px/ui/Touch.h>
#include <px/ui/View.h>

namespace px::ui {

class ViewController;

inline constexpr double WindowLevelNormal = 0;
inline constexpr double WindowLevelStatusBar = 1000;
inline constexpr double WindowLevelAlert = 2000;

// A window: the root of a view tree, with a level, the key-window status,
// one first responder, layout and display passes over its tree, and the
// synthetic touch API the UI driver uses. Windows start hidden (as on the
// platform); the application lists the visible ones.
class Window : public View {
public:
    static WindowRef create();  // the main screen's bounds
    static WindowRef createWithFrame(const Rect& frame);
    void initWithFrame(const Rect& frame) override;

    double windowLevel() const { return level_; }
    void setWindowLevel(double l) { level_ = l; }
    ScreenRef screen() const { return screen_ ? screen_ : Screen::mainScreen(); }
    void setScreen(const ScreenRef& s) { screen_ = s; }
    void makeKeyWindow();
    void makeKeyAndVisible();
    bool isKeyWindow() const;
    virtual void becomeKeyWindow() {}
    virtual void resignKeyWindow() {}
    void setHidden(bool hidden) override;

    // The root view controller. The controller layer installs how its view
    // enters the window (setRootViewControllerHandler); without a handler
    // only the reference is kept.
    std::shared_ptr<ViewController> rootViewController() const { return root_; }
    void setRootViewController(const std::shared_ptr<ViewController>& vc);
    using RootHandler = std::function<void(Window&, const std::shared_ptr<ViewController>& old,
                                           const std::shared_ptr<ViewController>& now)>;
    static void setRootViewControllerHandler(RootHandler h);

    // The window's first responder (nil when none).
    ResponderRef firstResponder() const { return firstResponder_.lock(); }

    // The layout pass over the whole tree, and the display pass.
    void layoutPass() { layoutIfNeeded(); }
    void displayPass() { displayIfNeeded(); }

    // Synthetic touches at window points. touchBegan hit-tests the point;
    // gesture recognisers of the hit view and its ancestors see each touch
    // first, then the hit view (unless a recogniser that cancels touches in
    // its view has recognised). Nil from touchBegan when no view takes it.
    TouchRef touchBegan(Point windowPoint);
    void touchMoved(const TouchRef& touch, Point windowPoint);
    void touchEnded(const TouchRef& touch);
    void touchCancelled(const TouchRef& touch);
    // Began then ended at one point; answers the view that was hit.
    ViewRef tapAt(Point windowPoint);
    // Several touches at once (a multi-finger tap): all begin, then all end.
    ViewRef tapWithTouchesAt(const std::vector<Point>& windowPoints);

    // Converts a point of this window to the screen and back (windows are
    // placed in screen coordinates by their frame).
    Point convertPointToWindow(Point p, const WindowRef& w) const;

    ResponderRef nextResponder() const override;
    String className() const override { return "UIWindow"; }

protected:
    Window() = default;
    friend struct UiAccess;
    friend class Responder;
    friend class View;
    void deliver(const TouchRef& t, TouchPhase phase);

    double level_ = WindowLevelNormal;
    ScreenRef screen_;
    std::shared_ptr<ViewController> root_;
    std::weak_ptr<Responder> firstResponder_;
    std::vector<TouchRef> activeTouches_;
};

using UIWindow = Window;

}  // namespace px::ui
