#pragma once
#include <memory>
#include <vector>

#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/URL.h>
#include <px/ui/Image.h>
#include <px/ui/ViewController.h>

namespace px::ui {

enum class ApplicationState { Active = 0, Inactive = 1, Background = 2 };

// Names of the application's life-cycle notifications (posted on the
// dispatch notification centre with the shared application as object).
inline const char* const ApplicationDidFinishLaunchingNotification = "UIApplicationDidFinishLaunchingNotification";
inline const char* const ApplicationDidBecomeActiveNotification = "UIApplicationDidBecomeActiveNotification";
inline const char* const ApplicationWillResignActiveNotification = "UIApplicationWillResignActiveNotification";
inline const char* const ApplicationDidEnterBackgroundNotification = "UIApplicationDidEnterBackgroundNotification";
inline const char* const ApplicationWillEnterForegroundNotification = "UIApplicationWillEnterForegroundNotification";
inline const char* const ApplicationWillTerminateNotification = "UIApplicationWillTerminateNotification";

// The URL of this app's page in the system settings (opened through the
// router like any URL: a test registers the "app-settings" scheme to see it).
inline const char* const ApplicationOpenSettingsURLString = "app-settings:";

// The application's services beyond its windows (one per session, with the
// shared application): status bar, idle timer, badge, URLs to other apps
// through the device's URL router, and the life-cycle states with their
// notifications.
class ApplicationServices : public Object {
public:
    static std::shared_ptr<ApplicationServices> shared();
    static std::shared_ptr<ApplicationServices> create();

    StatusBarStyle statusBarStyle() const { return statusBarStyle_; }
    void setStatusBarStyle(StatusBarStyle s) { statusBarStyle_ = s; }
    void setStatusBarStyleAnimated(StatusBarStyle s, bool) { statusBarStyle_ = s; }
    bool isStatusBarHidden() const { return statusBarHidden_; }
    void setStatusBarHidden(bool h) { statusBarHidden_ = h; }
    void setStatusBarHiddenWithAnimation(bool h, int) { statusBarHidden_ = h; }
    // Asks the key window's front controller (top of the presentation chain,
    // the top of a navigation stack) for its style and hidden answers.
    void updateStatusBarAppearance();
    bool isIdleTimerDisabled() const { return idleTimerDisabled_; }
    void setIdleTimerDisabled(bool d) { idleTimerDisabled_ = d; }
    long applicationIconBadgeNumber() const { return badge_; }
    void setApplicationIconBadgeNumber(long n) { badge_ = n; }
    bool isNetworkActivityIndicatorVisible() const { return networkIndicator_; }
    void setNetworkActivityIndicatorVisible(bool v) { networkIndicator_ = v; }

    // URLs: routed to the app owning the scheme on this device (none without a session).
    bool canOpenURL(const String& url) const;
    bool openURL(const String& url);
    bool canOpenURL(const URLRef& url) const { return url && canOpenURL(url->absoluteString()); }
    bool openURL(const URLRef& url) { return url && openURL(url->absoluteString()); }
    // Every URL openURL was asked for, in order (also refused ones).
    const std::vector<String>& openedURLs() const { return opened_; }

    // Life cycle (tests and the demo host drive these). Each posts its
    // notifications in the platform's order and moves applicationState.
    ApplicationState applicationState() const { return state_; }
    void finishLaunching();  // did-finish-launching, did-become-active
    void enterBackground();  // will-resign-active, did-enter-background
    void enterForeground();  // will-enter-foreground, did-become-active
    void resignActive();     // will-resign-active (an alert of the system, a call)
    void becomeActive();     // did-become-active
    void terminate();        // will-terminate

    String className() const override { return "PXApplicationServices"; }

protected:
    ApplicationServices() = default;
    friend struct UiAccess;
    void post(const char* name);
    StatusBarStyle statusBarStyle_ = StatusBarStyle::Default;
    bool statusBarHidden_ = false, idleTimerDisabled_ = false, networkIndicator_ = false;
    long badge_ = 0;
    std::vector<String> opened_;
    ApplicationState state_ = ApplicationState::Inactive;
};

// The general pasteboard (one per device session): a string, strings, an image.
class Pasteboard : public Object {
public:
    static std::shared_ptr<Pasteboard> generalPasteboard();
    static std::shared_ptr<Pasteboard> create();
    // The first string (nil when none); setting nil clears.
    String string() const { return strings_.empty() ? String() : strings_.front(); }
    void setString(const String& s);
    const std::vector<String>& strings() const { return strings_; }
    void setStrings(std::vector<String> s) {
        strings_ = std::move(s);
        ++changeCount_;
    }
    ImageRef image() const { return image_; }
    void setImage(const ImageRef& i) {
        image_ = i;
        ++changeCount_;
    }
    long changeCount() const { return changeCount_; }
    String className() const override { return "UIPasteboard"; }

protected:
    Pasteboard() = default;
    friend struct UiAccess;
    std::vector<String> strings_;
    ImageRef image_;
    long changeCount_ = 0;
};

using UIPasteboard = Pasteboard;

}  // namespace px::ui
