/*
 * Holds the services around the application: its lifecycle state, URL opening, the status bar and
 * the pasteboard. Lifecycle calls change state_ first and then post the matching notification, so
 * observers read the new state. A move between foreground and background passes through Inactive,
 * and repeated calls for a state already reached post nothing. URL calls go to the router of the
 * current session's device.
 */
#include <px/ui/ApplicationServices.h>

#include <px/dispatch/NotificationCenter.h>
#include <px/system/Session.h>
#include <px/ui/Application.h>
#include <px/ui/NavigationController.h>

namespace px::ui {

std::shared_ptr<ApplicationServices> ApplicationServices::create() { return make<ApplicationServices>(); }

std::shared_ptr<ApplicationServices> ApplicationServices::shared() {
    if (system::Session::isRunning()) return system::session().singleton<ApplicationServices>();
    static auto processWide = create();
    return processWide;
}

void ApplicationServices::updateStatusBarAppearance() {
    auto w = Application::sharedApplication()->keyWindow();
    auto vc = w ? w->rootViewController() : nullptr;
    if (!vc) return;
    // Walks down to the controller that is really in front, alternating between presented
    // controllers and navigation stacks. For a navigation controller whose top controller presents
    // another, it goes to the top controller and then to the presented one. An empty navigation
    // controller ends the walk and answers for itself.
    for (;;) {
        vc = vc->topPresented();
        auto nav = std::dynamic_pointer_cast<NavigationController>(vc);
        if (!nav || !nav->topViewController()) break;
        vc = nav->topViewController();
    }
    statusBarStyle_ = vc->preferredStatusBarStyle();
    statusBarHidden_ = vc->prefersStatusBarHidden();
}

bool ApplicationServices::canOpenURL(const String& url) const {
    auto s = system::Session::current();
    return s && s->device()->router()->canOpenURL(url);
}

bool ApplicationServices::openURL(const String& url) {
    // Recorded before routing, so opened_ also lists URLs that couldn't be opened or were
    // requested without a session.
    opened_.push_back(url);
    auto s = system::Session::current();
    return s && s->device()->router()->openURL(url, s->app()->bundleIdentifier());
}

void ApplicationServices::post(const char* name) {
    dispatch::NotificationCenter::defaultCenter()->postNotification(String(name), Application::sharedApplication());
}

void ApplicationServices::finishLaunching() {
    state_ = ApplicationState::Inactive;
    post(ApplicationDidFinishLaunchingNotification);
    // Launching posts two notifications in a row: finished launching while Inactive, then did
    // become active.
    becomeActive();
}

void ApplicationServices::resignActive() {
    if (state_ != ApplicationState::Active) return;
    state_ = ApplicationState::Inactive;
    post(ApplicationWillResignActiveNotification);
}

void ApplicationServices::becomeActive() {
    if (state_ == ApplicationState::Active) return;
    state_ = ApplicationState::Active;
    post(ApplicationDidBecomeActiveNotification);
}

void ApplicationServices::enterBackground() {
    if (state_ == ApplicationState::Background) return;
    // From Active this posts "will resign active" before "did enter background"; from Inactive
    // resignActive() returns early and only the second is posted.
    resignActive();
    state_ = ApplicationState::Background;
    post(ApplicationDidEnterBackgroundNotification);
}

void ApplicationServices::enterForeground() {
    if (state_ != ApplicationState::Background) return;
    state_ = ApplicationState::Inactive;
    post(ApplicationWillEnterForegroundNotification);
    becomeActive();
}

void ApplicationServices::terminate() {
    if (state_ == ApplicationState::Active) resignActive();
    // An application already in the background goes straight to the terminate notification;
    // otherwise it first passes through the same steps as entering the background.
    if (state_ != ApplicationState::Background) {
        state_ = ApplicationState::Background;
        post(ApplicationDidEnterBackgroundNotification);
    }
    post(ApplicationWillTerminateNotification);
}

std::shared_ptr<Pasteboard> Pasteboard::create() { return make<Pasteboard>(); }

std::shared_ptr<Pasteboard> Pasteboard::generalPasteboard() {
    if (system::Session::isRunning()) return system::session().singleton<Pasteboard>();
    static auto processWide = create();
    return processWide;
}

// A nil string just empties the pasteboard, while an empty one is stored. The change count rises
// in both cases, even if the content stays the same.
void Pasteboard::setString(const String& s) {
    strings_.clear();
    if (!s.isNil()) strings_.push_back(s);
    ++changeCount_;
}

}  // namespace px::ui
