#pragma once
#include <functional>

#include <px/base/String.h>
#include <px/ui/NavigationController.h>

namespace demo {

// Runs the loop until the condition holds (at most `seconds`), printing each new screen.
using ScreenRunner = std::function<bool(const std::function<bool()>& done, double seconds)>;

// What the scripted user types while binding a new card (sandbox test data).
struct NewCard {
    px::String number;    // a card number of a sandbox bank
    px::String name;      // the holder's name
    px::String identity;  // the identity number
    px::String phone;     // the bank's reserved phone number
    px::String smsCode;   // the code the sandbox sends
    px::String password;  // the new payment password
};

// Plays the user's part of a bind after the host has started it: on the card form the user types
// the card's elements (digits on the secure pad) and goes on, on the SMS page types the code and
// completes, on the password page types the new password twice. Each step waits for its screen
// (at most `seconds`); answers the last screen reached ("card form", "SMS code", "password",
// "done") so the host can tell how far the bind went.
// paying: the bind pays an order too; it ends after the password (and the result screen's
// "完成" when one comes up).
px::String bindNewCard(const px::ui::NavigationControllerRef& nav, const NewCard& card, const ScreenRunner& run,
                       double seconds, const std::function<void(const px::String&)>& say, bool paying = false);

// Plays the user's part of paying an order with a new card from the card list: the user taps
// "使用新银行卡" on the list, then binds the card as above and pays with it. Answers the last
// screen reached ("card list", then as bindNewCard).
px::String payWithNewCardFromTheList(const px::ui::NavigationControllerRef& nav, const NewCard& card,
                                     const ScreenRunner& run, double seconds,
                                     const std::function<void(const px::String&)>& say);

}  // namespace demo
