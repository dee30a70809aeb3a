/*
 * Tracks the visible windows and the key window, and finds the first responder from them. Windows
 * report when they show or hide, and the application holds them only weakly, so expired entries
 * have to be filtered out.
 */
#include <px/ui/Application.h>

#include <algorithm>

#include <px/system/Session.h>

namespace px::ui {

ApplicationRef Application::create() { return make<Application>(); }

// A running session has its own instance; outside one, a single process-wide instance is used, so
// state isn't shared between the two.
ApplicationRef Application::sharedApplication() {
    if (system::Session::isRunning()) return system::session().singleton<Application>();
    static ApplicationRef processWide = create();
    return processWide;
}

std::vector<WindowRef> Application::windows() const {
    std::vector<WindowRef> out;
    for (auto& w : windows_)
        if (auto s = w.lock()) out.push_back(s);
    // The sort has to be stable: windows of equal level stay in the order they were shown, which
    // leaves the frontmost one last.
    std::stable_sort(out.begin(), out.end(),
                     [](const WindowRef& a, const WindowRef& b) { return a->windowLevel() < b->windowLevel(); });
    return out;
}

ResponderRef Application::firstResponder() const {
    auto ws = windows();
    if (auto k = keyWindow()) return k->firstResponder();
    return ws.empty() ? nullptr : ws.back()->firstResponder();
}

void Application::windowDidBecomeVisible(const WindowRef& w) {
    // Removing the old entry first avoids a duplicate and moves a window that is shown again to
    // the end.
    windowDidHide(w.get());
    windows_.push_back(w);
}

void Application::windowDidHide(const Window* w) {
    windows_.erase(std::remove_if(windows_.begin(), windows_.end(),
                                  [&](const std::weak_ptr<Window>& x) {
                                      auto s = x.lock();
                                      return !s || s.get() == w;
                                  }),
                   windows_.end());
}

void Application::setKeyWindow(const WindowRef& w) {
    auto old = keyWindow_.lock();
    if (old == w) return;
    // Stored before the callbacks, so both windows already see the new key window; the old one
    // resigns before the new one takes over.
    keyWindow_ = w;
    if (old) old->resignKeyWindow();
    if (w) w->becomeKeyWindow();
}

}  // namespace px::ui
