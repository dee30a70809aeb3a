#pragma once
#include <functional>

#include <px/base/String.h>
#include <px/ui/ViewController.h>

namespace demo {

// The wallet's cash desk screen anywhere under `root` (navigation stacks, children, presented
// screens and the wallet's own stacks); nil when there is none.
px::ui::ViewControllerRef findCashDesk(const px::ui::ViewControllerRef& root);

// What the cash desk shows as the way to pay: the bank and the masked card number (nil when
// it offers no card the demo can pay with).
px::String cashDeskCardText(const px::ui::ViewControllerRef& desk);

// The user's part at the cash desk: pays the desk's order with its first usable debit card and
// the typed pay password, then has the result announced as the result screen does. `done`
// gets whether the pay settled and the server's message otherwise. The password is handed on
// and not kept.
void payAtCashDesk(const px::ui::ViewControllerRef& desk, const px::String& password,
                   std::function<void(bool paid, const px::String& message)> done);

}  // namespace demo
