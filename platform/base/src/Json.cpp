/*
 * Converts between JSON text and Value trees in both directions. Reading goes through parse, which
 * checks the raw bytes, feeds them to nlohmann's SAX parser and lets ValueBuilder assemble the
 * result on a stack with one frame for each open container. Writing goes through Writer, a
 * recursive walk that appends to one string and stops at the first value JSON cannot hold.
 * Failures come back as a nil result plus an optional ErrorRef, and exceptions thrown during
 * parsing are turned into such errors too. JSON null becomes Value::null(), which stays distinct
 * from the nil Value() that signals failure.
 */
#include <px/base/Json.h>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <px/base/Format.h>

namespace px {
namespace {

// Read and write failures share one domain and code and differ only in their text; the specific
// reason goes under NSDebugDescription.
ErrorRef jsonError(const std::string& detail) {
    Dictionary info;
    info.set(kLocalizedDescriptionKey,
             String("The data couldn\u2019t be read because it isn\u2019t in the correct format."));
    info.set("NSDebugDescription", String(detail));
    return Error::create(kCocoaErrorDomain, JSONSerialization::kErrorCode, std::move(info));
}

ErrorRef writeError(const std::string& detail) {
    Dictionary info;
    info.set(kLocalizedDescriptionKey,
             String("The data couldn\u2019t be written because it isn\u2019t in the correct format."));
    info.set("NSDebugDescription", String(detail));
    return Error::create(kCocoaErrorDomain, JSONSerialization::kErrorCode, std::move(info));
}

// Builds Values straight from the parser's events.
class ValueBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit ValueBuilder(bool mutableContainers) : mutable_(mutableContainers) { stack_.reserve(16); }

    // Returning false from an event makes sax_parse stop and return false; message_ then holds the
    // reason.
    bool null() override { return put(Value::null()); }
    bool boolean(bool b) override { return put(Value(b)); }
    bool number_integer(number_integer_t i) override { return put(Value(int64_t(i))); }
    // nlohmann reports non-negative integers here and negative ones through number_integer. Values
    // up to 9223372036854775807 stay integers; 9223372036854775808 no longer fits int64_t and
    // becomes a double, so larger numbers may lose low digits.
    bool number_unsigned(number_unsigned_t u) override {
        if (u > uint64_t(std::numeric_limits<int64_t>::max())) return put(Value(double(u)));
        return put(Value(int64_t(u)));
    }
    bool number_float(number_float_t d, const string_t&) override { return put(Value(double(d))); }
    bool string(string_t& s) override { return put(Value(String(std::move(s)))); }
    bool binary(binary_t&) override { return fail("binary values are not JSON"); }

    bool start_object(std::size_t) override { return open(true); }
    // The key waits in the open frame until put stores the value that follows it. A nested object
    // has its own frame, so its keys do not overwrite the one waiting outside.
    bool key(string_t& k) override {
        stack_.back().key = String(std::move(k));
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(false); }
    bool end_array() override { return close(); }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
        // nlohmann's message already names the offset and the token.
        std::string what = ex.what();
        auto p = what.find("] ");
        message_ = p == std::string::npos ? what : what.substr(p + 2);
        if (message_.empty()) message_ = "Invalid JSON around character " + std::to_string(position) + ".";
        return false;
    }

    Value result;
    std::string message_;
    // Tells a root value that was delivered from the untouched default result.
    bool sawRoot = false;

private:
    // One open container; object says whether dict and key or array is in use.
    struct Frame {
        bool object;
        Array array;
        Dictionary dict;
        String key;
    };

    bool fail(std::string m) {
        message_ = std::move(m);
        return false;
    }
    // stack_.size() counts the containers already open, so a new one is refused once kMaxDepth are
    // open. The root container has depth 0.
    bool open(bool object) {
        if (int(stack_.size()) >= JSONSerialization::kMaxDepth) return fail("Too many nested arrays or dictionaries.");
        // Siblings at one depth tend to have the same shape (a list of cards, say): room for
        // as many members as the last container closed at this depth had.
        const std::size_t depth = stack_.size();
        if (lastCount_.size() <= depth) lastCount_.resize(depth + 1, 0);
        stack_.push_back(Frame{object, {}, {}, {}});
        // In a list of five-member cards, the first card leaves lastCount_[1] at 5 and the second
        // reserves 5 places up front.
        if (std::size_t hint = lastCount_[depth]) {
            if (object) stack_.back().dict.reserve(hint);
            else stack_.back().array.reserve(hint);
        }
        return true;
    }
    // The frame is popped before put runs, so put sees the parent on top, or an empty stack for
    // the root. After the pop, stack_.size() is again the depth at which this container was
    // opened, hence the index into lastCount_. The cap of 256 keeps one huge container from making
    // the next sibling reserve as much.
    bool close() {
        Frame f = std::move(stack_.back());
        stack_.pop_back();
        lastCount_[stack_.size()] = std::min<std::size_t>(f.object ? f.dict.count() : f.array.count(), 256);
        Value v;
        if (f.object) v = mutable_ ? Value(MutableDictionary::create(std::move(f.dict))) : Value(std::move(f.dict));
        else v = mutable_ ? Value(MutableArray::create(std::move(f.array))) : Value(std::move(f.array));
        return put(std::move(v));
    }
    bool put(Value v) {
        if (stack_.empty()) {
            result = std::move(v);
            sawRoot = true;
            return true;
        }
        Frame& f = stack_.back();
        if (f.object) f.dict.setObjectForKey(std::move(v), std::move(f.key));  // a repeated key keeps its last value
        else f.array.addObject(std::move(v));
        return true;
    }

