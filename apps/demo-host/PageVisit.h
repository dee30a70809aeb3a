#pragma once
#include <functional>

#include <px/base/String.h>
#include <px/ui/NavigationController.h>

namespace demo {

// Runs the loop until the condition holds (at most the seconds given), printing each new screen.
using RunUntil = std::function<bool(const std::function<bool()>& done, double seconds)>;

// Visits the sandbox's sign-in page in a web view whose page scripts run: pushes a screen with
// the web view, waits until the page's script has written its heading, types the user's name
// and the page's test password into the form, taps "Sign in" and waits for the greeting the
// server answers (which the answer page's script puts in its title). Pops the screen after.
// Answers whether the greeting came.
bool visitSandboxPage(const px::ui::NavigationControllerRef& nav, const px::String& pageURL, const RunUntil& runUntil,
                      double stepSeconds);

}  // namespace demo
