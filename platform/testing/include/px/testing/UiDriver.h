#pragma once
#include <memory>
#include <vector>

#include <px/base/String.h>
#include <px/ui/NavigationController.h>
#include <px/ui/View.h>
#include <px/ui/ViewController.h>
#include <px/ui/WebView.h>
#include <px/ui/Window.h>

namespace px::testing {

// Plays the user's part on the front screen of the session's application, as
// a test or the demo host needs it: finds views, taps them through hit
// testing, types through the first responder, answers the alert or sheet
// that is up, reads the navigation stack and prints the screen as text.
//
// The front screen is the key window (else the front visible window): its
// view tree from the view of the front-most controller presented over the
// whole screen on (what such a controller covers is not on screen), plus the
// views of presented controllers that are not in any window, plus every
// visible window above it (the keyboard window holding a text input's input
// view, such as a secure number pad, is found, tapped and printed). Only displayed
// views count: a hidden view, one with alpha below 0.01, and everything
// inside them are skipped. Searches answer front-most first (the order a
// finger meets the views: later siblings before earlier ones, subviews
// before their superview).
// An element of a page shown in a web view of the front screen.
struct PageElementRef {
    px::ui::WebViewRef webView;
    px::ui::PageElement element;
    explicit operator bool() const { return webView != nullptr; }
};

class UiDriver {
public:
    // The window and controllers.
    static px::ui::WindowRef window();
    // The root controller's presentation chain ends here (nil without a root).
    static px::ui::ViewControllerRef frontController();
    // The front-most presented controller (nil when nothing is presented).
    static px::ui::ViewControllerRef presentedController();
    // The navigation controller in front: the front controller itself, its
    // navigation controller, else the nearest one down the presentation chain.
    static px::ui::NavigationControllerRef navigationController();
    // Titles (navigation item title, else the controller's title) and class
    // names of the front navigation controller's stack, root first.
    static std::vector<String> navigationTitles();
    static std::vector<String> navigationClasses();

    // The displayed views of the front screen, front-most first.
    static std::vector<px::ui::ViewRef> frontViews();
    // The text a view shows: a label's text, a button's current title, a
    // text field's or text view's text (a secure field's never), else nil.
    static String textOf(const px::ui::ViewRef& view);
    // Views whose shown text, or text field placeholder, equals the text.
    static std::vector<px::ui::ViewRef> findAllByText(const String& text);
    static px::ui::ViewRef findByText(const String& text);
    static px::ui::ViewRef findByTag(long tag);
    static std::vector<px::ui::ViewRef> findAllByClassName(const String& className);
    static px::ui::ViewRef findByClassName(const String& className);
    static px::ui::ViewRef findByAccessibilityLabel(const String& label);
    template <class T>
    static std::shared_ptr<T> findByTextAs(const String& text) {
        for (auto& v : findAllByText(text))
            if (auto t = std::dynamic_pointer_cast<T>(v)) return t;
        return nullptr;
    }

    // Taps the centre of the view (in window coordinates) with a synthetic
    // touch that begins and ends there, as a finger would: hit testing picks
    // the view that gets it. True when the touch landed on the view, inside
    // it, or on a view that holds it (a label's touch goes to its container;
    // a view with user interaction off passes it on the same way); false when
    // the view is in no window or not displayed, an alert or sheet is up, or a view in front
    // of it took the touch (that view got it then).
    static bool tap(const px::ui::ViewRef& view);
    // Taps the front-most displayed view showing the text / the button with
    // the current title; false when there is none.
    static bool tapText(const String& text);
    static bool tapButton(const String& title);

    // Typing as the keyboard does: the field becomes first responder
    // (becomeFirstResponder, which may refuse), then each character goes in
    // through the field's keyboard path, so the delegate may refuse it. False
    // when the field did not become first responder.
    static bool typeTextInto(const px::ui::ViewRef& field, const String& text);
    // Into the current first responder; false when none takes text.
    static bool typeText(const String& text);
    // The keyboard's delete key, times over, on the first responder.
    static bool deleteBackward(int times = 1);
    // The key window's first responder (nil when none).
    static px::ui::ResponderRef firstResponder();

    // The alert, action sheet or alert controller that is up.
    static bool isAlertShown();
    static String alertTitle();
    static String alertMessage();
    static std::vector<String> alertButtonTitles();
    static bool answerAlert(const String& buttonTitle);
    static bool answerAlertAtIndex(long index);

    // Pages in the web views of the front screen (front-most web view first, each page's
    // elements in document order): texts, fields, buttons and links as a person sees them.
    static std::vector<PageElementRef> pageElements();
    // The first element with the id / showing the text (a text, a button's or link's words,
    // a field's placeholder); a false reference when there is none.
    static PageElementRef findPageElementById(const String& id);
    static PageElementRef findPageElementByText(const String& text);
    // A tap on the element (its click() in the page) / typing into a field character by
    // character; false when the element is no longer on the page or takes no text.
    static bool tapPageElement(const PageElementRef& element);
    static bool typeIntoPageElement(const PageElementRef& element, const String& text);

    // The front screen as indented text, one line per displayed view:
    // class, frame "(x y; w h)", the text it shows, its states, then the
    // alerts and sheets that are up (title, message, buttons in index order). A web view's
    // page follows its line: title and URL, then its texts, fields, buttons and links.
    static String screenText();

    // Pumps the main run loop until a displayed view or page shows the text (or, with
    // an alert up, the alert's title, message or a button shows it); false
    // after the timeout on the clock in use.
    static bool runUntilVisible(const String& text, double timeoutSeconds = 5);
};

}  // namespace px::testing
