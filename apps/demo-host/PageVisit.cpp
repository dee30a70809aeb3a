/*
 * Opens the sandbox's sign-in page in a web view on a pushed screen, signs in through the page's
 * form and checks the greeting. The steps are chained through `ok`: the first failure skips the
 * later ones, but the screen is popped either way.
 */
#include "PageVisit.h"

#include <cstdio>

#include <px/net/URLRequest.h>
#include <sandbox/ScriptPageRoutes.h>
#include <px/testing/UiDriver.h>
#include <px/ui/ScriptPageEngine.h>
#include <px/ui/ViewController.h>
#include <px/ui/WebView.h>

namespace demo {

namespace {

using px::testing::UiDriver;

void say(const char* line) {
    std::printf("demo-host: %s\n", line);
    std::fflush(stdout);
}

}  // namespace

bool visitSandboxPage(const px::ui::NavigationControllerRef& nav, const px::String& pageURL, const RunUntil& runUntil,
                      double stepSeconds) {
    say("a sandbox page with scripts: the sign-in page in a web view");
    auto screen = px::ui::ViewController::create();
    screen->setTitle("Sandbox page");
    px::ui::ViewRef view = screen->view();
    auto web = px::ui::WebView::createWithFrame(view->bounds());
    // The engine is put in place before loadRequest, so the page is loaded with it from the start.
    web->setEngine(px::ui::ScriptPageEngine::create());
    view->addSubview(web);
    nav->pushViewControllerAnimated(screen, false);
    web->loadRequest(px::net::URLRequest::create(pageURL));

    // The inner lambda keeps the pointer, not a copy of the text, so the text must outlive the
    // wait; string literals do.
    auto shows = [](const char* text) { return [text] { return bool(UiDriver::findPageElementByText(text)); }; };
    bool ok = runUntil(shows("Welcome to the sandbox (2 fields)"), stepSeconds);
    if (!ok) say("the sandbox page did not come up");
    // The user signs in as alice with the page's test password.
    ok = ok && UiDriver::typeIntoPageElement(UiDriver::findPageElementByText("Your name"), "alice");
    ok = ok && UiDriver::typeIntoPageElement(UiDriver::findPageElementByText("Password"), sandbox::kPagePassword);
    ok = ok && UiDriver::tapPageElement(UiDriver::findPageElementByText("Sign in"));
    ok = ok && runUntil(shows("Hello, alice"), stepSeconds);
    // When the page never came up, this line is printed as well as the earlier one. On success the
    // title is read while the web view is still on screen.
    if (!ok) say("the sandbox page did not greet the user");
    else
        say(("the page greets the user; its title: " + web->stringByEvaluatingJavaScriptFromString("document.title"))
                .c_str());

    nav->popViewControllerAnimated(false);
    // Waits for the pop to take effect; its outcome doesn't change the answer.
    runUntil([&] { return nav->topViewController() != screen; }, stepSeconds);
    return ok;
}

}  // namespace demo
