/*
 * Asks the server over HTTP what it recorded of a flow and compares that with a fixed table of
 * what the flow's user should have done. The caller takes the latest seq before the flow and
 * passes it back afterwards, so that the comparison covers the records made in between. Both steps
 * fetch through one helper, which keeps "no usable answer" apart from "an empty list". Expected
 * entries and server records are then compared field by field as text.
 */
#include "ServerRecords.h"

#include <optional>

#include <px/base/Format.h>
#include <px/base/Json.h>
#include <px/base/Value.h>
#include <px/dispatch/Queue.h>
#include <px/dispatch/RunLoop.h>
#include <px/net/HTTPClient.h>
#include <px/net/URLRequest.h>

namespace demo {

namespace {

// The server's records after `since`, nil when it did not answer with a record list.
std::optional<px::Array> fetchRecords(const px::String& base, long since, double seconds) {
    bool done = false;
    std::optional<px::Array> records;
    auto request = px::net::URLRequest::create(base + px::format("/_sandbox/records?since=%ld", since));
    px::net::HTTPClient::shared()->sendAsynchronousRequest(
        request, px::dispatch::Queue::main(),
        [&](const px::net::HTTPURLResponseRef& response, const px::Data& data, const px::ErrorRef& error) {
            done = true;
            if (error || !response || response->statusCode() != 200) return;
            const px::Value answer = px::JSONSerialization::JSONObjectWithData(data);
            // An empty array still counts as an answer; an error, a status other than 200 or a
            // missing list leaves the optional unset.
            if (answer["records"].isArray()) records = answer["records"].array();
        });
    px::dispatch::runUntil([&] { return done; }, seconds);
    return records;
}

// A missing or non-string value reads as empty, so an amount sent as a JSON number would not match
// an expected "100".
std::string field(const px::Value& record, const char* name) {
    const px::Value v = record[name];
    return v.isString() ? v.string().utf8() : std::string();
}

// "1.00" for "100".
std::string yuan(const std::string& cents) {
    // An empty amount must return here, since std::stoll throws on text without digits.
    if (cents.empty()) return cents;
    const long long c = std::stoll(cents);
    // Two padded digits keep small remainders right: "105" gives 1.05 and "10000" gives 100.00.
    return px::format("%lld.%02lld", c / 100, c % 100).utf8();
}

px::String describe(const px::Value& r) {
    std::string s = field(r, "what") + " by " + field(r, "who");
    if (!field(r, "amount").empty()) s += ", " + yuan(field(r, "amount")) + " (" + field(r, "amount") + ")";
    if (!field(r, "method").empty()) s += ", " + field(r, "method");
    if (!field(r, "card").empty()) s += ", card " + field(r, "card");
    if (!field(r, "order").empty()) s += ", order " + field(r, "order");
    return px::String(s);
}

px::String describe(const ExpectedRecord& e) {
    std::string s = e.what + " by " + e.who;
    if (!e.amount.empty()) s += ", " + yuan(e.amount) + " (" + e.amount + ")";
    if (!e.method.empty()) s += ", " + e.method;
    if (!e.card.empty()) s += ", card " + e.card;
    return px::String(s);
}

bool matches(const px::Value& r, const ExpectedRecord& e) {
    // The comparison is exact text, so cards must be written in the server's masked form.
    auto same = [&](const char* name, const std::string& want) { return want.empty() || field(r, name) == want; };
    return same("what", e.what) && same("who", e.who) && same("amount", e.amount) && same("method", e.method) &&
           same("card", e.card);
}

}  // namespace

std::vector<ExpectedRecord> expectedRecords(const std::string& flow) {
    // The sandbox's users (payment-users.json) and accounts, and what each flow's user does.
    if (flow == "pay") return {{"pay", "20260001", "100", "card", "6217********6666"}};
    // The card the user types, 6217000012345670, is expected as its first four digits, eight stars
    // and its last four.
    if (flow == "bind-card") return {{"bind", "20260002", "", "card", "6217********5670"}};
    if (flow == "bind-and-pay")
        return {{"bind", "20260005", "", "card", "6217********1236"},
                {"pay", "20260005", "100", "card", "6217********1236"}};
    if (flow == "composite") return {{"pay", "20260004", "10000", "balance+card", ""}};
    if (flow == "real-name") return {{"realname", "20260006", "", "apply", ""}};
    if (flow == "web-cashier") return {{"pay", "20260001", "100", "webcashier", ""}};
    if (flow == "login")
        return {{"login", "2050001", "", "password", ""},
                {"pay", "2050001", "100", "card", "6217********6666"},
                {"login", "2050001", "", "face", ""}};
    if (flow == "account") return {{"login", "2050001", "", "dpass", ""}, {"login", "2050001", "", "qrcode", ""}};
    if (flow == "face-login") return {{"login", "2050001", "", "face", ""}};
    // A flow not listed above, such as "account-sibling", expects nothing.
    return {};
}

long latestRecord(const px::String& base, double seconds) {
    const auto records = fetchRecords(base, 0, seconds);
    if (!records || records->count() == 0) return 0;
    // Takes the last element as the newest, which relies on the server listing records in
    // ascending seq.
    return long((*records)[records->count() - 1]["seq"].integerValue());
}

bool checkServerRecords(const px::String& base, long since, const std::vector<ExpectedRecord>& expected, double seconds,
                        const std::function<void(const px::String&)>& say) {
    const auto records = fetchRecords(base, since, seconds);
    if (!records) {
        say("server records: the server keeps no records (GET /_sandbox/records)");
        // Without a record list, only a flow that expects nothing passes.
        return expected.empty();
    }
    for (const px::Value& r : *records) say("server record: " + describe(r));
    bool ok = true;
    for (const ExpectedRecord& e : expected) {
        bool found = false;
        // Neither order nor surplus records matter, and one record may satisfy several expected
        // entries.
        for (const px::Value& r : *records) found = found || matches(r, e);
        if (!found) {
            say("server records: no record of what the user did: " + describe(e));
            // The loop goes on after a miss so that each missing entry is reported.
            ok = false;
        }
    }
    if (ok && !expected.empty()) say("server records: they agree with what the user did");
    return ok;
}

}  // namespace demo
