#pragma once
#include <functional>

#include <px/base/String.h>

namespace demo {

// Runs the loop until `done` holds (at most `seconds`), printing each new screen; answers whether
// it held.
using RunUntil = std::function<bool(const std::function<bool()>& done, double seconds)>;

// The user's part at the cash desk, played as a person through the screens: taps the pay method
// row, picks the debit card ending in `cardTail` on the chooser and confirms it, types each digit
// of the password on the secure number pad, and taps 完成 on the result screen. Answers whether
// every step found what it needed; `say` hears each step.
bool payAtCashDesk(const px::String& password, const px::String& cardTail, const RunUntil& runUntil,
                   const std::function<void(const px::String&)>& say);

// Whether the wallet's cash desk is the screen on top.
bool cashDeskIsShown();

}  // namespace demo
