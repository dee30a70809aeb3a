#pragma once
#include <px/ui/ViewController.h>

namespace qxw {

// Where a wallet screen's touchable content starts in its view. The screen's view fills its
// navigation controller's view, whose bar (with the status bar above it) lies over the top of it
// and takes the touches there: the bar's bottom in the screen's view once the view is in the
// navigation view, else where it will lie (from the top of the navigation view); 0 without a
// navigation controller or with its bar hidden.
double QXWalletTopBelowNavigationBar(const px::ui::ViewControllerRef& vc);

}  // namespace qxw
