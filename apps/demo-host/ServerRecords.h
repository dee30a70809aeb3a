#pragma once
#include <functional>
#include <string>
#include <vector>

#include <px/base/String.h>

namespace demo {

// What the user of a flow did, as the server must have recorded it (GET /_sandbox/records): an
// empty field matches anything.
struct ExpectedRecord {
    std::string what, who, amount, method, card;
};

// The records each flow must leave on the server.
std::vector<ExpectedRecord> expectedRecords(const std::string& flow);

// The seq of the server's latest record (0 when it has none or cannot say): what a run's records
// come after.
long latestRecord(const px::String& base, double seconds);

// Prints each record the server made since `since` and checks that every expected one is there;
// answers false (saying what is missing) when one is not, or when the server keeps no records.
bool checkServerRecords(const px::String& base, long since, const std::vector<ExpectedRecord>& expected, double seconds,
                        const std::function<void(const px::String&)>& say);

}  // namespace demo
