#pragma once
#include <functional>

#include <px/base/String.h>

namespace demo {

// Plays the user's part of a pay by balance plus card, from the cash desk on: the user taps the
// desk's pay-method row, ticks the balance on the composite pay screen ("选择支付方式") and
// confirms, back at the desk types the pay password digit by digit on the secure pad, and on the
// result screen taps its button. Each step waits for its screen (at most `seconds`, through
// `run`, which prints each new screen); answers the last step reached ("cash desk", "composite
// pay", "password", "result", "done").
px::String payByBalanceAndCard(const px::String& password,
                               const std::function<bool(const std::function<bool()>&, double)>& run, double seconds,
                               const std::function<void(const px::String&)>& say);

}  // namespace demo
