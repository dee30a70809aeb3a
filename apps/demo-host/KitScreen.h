#pragma once
#include <px/ui/ViewController.h>

namespace demo {

// A wallet screen made of the UI kit, as the card form shows it: a base screen with the
// wallet's navigation bar, a card-number input cell (the user's digits typed in, formatted as
// they come) and the secure number pad under it.
px::ui::ViewControllerRef makeKitScreen();

// Whether the screen made by makeKitScreen is in a window and laid out.
bool kitScreenIsShown(const px::ui::ViewControllerRef& screen);

}  // namespace demo
