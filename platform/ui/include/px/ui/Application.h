#pragma once
#include <memory>
#include <vector>

#include <px/ui/Responder.h>
#include <px/ui/Window.h>

namespace px::ui {

class Application;
using ApplicationRef = std::shared_ptr<Application>;

// The application object (this layer: windows and the key window; the
// application layer adds status bar, URLs, life-cycle notifications).
// One per session (process-wide when no session runs).
class Application : public Responder {
public:
    static ApplicationRef sharedApplication();
    static ApplicationRef create();

    // Visible windows by level (equal levels: in the order they became visible).
    std::vector<WindowRef> windows() const;
    WindowRef keyWindow() const { return keyWindow_.lock(); }
    ObjectRef delegate() const { return delegate_.lock(); }
    void setDelegate(const ObjectRef& d) { delegate_ = d; }
    // The front window's first responder.
    ResponderRef firstResponder() const;

    // Touches are ignored (synthetic touches are dropped) while the count is above 0.
    void beginIgnoringInteractionEvents() { ++ignoring_; }
    void endIgnoringInteractionEvents() {
        if (ignoring_ > 0) --ignoring_;
    }
    bool isIgnoringInteractionEvents() const { return ignoring_ > 0; }

    ResponderRef nextResponder() const override { return nullptr; }
    String className() const override { return "UIApplication"; }

    // Used by windows.
    void windowDidBecomeVisible(const WindowRef& w);
    void windowDidHide(const Window* w);
    void setKeyWindow(const WindowRef& w);

protected:
    Application() = default;
    friend struct UiAccess;
    std::vector<std::weak_ptr<Window>> windows_;
    std::weak_ptr<Window> keyWindow_;
    std::weak_ptr<Object> delegate_;
    int ignoring_ = 0;
};

using UIApplication = Application;

}  // namespace px::ui