    bool mutable_;
    std::vector<Frame> stack_;
    std::vector<std::size_t> lastCount_;
};

// Clears *error on entry and sets it only on failure; with a null error the reason is dropped. The
// text needs no terminating NUL.
Value parse(const char* p, std::size_t n, unsigned options, ErrorRef* error) {
    if (error) *error = nullptr;
    auto failWith = [&](const std::string& m) {
        if (error) *error = jsonError(m);
        return Value();
    };
    // Skip a UTF-8 byte-order mark.
    if (n >= 3 && (unsigned char)p[0] == 0xEF && (unsigned char)p[1] == 0xBB && (unsigned char)p[2] == 0xBF) {
        p += 3;
        n -= 3;
    }
    // all_of is true for an empty range, so zero bytes, a lone byte-order mark and plain
    // whitespace all give the same error.
    bool onlySpace = std::all_of(p, p + n, [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
    if (onlySpace) return failWith("Unable to parse empty data.");
    // The JSON library stops at a NUL byte as at the end of the text; no NUL is valid JSON
    // (inside a string it is an unescaped control character, outside one it is garbage).
    if (std::memchr(p, 0, n)) return failWith("Garbage at end.");
    ValueBuilder b((options & JSONSerialization::MutableContainers) != 0);
    bool ok = false;
    try {
        // The last argument asks for strict parsing: text after the first complete value, as in
        // "[1] 2", is an error.
        ok = nlohmann::json::sax_parse(p, p + n, &b, nlohmann::json::input_format_t::json, true);
    } catch (const std::exception& e) {
        return failWith(e.what());
    }
    if (!ok || !b.sawRoot) return failWith(b.message_.empty() ? "Invalid JSON." : b.message_);
    // Checked after parsing, so malformed text reports its syntax error and only a well-formed
    // scalar such as 42 gets this message.
    if (!(options & JSONSerialization::FragmentsAllowed) && !b.result.isArray() && !b.result.isDictionary())
        return failWith("JSON text did not start with array or object and option to allow fragments not set.");
    // result is a member, which a plain return would copy.
    return std::move(b.result);
}

// ---- writing ---------------------------------------------------------------

struct Writer {
    unsigned options;
    // After a failed write this holds a partial document, which stringWithJSONObject drops.
    std::string out;
    std::string problem;

    bool pretty() const { return options & JSONSerialization::PrettyPrinted; }

    void indent(int level) { out.append(std::size_t(level) * 2, ' '); }

    void quote(const std::string& s) {
        out += '"';
        for (unsigned char c : s) {
            switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '/':
                out += (options & JSONSerialization::WithoutEscapingSlashes) ? "/" : "\\/";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += char(c);
                }
            }
        }
        out += '"';
    }

    // Appends v and returns true, or sets problem and returns false, which each enclosing call
    // passes straight up. level is 0 for the root and also drives the indentation.
    bool write(const Value& v, int level) {
        if (level > JSONSerialization::kMaxDepth) {
            problem = "Too many nested arrays or dictionaries.";
            return false;
        }
        switch (v.kind()) {
        case Value::Kind::Null:
            out += "null";
            return true;
        case Value::Kind::Bool:
            out += v.boolValue() ? "true" : "false";
            return true;
        case Value::Kind::Int:
            out += std::to_string(v.integerValue());
            return true;
        case Value::Kind::Double: {
            double d = v.doubleValue();
            if (!std::isfinite(d)) {
                problem = std::isnan(d) ? "Invalid number value (NaN) in JSON write"
                                        : "Invalid number value (infinite) in JSON write";
                return false;
            }
            out += numberDescription(d).utf8();
            return true;
        }
        case Value::Kind::String:
            quote(v.string().utf8());
            return true;
        default:
            break;
        }
        // Tested with isArray and isDictionary, not by kind, so that the mutable containers parse
        // can produce are written as well.
        if (v.isArray()) {
            Array a = v.array();
            out += '[';
            if (pretty()) out += '\n';
            bool first = true;
            for (const Value& x : a) {
                if (!first) out += pretty() ? ",\n" : ",";
                first = false;
                if (pretty()) indent(level + 1);
                if (!write(x, level + 1)) return false;
            }
            // The bracket closes on its own line at the container's level: [1] at level 0 takes
            // three lines, and an empty array gets an empty line between its brackets.
            if (pretty()) {
                out += '\n';
                indent(level);
            }
            out += ']';
            return true;
        }
        if (v.isDictionary()) {
            Dictionary d = v.dictionary();
            std::vector<const std::pair<String, Value>*> entries;
            for (const auto& e : d) entries.push_back(&e);
            // Keys sort by UTF-16 code units, which differs from UTF-8 byte order outside the
            // basic plane: U+1F600 starts with unit D83D and comes before U+FF01, though its UTF-8
            // bytes are greater. Without the option the dictionary's own order is kept. entries
            // points into d, so d must outlive the loop below.
            if (options & JSONSerialization::SortedKeys)
                std::stable_sort(entries.begin(), entries.end(),
                                 [](auto* a, auto* b) { return a->first.utf16() < b->first.utf16(); });
            out += '{';
            if (pretty()) out += '\n';
            bool first = true;
            for (auto* e : entries) {
                if (!first) out += pretty() ? ",\n" : ",";
                first = false;
                if (pretty()) indent(level + 1);
                quote(e->first.utf8());
                out += pretty() ? " : " : ":";
                if (!write(e->second, level + 1)) return false;
            }
            if (pretty()) {
                out += '\n';
                indent(level);
            }
            out += '}';
            return true;
        }
        // Values that reach this switch have no JSON form; it only picks the message. Nil is
        // refused here, whereas Null was written as null above.
        switch (v.kind()) {
        case Value::Kind::Nil:
            problem = "Invalid nil value in JSON write";
            break;
        case Value::Kind::Data:
            problem = "Invalid type in JSON write (data)";
            break;
        case Value::Kind::Date:
            problem = "Invalid type in JSON write (date)";
            break;
        default:
            problem = "Invalid type in JSON write (" + v.object()->className().utf8() + ")";
            break;
        }
        return false;
    }
};

