/*
 * Expands printf-style format strings, with %@ for objects, from a list of typed arguments.
 * formatv() scans the text once, reads each directive into flags, width, precision and length,
 * fetches its argument and appends the result. Each argument converts itself to the type that the
 * directive asks for, so a mismatch doesn't misread memory as in C. Numbers go through snprintf
 * with a rebuilt directive, under a C locale that a scope object sets for the duration of the
 * call.
 */
#include <px/base/Format.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <locale.h>
#include <string>

namespace px {

long long FormatArg::asSigned() const {
    switch (kind_) {
    case Kind::Signed:
        return i_;
    case Kind::Unsigned:
        return static_cast<long long>(u_);
    case Kind::Double:
        return static_cast<long long>(d_);
    default:
        // Objects and C strings both end up here and are read as numbers through their Value.
        return o_.integerValue();
    }
}

unsigned long long FormatArg::asUnsigned() const {
    switch (kind_) {
    case Kind::Signed:
        return static_cast<unsigned long long>(i_);
    case Kind::Unsigned:
        return u_;
    case Kind::Double:
        // Goes through the signed type because converting a negative double straight to unsigned
        // is undefined in C++; -1.0 becomes the largest unsigned value.
        return static_cast<unsigned long long>(static_cast<long long>(d_));
    default:
        return static_cast<unsigned long long>(o_.integerValue());
    }
}

double FormatArg::asDouble() const {
    switch (kind_) {
    case Kind::Signed:
        return double(i_);
    case Kind::Unsigned:
        return double(u_);
    case Kind::Double:
        return d_;
    default:
        return o_.doubleValue();
    }
}

namespace {

std::string pad(std::string s, int width, bool left) {
    if (width > 0 && int(s.size()) < width) {
        // Width counts characters for text conversions; UTF-8 continuation bytes don't count.
        int chars = 0;
        for (unsigned char c : s) chars += (c & 0xC0) != 0x80;
        if (chars < width) {
            std::string fill(width - chars, ' ');
            s = left ? s + fill : fill + s;
        }
    }
    return s;
}

}  // namespace

namespace {

// Numbers are written in the C locale whatever the process locale is.
class CLocaleScope {
public:
    // uselocale() changes the calling thread only, so other threads keep their locale. The
    // previous one is kept and put back by the destructor, also when an exception leaves
    // formatv().
    CLocaleScope() : old_(uselocale(cLocale())) {}
    ~CLocaleScope() { uselocale(old_); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    static locale_t cLocale() {
        // Created once on first use and kept for the life of the process, as threads may be using
        // it at any time.
        static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
        return c;
    }
    locale_t old_;
};

}  // namespace

String formatv(const String& fmtText, const std::vector<FormatArg>& args) {
    // Must come before any number is written: under a locale with a decimal comma, snprintf would
    // print 1.5 as "1,5".
    CLocaleScope cLocale;
    const std::string& f = fmtText.utf8();
    std::string out;
    std::size_t argi = 0;
    // Gives null once the arguments run out. The conversions below then print "(null)" or zero
    // instead of reading past the list.
    auto next = [&]() -> const FormatArg* { return argi < args.size() ? &args[argi++] : nullptr; };
    for (std::size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        if (c != '%') {
            out += c;
            continue;
        }
        std::size_t start = i++;
        if (i >= f.size()) {
            out += '%';
            break;
        }
        if (f[i] == '%') {
            out += '%';
            continue;
        }
        // A positional argument ("%2$@") names its argument; the others take the next one.
        const FormatArg* positional = nullptr;
        {
            std::size_t k = i;
            std::size_t n = 0;
            while (k < f.size() && std::isdigit(static_cast<unsigned char>(f[k])))
                n = n * 10 + std::size_t(f[k++] - '0');
            // Digits count as a position only when "$" follows. In "%12d" i stays where it was and
            // the digits are read again as the width.
            if (k > i && k < f.size() && f[k] == '$' && n >= 1) {
                static const FormatArg missing(nullptr);
                positional = n <= args.size() ? &args[n - 1] : &missing;
                i = k + 1;
            }
        }
        // Fetched only when the conversion is known, so a "*" width or precision takes its
        // argument first: "%*d" with 5 and 42 prints 42 padded to 5 places.
        auto value = [&]() -> const FormatArg* { return positional ? positional : next(); };
        std::string flags;
        while (i < f.size() && std::string("-+ #0'").find(f[i]) != std::string::npos) {
            // The grouping flag is accepted but dropped, so digits are never grouped.
            if (f[i] != '\'') flags += f[i];
            ++i;
        }
        int width = -1;
        if (i < f.size() && f[i] == '*') {
            auto* a = next();
            width = a ? int(a->asSigned()) : 0;
            // As in C, a negative width from an argument means left alignment.
            if (width < 0) {
                flags += '-';
                width = -width;
            }
            ++i;
        } else {
            while (i < f.size() && std::isdigit(static_cast<unsigned char>(f[i]))) {
                width = (width < 0 ? 0 : width) * 10 + (f[i] - '0');
                ++i;
            }
        }
        // -1 stands for no precision, which differs from "." alone, meaning 0. A negative value
        // from "*" therefore also counts as none.
        int prec = -1;
        if (i < f.size() && f[i] == '.') {
            ++i;
            prec = 0;
            if (i < f.size() && f[i] == '*') {
                auto* a = next();
                prec = a ? int(a->asSigned()) : 0;
                ++i;
            } else {
                while (i < f.size() && std::isdigit(static_cast<unsigned char>(f[i])))
                    prec = prec * 10 + (f[i++] - '0');
            }
        }
        std::string len;
        while (i < f.size() && std::string("hlqLzjt").find(f[i]) != std::string::npos) len += f[i++];
        if (i >= f.size()) {
            // The text ended inside a directive, so it is printed as written from its "%".
            out += f.substr(start);
            break;
        }
        char conv = f[i];
        bool left = flags.find('-') != std::string::npos;
        // Rebuilt from the parsed parts, so positions, "*" and length letters never reach
        // snprintf; each numeric case adds the length that matches the type it passes.
        std::string directive = "%" + flags;
        if (width >= 0) directive += std::to_string(width);
        if (prec >= 0) directive += "." + std::to_string(prec);
        char buf[512];
        const FormatArg* a = nullptr;
        switch (conv) {
        case '@': {
            a = value();
            std::string s;
            if (!a) s = "(null)";
            else if (a->kind() == FormatArg::Kind::Signed)
                s = std::to_string(a->asSigned());  // a number prints as its value
            else if (a->kind() == FormatArg::Kind::Unsigned) s = std::to_string(a->asUnsigned());
            else if (a->kind() == FormatArg::Kind::Double) s = Value(a->asDouble()).description().utf8();
            else if (a->kind() == FormatArg::Kind::CString)
                s = a->isNullCString() ? "(null)" : a->value().string().utf8();
            else s = a->value().isNil() ? "(null)" : a->value().description().utf8();
            out += pad(s, width, left);
            break;
        }
        case 's': {
            a = value();
            std::string s;
            if (!a || a->isNullCString() || a->value().isNil()) s = "(null)";
            else s = a->value().isString() ? a->value().string().utf8() : a->value().description().utf8();
            // With precision 1 and the two bytes C3 A9, the cut falls on A9, a continuation byte,
            // and moves back to 0, so nothing is printed.
            if (prec >= 0 && int(s.size()) > prec) {
                // Precision counts bytes as in C, but never splits a character.
                std::size_t cut = std::size_t(prec);
                while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
                s = s.substr(0, cut);
            }
            out += pad(s, width, left);
            break;
        }
        case 'c':
        case 'C': {
            a = value();
            long long v = a ? a->asSigned() : 0;
            std::string s =
                (conv == 'C' || v > 0x7F) ? String::fromCodePoint(char32_t(v)).utf8() : std::string(1, char(v));
            out += pad(s, width, left);
            break;
        }
        case 'd':
        case 'i':
        case 'D': {
            a = value();
            long long v = a ? a->asSigned() : 0;
            // Narrows as C would for the stated length: 3000000000 prints as -1294967296 with %d
            // but unchanged with %ld. Lengths not named here keep all 64 bits.
            if (len.empty()) v = static_cast<int>(v);
            else if (len == "h") v = static_cast<short>(v);
            else if (len == "hh") v = static_cast<signed char>(v);
            std::snprintf(buf, sizeof buf, (directive + "lld").c_str(), v);
            out += buf;
            break;
        }
        case 'u':
        case 'x':
        case 'X':
        case 'o':
        case 'U':
        case 'O': {
            a = value();
            unsigned long long v = a ? a->asUnsigned() : 0;
            // U and O are not narrowed even without a length; for the others, -1 with %x gives
            // ffffffff and with %hhu gives 255.
            if (conv != 'U' && conv != 'O') {
                if (len.empty()) v = static_cast<unsigned>(v);
                else if (len == "h") v = static_cast<unsigned short>(v);
                else if (len == "hh") v = static_cast<unsigned char>(v);
            }
            char cc = conv == 'U' ? 'u' : conv == 'O' ? 'o' : conv;
            std::snprintf(buf, sizeof buf, (directive + "ll" + cc).c_str(), v);
            out += buf;
            break;
        }
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A': {
            a = value();
            double v = a ? a->asDouble() : 0;
            int n = std::snprintf(buf, sizeof buf, (directive + conv).c_str(), v);
            // snprintf returns the full length without the terminator, so 512 already doesn't fit.
            // A case such as "%.600f" is written again into a string with one extra byte for the
            // terminator, which the resize removes.
            if (n >= int(sizeof buf)) {
                std::string big(n + 1, '\0');
                std::snprintf(big.data(), big.size(), (directive + conv).c_str(), v);
                big.resize(n);
                out += big;
            } else {
                out += buf;
            }
            break;
        }
        case 'p': {
            a = value();
            std::snprintf(buf, sizeof buf, "0x%llx", a ? a->asUnsigned() : 0ULL);
            out += pad(buf, width, left);
            break;
        }
        default:
            // An unknown conversion is copied to the output as written and takes no value
            // argument.
            out += f.substr(start, i - start + 1);
            break;
        }
    }
    return String(out);
}

}  // namespace px
