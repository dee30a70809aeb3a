#pragma once
#include <px/base/Data.h>
#include <px/base/Error.h>
#include <px/base/String.h>
#include <px/base/Value.h>

namespace px {

// JSON to and from px::Value, with the platform's reading and writing options.
// Objects read into insertion-ordered dictionaries, integers into Int (an
// unsigned integer beyond int64 into a double), reals into Double, true/false
// into Bool and null into Value::null(). Errors are in "NSCocoaErrorDomain",
// code 3840, with a readable "NSDebugDescription".
class JSONSerialization {
public:
    enum ReadingOptions : unsigned {
        MutableContainers = 1 << 0,  // containers read as MutableArray / MutableDictionary
        MutableLeaves = 1 << 1,      // accepted; texts are values already
        FragmentsAllowed = 1 << 2,   // a top-level text, number, boolean or null
        AllowFragments = FragmentsAllowed,
    };
    enum WritingOptions : unsigned {
        PrettyPrinted = 1 << 0,  // two-space indent, "key" : value
        SortedKeys = 1 << 1,     // keys in code-point order
        FragmentsAllowedWriting = 1 << 2,
        WithoutEscapingSlashes = 1 << 3,
    };
    static constexpr long kErrorCode = 3840;
    static constexpr int kMaxDepth = 512;

    // Parses UTF-8 JSON. Nil and an error on malformed text, on an empty input,
    // on a top-level fragment unless allowed and beyond kMaxDepth nesting.
    static Value JSONObjectWithData(const Data& data, unsigned options = 0, ErrorRef* error = nullptr);
    static Value JSONObjectWithString(const String& text, unsigned options = 0, ErrorRef* error = nullptr);

    // True for an array or dictionary (mutable ones too) holding only texts,
    // finite numbers, booleans, null, arrays and dictionaries.
    static bool isValidJSONObject(const Value& v);

    // Writes JSON as UTF-8 ("/" escaped as "\/" unless WithoutEscapingSlashes).
    // Nil and an error for an object that is not valid (a date, data, another
    // object, NaN or infinity, or a fragment without FragmentsAllowedWriting).
    static Data dataWithJSONObject(const Value& v, unsigned options = 0, ErrorRef* error = nullptr);
    static String stringWithJSONObject(const Value& v, unsigned options = 0, ErrorRef* error = nullptr);
};

}  // namespace px
