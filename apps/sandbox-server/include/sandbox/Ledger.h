#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include <px/base/String.h>
#include <px/base/Value.h>
#include <sandbox/Server.h>

namespace sandbox {

// The payment server's books: the orders it has seen and the users' money. Built from the test
// data (payment-users.json): a user's balance is "user.account.can_amount" (cents); a card may
// carry "limit" (what it may still pay, cents; none: no limit) and "sandbox_status" ("frozen" or
// "expired"). Balances and limits go down with each payment; a card bound through the bind route
// joins its user's cards.
//
// An order is kept the first time the cash desk (a user-info request with an order) or a pay
// names it: its number, merchant, total and user. A pay names its order through the post
// information the user-info answer hands out ("order_no", "sp_no"), which the SDK sends back.
class Ledger {
public:
    explicit Ledger(const Dictionary& data);

    struct Order {
        String orderNo, merchant, loginToken;
        long long total = 0;  // cents
        bool paid = false;
        long long balancePaid = 0, cardPaid = 0;
        String card;    // the card that paid (masked)
        String method;  // "card", "balance", "balance+card", "credit"
    };
    // Keeps an order the first time it is named (later calls leave a known order as it is).
    Order seeOrder(const String& orderNo, const String& merchant, long long total, const String& loginToken);
    std::optional<Order> order(const String& orderNo) const;

    long long balance(const String& loginToken) const;

    // One pay as the pay route read it.
    struct Payment {
        String orderNo, loginToken, merchant;
        long long balance = 0, card = 0;  // cents from the balance and from the card
        String cardNo;                    // the card's number as sent (masked for a bound card)
        bool credit = false;              // the credit product pays the card part
    };
    enum class Refusal {
        None,
        Repeated,     // the order is paid already
        Balance,      // more than the balance
        CardFrozen,   // the card is frozen
        CardExpired,  // the card has expired
        CardLimit,    // more than the card may still pay
    };
    // Checks the pay against the books and, when nothing refuses it, books it: the order is paid,
    // the balance and the card's limit go down. `paid` gets the order as booked.
    Refusal pay(const Payment& payment, Order* paid = nullptr);

    // A card bound to a user (masked number).
    void addCard(const String& loginToken, const String& maskedCardNo);
    // The data's cards of a user (the "cards" array), with their live limits.
    Array cards(const String& loginToken) const;
    // The masked form of a card number as the sandbox shows it: the first 4 and last 4 digits.
    static String masked(const String& cardNo);

private:
    struct Card {
        String accountNo;
        long long limit = -1;  // -1: none
        String status;         // "", "frozen", "expired"
        Dictionary entry;      // the data's entry
    };
    struct Account {
        long long balance = 0;
        std::vector<Card> cards;
    };
    Card* findCard(Account& account, const String& cardNo);

    mutable std::mutex mutex_;
    std::map<std::string, Account> accounts_;  // by login token
    std::map<std::string, Order> orders_;      // by order number
};

}  // namespace sandbox
