#include <sandbox/Ledger.h>

using namespace px;

namespace sandbox {

namespace {

long long centsOf(const Value& v) {
    if (v.isString()) return v.string().longLongValue();
    return v.isNil() ? 0 : v.integerValue();
}

// The digits of a card number, "*" kept as it is.
std::string digitsOf(const String& cardNo) {
    std::string out;
    for (char c : cardNo.isNil() ? std::string() : cardNo.utf8())
        if ((c >= '0' && c <= '9') || c == '*') out += c;
    return out;
}

}  // namespace

Ledger::Ledger(const Dictionary& data) {
    for (const Value& u : data["users"].array()) {
        Account account;
        account.balance = centsOf(u["user"]["account"]["can_amount"]);
        for (const Value& c : u["cards"].array()) {
            Card card;
            card.accountNo = c["account_no"].string();
            card.limit = c["limit"].isNil() ? -1 : centsOf(c["limit"]);
            card.status = c["sandbox_status"].isNil() ? String::empty() : c["sandbox_status"].string();
            card.entry = c.dictionary();
            account.cards.push_back(card);
        }
        accounts_[u["login_token"].string().utf8()] = account;
    }
}

String Ledger::masked(const String& cardNo) {
    const std::string d = digitsOf(cardNo);
    if (d.size() < 8) return String(d);
    return String(d.substr(0, 4) + std::string(d.size() - 8, '*') + d.substr(d.size() - 4));
}

Ledger::Card* Ledger::findCard(Account& account, const String& cardNo) {
    const std::string sent = digitsOf(cardNo);
    if (sent.size() < 8) return nullptr;
    for (Card& c : account.cards) {
        const std::string mine = digitsOf(c.accountNo);
        if (mine == sent) return &c;
        // A masked number names a card by its first and last four digits.
        if (mine.size() >= 8 && mine.size() == sent.size() && mine.substr(0, 4) == sent.substr(0, 4) &&
            mine.substr(mine.size() - 4) == sent.substr(sent.size() - 4))
            return &c;
    }
    return nullptr;
}

Ledger::Order Ledger::seeOrder(const String& orderNo, const String& merchant, long long total,
                               const String& loginToken) {
    std::lock_guard<std::mutex> g(mutex_);
    auto it = orders_.find(orderNo.utf8());
    if (it != orders_.end()) return it->second;
    Order o;
    o.orderNo = orderNo;
    o.merchant = merchant.isNil() ? String::empty() : merchant;
    o.total = total;
    o.loginToken = loginToken.isNil() ? String::empty() : loginToken;
    orders_[orderNo.utf8()] = o;
    return o;
}

std::optional<Ledger::Order> Ledger::order(const String& orderNo) const {
    std::lock_guard<std::mutex> g(mutex_);
    auto it = orders_.find(orderNo.isNil() ? std::string() : orderNo.utf8());
    if (it == orders_.end()) return std::nullopt;
    return it->second;
}

long long Ledger::balance(const String& loginToken) const {
    std::lock_guard<std::mutex> g(mutex_);
    auto it = accounts_.find(loginToken.isNil() ? std::string() : loginToken.utf8());
    return it == accounts_.end() ? 0 : it->second.balance;
}

Ledger::Refusal Ledger::pay(const Payment& p, Order* paid) {
    std::lock_guard<std::mutex> g(mutex_);
    Order& order = orders_[p.orderNo.utf8()];
    if (order.orderNo.isNil()) {
        // An order first named by its pay.
        order.orderNo = p.orderNo;
        order.merchant = p.merchant.isNil() ? String::empty() : p.merchant;
        order.total = p.balance + p.card;
        order.loginToken = p.loginToken;
    }
    if (order.paid) return Refusal::Repeated;
    Account& account = accounts_[p.loginToken.isNil() ? std::string() : p.loginToken.utf8()];
    if (p.balance > account.balance) return Refusal::Balance;
    Card* card = p.card > 0 && !p.credit ? findCard(account, p.cardNo) : nullptr;
    if (card) {
        if (card->status == String("frozen")) return Refusal::CardFrozen;
        if (card->status == String("expired")) return Refusal::CardExpired;
        if (card->limit >= 0 && p.card > card->limit) return Refusal::CardLimit;
        if (card->limit >= 0) card->limit -= p.card;
    }
    account.balance -= p.balance;
    order.paid = true;
    order.balancePaid = p.balance;
    order.cardPaid = p.card;
    order.card = p.card > 0 && !p.credit ? (card ? card->accountNo : masked(p.cardNo)) : String::empty();
    order.method = p.credit                      ? String(p.balance > 0 ? "balance+credit" : "credit")
                   : p.balance > 0 && p.card > 0 ? String("balance+card")
                   : p.balance > 0               ? String("balance")
                                                 : String("card");
    if (paid) *paid = order;
    return Refusal::None;
}

void Ledger::addCard(const String& loginToken, const String& maskedCardNo) {
    std::lock_guard<std::mutex> g(mutex_);
    Account& account = accounts_[loginToken.isNil() ? std::string() : loginToken.utf8()];
    if (findCard(account, maskedCardNo)) return;
    Card card;
    card.accountNo = masked(maskedCardNo);
    account.cards.push_back(card);
}

Array Ledger::cards(const String& loginToken) const {
    std::lock_guard<std::mutex> g(mutex_);
    Array out;
    auto it = accounts_.find(loginToken.isNil() ? std::string() : loginToken.utf8());
    if (it == accounts_.end()) return out;
    for (const Card& c : it->second.cards) {
        if (c.entry.isEmpty()) continue;  // a card bound here is not shown in the data's form
        Dictionary entry = c.entry;
        if (c.limit >= 0) entry.set("limit", String(std::to_string(c.limit)));
        out.addObject(entry);
    }
    return out;
}

}  // namespace sandbox