// Applies the rules of Writer::write without building text: same depth limit, finite doubles, no
// nil, data, date or other object. A change to one must be made in the other, or isValidJSONObject
// and the writer would disagree.
bool validValue(const Value& v, int depth) {
    if (depth > JSONSerialization::kMaxDepth) return false;
    switch (v.kind()) {
    case Value::Kind::Null:
    case Value::Kind::Bool:
    case Value::Kind::Int:
    case Value::Kind::String:
        return true;
    case Value::Kind::Double:
        return std::isfinite(v.doubleValue());
    default:
        break;
    }
    if (v.isArray()) {
        for (const Value& x : v.array())
            if (!validValue(x, depth + 1)) return false;
        return true;
    }
    if (v.isDictionary()) {
        for (const auto& e : v.dictionary())
            if (!validValue(e.second, depth + 1)) return false;
        return true;
    }
    return false;
}

}  // namespace

Value JSONSerialization::JSONObjectWithData(const Data& data, unsigned options, ErrorRef* error) {
    if (data.isNil()) {
        if (error) *error = jsonError("Unable to parse nil data.");
        return Value();
    }
    return parse(reinterpret_cast<const char*>(data.bytes()), data.length(), options, error);
}

Value JSONSerialization::JSONObjectWithString(const String& text, unsigned options, ErrorRef* error) {
    if (text.isNil()) {
        if (error) *error = jsonError("Unable to parse nil text.");
        return Value();
    }
    return parse(text.utf8().data(), text.utf8().size(), options, error);
}

// Demands a container at the top, so a lone string or number is not valid here even though
// FragmentsAllowedWriting lets it be written.
bool JSONSerialization::isValidJSONObject(const Value& v) {
    return (v.isArray() || v.isDictionary()) && validValue(v, 0);
}

// error is cleared or set by stringWithJSONObject, so a nil string needs no further reporting
// here.
Data JSONSerialization::dataWithJSONObject(const Value& v, unsigned options, ErrorRef* error) {
    String s = stringWithJSONObject(v, options, error);
    if (s.isNil()) return Data();
    return Data::fromString(s.utf8());
}

String JSONSerialization::stringWithJSONObject(const Value& v, unsigned options, ErrorRef* error) {
    if (error) *error = nullptr;
    if (!(options & FragmentsAllowedWriting) && !v.isArray() && !v.isDictionary()) {
        if (error) *error = writeError("Invalid top-level type in JSON write");
        return String();
    }
    Writer w{options, {}, {}};
    if (!w.write(v, 0)) {
        if (error) *error = writeError(w.problem);
        return String();
    }
    return String(std::move(w.out));
}

}  // namespace px
