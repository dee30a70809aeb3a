/*
 * Splits URL text into components, resolves relative references against a base, and converts
 * between plain and percent-escaped text. URL::parse is the gate: a URL is built from its result,
 * resolve merges in the base where there is one, and the finished absolute text is stored beside
 * the components for comparison, hashing and display. Methods that derive a new URL copy the
 * components, edit the copy and send its text back through URLWithString, so the result is parsed
 * again and carries no base. URLComponents wraps the same component struct but edits it in place.
 * Decoding goes through decodeBytes, which rejects malformed escapes.
 */
#include <px/base/URL.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include <px/base/PercentEncoding.h>

namespace px {
namespace {

bool isAlpha(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool isHex(unsigned char c) { return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
// Expects a character that isHex has accepted; any other byte gives a meaningless number. The
// lower-case test comes first because 'a' lies above 'A' in ASCII.
int hexValue(unsigned char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a') return c - 'a' + 10;
    return c - 'A' + 10;
}
bool isUnreserved(unsigned char c) { return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~'; }
// strchr also matches the terminating NUL of its list, so without the test on c a zero byte would
// count as a delimiter.
bool isSubDelim(unsigned char c) { return c && std::strchr("!$&'()*+,;=", c); }

// Characters that may stand in a URL as they are (escapes checked apart).
bool isUrlCharacter(unsigned char c) { return isUnreserved(c) || isSubDelim(c) || (c && std::strchr(":/?#@%", c)); }

CharacterSet asciiSet(std::function<bool(unsigned char)> pred) { return asciiCharacterSet(std::move(pred)); }

// Turns each escape into its raw byte and copies the rest. One malformed escape fails the whole
// text, so callers never get a half-decoded result. The bytes need not be valid UTF-8.
std::optional<std::string> decodeBytes(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        // Both hex digits must lie inside the text: in "%4" i + 2 is 2, which equals the size, so
        // it fails before s[i + 2] is read.
        if (i + 2 >= s.size() || !isHex(s[i + 1]) || !isHex(s[i + 2])) return std::nullopt;
        // "%41" gives 4 * 16 + 1 = 65, the letter A. The loop then skips the two digits, so a
        // decoded '%' is not taken as the start of another escape.
        out += char(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
        i += 2;
    }
    return out;
}

// A malformed escape yields a default String, which queryItems detects with isNil in order to fall
// back on the raw text.
String decodeUtf8(std::string_view s) {
    auto bytes = decodeBytes(s);
    if (!bytes) return String();
    return String::fromUtf8Bytes(bytes->data(), bytes->size());
}

// The code point at s[i] and its length in bytes; an invalid sequence reads as
// one byte that no set allows.
char32_t nextCodePoint(std::string_view s, std::size_t i, std::size_t& len) {
    unsigned char b = (unsigned char)s[i];
    len = 1;
    if (b < 0x80) return b;
    std::size_t n = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
    if (n == 0 || i + n > s.size()) return 0xFFFFFFFF;
    // The shift leaves just the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
    // 0x07 for four. For E2 82 AC this starts at 2, becomes 130 and then 8364, which is U+20AC.
    char32_t cp = b & (0x3F >> (n - 1));
    for (std::size_t k = 1; k < n; ++k) {
        unsigned char c = (unsigned char)s[i + k];
        if ((c & 0xC0) != 0x80) return 0xFFFFFFFF;
        cp = (cp << 6) | (c & 0x3F);
    }
    // Refuses three- and four-byte forms of values that fit in fewer bytes, values past the
    // Unicode range, and surrogates. Overlong two-byte forms are already out because their lead
    // bytes, 0xC0 and 0xC1, get length 0 above.
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0xFFFFFFFF;
    // The length is set just on success. After a failure it stays 1, so the caller escapes a
    // single byte and tries again at the next one.
    len = n;
    return cp;
}

String encodeWith(const String& text, const std::function<bool(char32_t)>& allowed) {
    if (text.isNil()) return String();
    return percentEncodeBytes(text.utf8(), CharacterSet(allowed));
}

// Moves the path from in to out one segment at a time, with the slash leading each segment.
// "/a/b/../c" puts "/a" and "/b" in out, then "/../" takes "/b" off again and "/c" follows, giving
// "/a/c". Each pass shortens in or ends in a step that does, so the loop finishes.
std::string removeDotSegments(std::string in) {
    std::string out;
    while (!in.empty()) {
        if (in.rfind("../", 0) == 0) in.erase(0, 3);
        else if (in.rfind("./", 0) == 0) in.erase(0, 2);
        else if (in.rfind("/./", 0) == 0) in.erase(0, 2);
        else if (in == "/.") in = "/";
        else if (in.rfind("/../", 0) == 0 || in == "/..") {
            in = in == "/.." ? "/" : in.substr(3);
            // Drops the last segment together with its slash. With nothing left in out, a surplus
            // ".." has no effect, so "/../a" becomes "/a" and does not climb above the root.
            auto p = out.rfind('/');
            out.erase(p == std::string::npos ? 0 : p);
        } else if (in == "." || in == "..") in.clear();
        else {
            // The search starts after a leading slash, otherwise it would find that slash itself
            // and move an empty segment without end.
            std::size_t start = in[0] == '/' ? 1 : 0;
            auto p = in.find('/', start);
            out += in.substr(0, p);
            in.erase(0, p == std::string::npos ? in.size() : p);
        }
    }
    return out;
}

std::optional<long> portValue(const std::optional<std::string>& p) {
    if (!p || p->empty()) return std::nullopt;
    long v = 0;
    for (char c : *p) {
        v = v * 10 + (c - '0');
        if (v > 0xFFFFFFFL) return std::nullopt;
    }
    return v;
}

URL::Components resolve(const URL::Components& r, const URL::Components& b) {
    URL::Components t;
    if (r.scheme) {
        t = r;
        t.path = removeDotSegments(r.path);
        return t;
    }
    if (r.hasAuthority) {
        t = r;
        t.path = removeDotSegments(r.path);
    } else {
        t = b;
        t.fragment.reset();
        // A reference without a path keeps the base path, and keeps the base query too unless it
        // brings its own.
        if (r.path.empty()) {
            if (r.query) t.query = r.query;
        } else {
            if (r.path[0] == '/') {
                t.path = removeDotSegments(r.path);
            } else {
                std::string merged;
                if (b.hasAuthority && b.path.empty()) merged = "/" + r.path;
                else {
                    // Everything after the last slash of the base path gives way to the reference.
                    // "/a/b" with "c" gives "/a/c", but "/a/b/" with "c" gives "/a/b/c".
                    auto p = b.path.rfind('/');
                    merged = (p == std::string::npos ? "" : b.path.substr(0, p + 1)) + r.path;
                }
                t.path = removeDotSegments(merged);
            }
            // Taken from the reference even when absent, because the base query belonged to the
            // path just replaced.
            t.query = r.query;
        }
    }
    t.scheme = b.scheme;
    t.fragment = r.fragment;
    return t;
}

}  // namespace

std::string URL::Components::text() const {
    std::string s;
    if (scheme) s += *scheme + ":";
    if (hasAuthority) {
        s += "//";
        if (user) {
            s += *user;
            if (password) s += ":" + *password;
            s += "@";
        }
        s += host;
        if (port) s += ":" + *port;
    }
    s += path;
    if (query) s += "?" + *query;
    if (fragment) s += "#" + *fragment;
    return s;
}

// Returns nullopt at the first rule broken and never repairs the text. After the character check,
// the delimiters are cut in a fixed order: scheme from the front, fragment and then query from the
// back, then the authority, and what remains is the path. The parts stay escaped, so an escaped
// delimiter cannot be mistaken for a real one.
std::optional<URL::Components> URL::parse(const std::string& text) {
    // Characters first: only URL characters, well-formed escapes, one '#'.
    int hashes = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = (unsigned char)text[i];
        // Brackets are let through here because it is not yet known whether they stand around a
        // host.
        if (c == '[' || c == ']') continue;  // checked with the host below
        if (!isUrlCharacter(c)) return std::nullopt;
        if (c == '%' && (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2]))) return std::nullopt;
        if (c == '#' && ++hashes > 1) return std::nullopt;
    }
    Components c;
    std::string_view rest = text;
    // Scheme.
    if (!rest.empty() && isAlpha(rest[0])) {
        std::size_t i = 1;
        while (i < rest.size() &&
               (isAlpha(rest[i]) || isDigit(rest[i]) || rest[i] == '+' || rest[i] == '-' || rest[i] == '.'))
            ++i;
        // The run of letters counts as a scheme just when a colon ends it. "a/b:c" stops at the
        // slash and has none, whereas "localhost:8080" has the scheme "localhost" and the path
        // "8080".
        if (i < rest.size() && rest[i] == ':') {
            c.scheme = std::string(rest.substr(0, i));
            rest.remove_prefix(i + 1);
        }
    }
    // The fragment must go before the query: in "a#b?c" the question mark is part of the fragment
    // and must not start a query.
    auto hashAt = rest.find('#');
    if (hashAt != std::string_view::npos) {
        c.fragment = std::string(rest.substr(hashAt + 1));
        rest = rest.substr(0, hashAt);
    }
    auto queryAt = rest.find('?');
    if (queryAt != std::string_view::npos) {
        c.query = std::string(rest.substr(queryAt + 1));
        rest = rest.substr(0, queryAt);
    }
    if (rest.substr(0, 2) == "//") {
        c.hasAuthority = true;
        rest.remove_prefix(2);
        // Looking for a slash is enough to end the authority, since any '?' or '#' has been cut
        // off already. "//h?x" has the host "h" and an empty path.
        auto slash = rest.find('/');
        std::string_view auth = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
        auto at = auth.rfind('@');
        if (at != std::string_view::npos) {
            std::string_view ui = auth.substr(0, at);
            auth.remove_prefix(at + 1);
            // The first colon ends the user name, so a password may hold more of them: "u:a:b" is
            // user "u" with password "a:b".
            auto colon = ui.find(':');
            c.user = std::string(ui.substr(0, colon));
            if (colon != std::string_view::npos) c.password = std::string(ui.substr(colon + 1));
            if (ui.find('@') != std::string_view::npos) return std::nullopt;
        }
        std::string_view hostPart = auth;
        // An address in brackets holds colons itself, so the port is looked for after the closing
        // bracket. "[::1]:80" leaves the host "[::1]" and ":80" in auth.
        if (!auth.empty() && auth[0] == '[') {
            auto close = auth.find(']');
            if (close == std::string_view::npos) return std::nullopt;
            for (char ch : auth.substr(1, close - 1))
                if (!isHex(ch) && ch != ':' && ch != '.') return std::nullopt;
            hostPart = auth.substr(0, close + 1);
            auth.remove_prefix(close + 1);
            if (!auth.empty() && auth[0] != ':') return std::nullopt;
        } else {
            // Just the last colon splits off a port. In "a:b:80" the host part is still "a:b",
            // which the host check below rejects because of its colon.
            auto colon = auth.rfind(':');
            hostPart = auth.substr(0, colon);
            auth = colon == std::string_view::npos ? std::string_view() : auth.substr(colon);
        }
        // Both branches leave auth either empty or starting with a colon, so dropping one
        // character is enough. "h:" gives a port that is set but empty.
        if (!auth.empty()) {  // ":port"
            std::string_view digits = auth.substr(1);
            for (char ch : digits)
                if (!isDigit(ch)) return std::nullopt;
            c.port = std::string(digits);
        }
        // A bracketed host was checked above against its own, narrower set and is skipped here.
        for (char ch : (hostPart.empty() || hostPart[0] != '[') ? hostPart : std::string_view())
            if (!isUnreserved(ch) && !isSubDelim(ch) && ch != '%') return std::nullopt;
        c.host = std::string(hostPart);
    }
    c.path = std::string(rest);
    // Brackets are allowed only around an IPv6 host.
    auto hasBracket = [](const std::optional<std::string>& s) {
        return s && s->find_first_of("[]") != std::string::npos;
    };
    // The host and port need no test: the host loops have dealt with brackets there, and the port
    // holds digits alone.
    if (c.path.find_first_of("[]") != std::string::npos || hasBracket(c.query) || hasBracket(c.fragment) ||
        hasBracket(c.scheme) || hasBracket(c.user) || hasBracket(c.password))
        return std::nullopt;
    return c;
}

URLRef URL::URLWithString(const String& text) { return URLWithStringRelativeToURL(text, nullptr); }

// Nil, overlong or unparsable text gives nullptr, as does empty text without a base. With a base,
// empty text is a valid reference to the base without its fragment. The text as written stays in
// relative_, and c_ and absolute_ hold the resolved form.
URLRef URL::URLWithStringRelativeToURL(const String& text, const URLRef& base) {
    if (text.isNil()) return nullptr;
    if (text.isEmpty() && !base) return nullptr;
    if (text.utf8().size() > kMaximumURLLength) return nullptr;
    auto c = parse(text.utf8());
    if (!c) return nullptr;
    auto u = std::shared_ptr<URL>(new URL());
    u->relative_ = text;
    // A reference with its own scheme ignores the base and does not keep it. Otherwise base->c_ is
    // used, which is itself already resolved when the base had a base of its own.
    if (base && !c->scheme) {
        u->base_ = base;
        u->c_ = resolve(*c, base->c_);
    } else {
        u->c_ = *c;
        u->base_ = c->scheme ? nullptr : base;
    }
    u->absolute_ = String(u->c_.text());
    return u;
}

// A relative path is placed under the current directory, or under the root if that cannot be read.
// The result depends on the directory at the time of the call and does not follow later changes.
URLRef URL::fileURLWithPath(const String& path, bool isDirectory) {
    if (path.isNil()) return nullptr;
    std::string p = path.utf8();
    if (p.empty() || p[0] != '/') {
        std::error_code ec;
        auto cwd = std::filesystem::current_path(ec);
        p = (ec ? std::string("/") : cwd.string()) + (p.empty() ? "" : "/" + p);
    }
    if (isDirectory && (p.empty() || p.back() != '/')) p += '/';
    // Must come before the text is parsed: a bare '?' or '#' in a file name would end the path,
    // and a space would make parse fail.
    String encoded = percentEncode(String(p), URLPathAllowedCharacterSet());
    return URLWithString(String("file://" + encoded.utf8()));
}

// Without a base the object is its own absolute form and is shared, not copied. The casts are
// there because shared_from_this gives a pointer to const in a const method.
URLRef URL::absoluteURL() const {
    if (!base_) return std::const_pointer_cast<URL>(std::static_pointer_cast<const URL>(shared_from_this()));
    return URLWithString(absolute_);
}

String URL::scheme() const { return c_.scheme ? String(*c_.scheme) : String(); }
String URL::user() const { return c_.user ? decodeUtf8(*c_.user) : String(); }
String URL::password() const { return c_.password ? decodeUtf8(*c_.password) : String(); }
String URL::host() const {
    if (!c_.hasAuthority) return String();
    std::string h = c_.host;
    if (h.size() >= 2 && h.front() == '[') h = h.substr(1, h.size() - 2);
    return decodeUtf8(h);
}
std::optional<long> URL::port() const { return portValue(c_.port); }

// Text such as "mailto:a" has a scheme but no hierarchical path, so it yields a default String.
// The trailing slash is removed before decoding; hence "/a/" gives "/a", a lone "/" stays, and an
// escaped slash at the end is kept.
String URL::path() const {
    if (c_.scheme && !c_.hasAuthority && (c_.path.empty() || c_.path[0] != '/')) return String();
    std::string p = c_.path;
    if (p.size() > 1 && p.back() == '/') p.pop_back();
    return decodeUtf8(p);
}

String URL::relativePath() const {
    if (!base_) return path();
    // Parses the original text once more, because c_ holds the path after merging with the base.
    auto r = parse(relative_.utf8());
    if (!r) return String();
    std::string p = r->path;
    if (p.size() > 1 && p.back() == '/') p.pop_back();
    return decodeUtf8(p);
}

// Query and fragment come back still escaped, unlike path, user and host. The URLComponents
// getters of the same names decode them.
String URL::query() const { return c_.query ? String(*c_.query) : String(); }
String URL::fragment() const { return c_.fragment ? String(*c_.fragment) : String(); }
String URL::resourceSpecifier() const {
    Components c = c_;
    c.scheme.reset();
    return String(c.text());
}
bool URL::isFileURL() const { return c_.scheme && String(*c_.scheme).lowercaseString() == String("file"); }

std::vector<String> URL::pathComponents() const {
    std::vector<String> out;
    String p = path();
    if (p.isNil() || p.isEmpty()) return out;
    // The root slash becomes a component of its own, and empty parts are skipped: "/a//b" gives
    // "/", "a" and "b".
    if (p.utf8()[0] == '/') out.push_back("/");
    for (const String& part : p.componentsSeparatedByString("/"))
        if (!part.isEmpty()) out.push_back(part);
    return out;
}

String URL::lastPathComponent() const {
    // The last of pathComponents(), found from the end without splitting the whole path.
    const String p = path();
    if (p.isNil() || p.isEmpty()) return String("");
    const std::string& s = p.utf8();
    // path() removes just one trailing slash, so more may remain. For "/a/b/" as the path, end is
    // 3 and slash is 2, which leaves "b"; a path of slashes alone gives "/".
    const std::size_t end = s.find_last_not_of('/');
    if (end == std::string::npos) return String("/");
    const std::size_t slash = s.rfind('/', end);
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    return String(s.substr(start, end - start + 1));
}

String URL::pathExtension() const { return lastPathComponent().pathExtension(); }

// Joins with a single slash whichever side supplies it: "/a" with "b" and "/a/" with "/b" both
// give "/a/b". Query and fragment stay in place, because just the path of the copy is changed.
URLRef URL::URLByAppendingPathComponent(const String& component, bool isDirectory) const {
    if (component.isNil()) return nullptr;
    Components c = c_;
    std::string enc = percentEncode(component, URLPathAllowedCharacterSet()).utf8();
    if (c.path.empty() || c.path.back() != '/') {
        if (!(enc.size() && enc[0] == '/')) c.path += '/';
    } else if (!enc.empty() && enc[0] == '/') {
        enc.erase(0, 1);
    }
    c.path += enc;
    if (isDirectory && (c.path.empty() || c.path.back() != '/')) c.path += '/';
    return URLWithString(String(c.text()));
}

URLRef URL::URLByDeletingLastPathComponent() const {
    Components c = c_;
    std::string p = c.path;
    // Without this step "/a/b/" would lose just its slash; with it the result is "/a/". The
    // remaining path ends in a slash, so it still resolves as a directory.
    if (p.size() > 1 && p.back() == '/') p.pop_back();
    auto slash = p.rfind('/');
    c.path = slash == std::string::npos ? "../" : p.substr(0, slash + 1);
    return URLWithString(String(c.text()));
}

URLRef URL::URLByAppendingPathExtension(const String& extension) const {
    if (extension.isNil()) return nullptr;
    Components c = c_;
    // The slash of a directory is set aside so that the extension joins the name: "/a/" with "x"
    // gives "/a.x/".
    bool dir = c.path.size() > 1 && c.path.back() == '/';
    if (dir) c.path.pop_back();
    c.path += "." + percentEncode(extension, URLPathAllowedCharacterSet()).utf8();
    if (dir) c.path += '/';
    return URLWithString(String(c.text()));
}

String URL::description() const {
    if (base_) return relative_ + " -- " + base_->description();
    return absolute_;
}

// Compares the resolved text exactly, so a relative URL equals the absolute one it resolves to.
// hash uses the same string and must go on doing so.
bool URL::isEqual(const Object& other) const {
    auto* o = dynamic_cast<const URL*>(&other);
    return o && o->absolute_ == absolute_;
}

std::size_t URL::hash() const { return absolute_.hash(); }

// ---- components ------------------------------------------------------------

std::optional<URLComponents> URLComponents::componentsWithString(const String& text) {
    if (text.isNil() || text.utf8().size() > kMaximumURLLength) return std::nullopt;
    // The name is qualified because inside this class URL means the method URL(). Empty text is
    // accepted here, unlike in URLWithString.
    auto c = px::URL::parse(text.utf8());
    if (!c) return std::nullopt;
    URLComponents out;
    out.c_ = *c;
    return out;
}

std::optional<URLComponents> URLComponents::componentsWithURL(const URLRef& url, bool resolvingAgainstBaseURL) {
    if (!url) return std::nullopt;
    // With false, the reference is parsed as written and the parts taken from the base are absent.
    return componentsWithString(resolvingAgainstBaseURL ? url->absoluteString() : url->relativeString());
}

String URLComponents::scheme() const { return c_.scheme ? String(*c_.scheme) : String(); }
String URLComponents::host() const {
    if (!c_.hasAuthority) return String();
    std::string h = c_.host;
    if (h.size() >= 2 && h.front() == '[') h = h.substr(1, h.size() - 2);
    return decodeUtf8(h);
}
std::optional<long> URLComponents::port() const { return portValue(c_.port); }
// Keeps a trailing slash, which URL::path removes.
String URLComponents::path() const { return decodeUtf8(c_.path); }
String URLComponents::percentEncodedPath() const { return String(c_.path); }
String URLComponents::query() const { return c_.query ? decodeUtf8(*c_.query) : String(); }
String URLComponents::percentEncodedQuery() const { return c_.query ? String(*c_.query) : String(); }
String URLComponents::fragment() const { return c_.fragment ? decodeUtf8(*c_.fragment) : String(); }

// No query gives nullopt, an empty one an empty list. The text is split before decoding, so
// "a=x%26y&b" gives "a" with the value "x&y", and "b" without a value.
std::optional<std::vector<URLQueryItem>> URLComponents::queryItems() const {
    if (!c_.query) return std::nullopt;
    std::vector<URLQueryItem> items;
    if (c_.query->empty()) return items;
    std::string_view q = *c_.query;
    while (true) {
        auto amp = q.find('&');
        std::string_view piece = q.substr(0, amp);
        auto eq = piece.find('=');
        std::string_view name = piece.substr(0, eq);
        URLQueryItem item;
        item.name = decodeUtf8(name);
        // setPercentEncodedQuery stores its text unchecked, so a name such as "100%" can fail to
        // decode; it is then returned as it stands.
        if (item.name.isNil()) item.name = String(name);
        if (eq != std::string_view::npos) {
            std::string_view value = piece.substr(eq + 1);
            item.value = decodeUtf8(value);
            if (item.value.isNil()) item.value = String(value);
        }
        items.push_back(std::move(item));
        // Testing after the push means that a trailing '&' yields one more item, with an empty
        // name.
        if (amp == std::string_view::npos) break;
        q.remove_prefix(amp + 1);
    }
    return items;
}

// Counterpart of queryItems: nullopt removes the query, and an empty list leaves it set but empty,
// so the text still shows '?'. An item with a nil value is written without '='.
void URLComponents::setQueryItems(const std::optional<std::vector<URLQueryItem>>& items) {
    if (!items) {
        c_.query.reset();
        return;
    }
    // '&' and '=' may stand in a query, but inside a name or value they would be read as
    // separators, so "x&y" has to be stored as "x%26y".
    CharacterSet allowed([](char32_t c) {
        return c < 0x80 && c != '&' && c != '=' && c != '#' && URLQueryAllowedCharacterSet().contains(c);
    });
    std::string q;
    for (std::size_t i = 0; i < items->size(); ++i) {
        if (i) q += '&';
        q += percentEncode((*items)[i].name.isNil() ? String("") : (*items)[i].name, allowed).utf8();
        if (!(*items)[i].value.isNil()) q += "=" + percentEncode((*items)[i].value, allowed).utf8();
    }
    c_.query = q;
}

// Stored without a check. An illegal character such as a space shows up later, when URL() parses
// the text and returns nullptr.
void URLComponents::setPercentEncodedQuery(const String& query) {
    if (query.isNil()) c_.query.reset();
    else c_.query = query.utf8();
}

// Expects plain text. '%' is not in the path set, so text that is already escaped would be escaped
// a second time.
void URLComponents::setPath(const String& path) {
    c_.path = path.isNil() ? "" : percentEncode(path, URLPathAllowedCharacterSet()).utf8();
}

void URLComponents::setFragment(const String& fragment) {
    if (fragment.isNil()) c_.fragment.reset();
    else c_.fragment = percentEncode(fragment, URLFragmentAllowedCharacterSet()).utf8();
}

String URLComponents::string() const { return String(c_.text()); }
URLRef URLComponents::URL() const { return px::URL::URLWithString(string()); }

// ---- percent escapes -------------------------------------------------------

CharacterSet URLUserAllowedCharacterSet() {
    return asciiSet([](unsigned char c) { return isUnreserved(c) || isSubDelim(c); });
}
CharacterSet URLPasswordAllowedCharacterSet() { return URLUserAllowedCharacterSet(); }
CharacterSet URLHostAllowedCharacterSet() {
    return asciiSet(
        [](unsigned char c) { return isUnreserved(c) || isSubDelim(c) || c == ':' || c == '[' || c == ']'; });
}
// ';' is a sub-delimiter and has to be taken out by hand. '?' and '#' are absent because they
// would end the path.
CharacterSet URLPathAllowedCharacterSet() {
    return asciiSet([](unsigned char c) {
        return (isUnreserved(c) || isSubDelim(c) || c == ':' || c == '@' || c == '/') && c != ';';
    });
}
CharacterSet URLQueryAllowedCharacterSet() {
    return asciiSet([](unsigned char c) {
        return isUnreserved(c) || isSubDelim(c) || c == ':' || c == '@' || c == '/' || c == '?';
    });
}
CharacterSet URLFragmentAllowedCharacterSet() { return URLQueryAllowedCharacterSet(); }

// Tests whole code points, so a multi-byte character is either copied entire or has each byte
// escaped: C3 A9 becomes "%C3%A9" unless the set contains U+00E9.
String percentEncodeBytes(std::string_view s, const CharacterSet& allowed) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        std::size_t len = 1;
        char32_t cp = nextCodePoint(s, i, len);
        // The marker for an invalid sequence is tested apart, since a set defined by exclusion
        // might accept that value.
        if (cp != 0xFFFFFFFF && allowed.contains(cp)) {
            out.append(s, i, len);
        } else {
            for (std::size_t k = 0; k < len; ++k) {
                unsigned char b = (unsigned char)s[i + k];
                out += '%';
                out += hex[b >> 4];
                out += hex[b & 15];
            }
        }
        i += len;
    }
    return String(std::move(out));
}

// The range test must come before the cast to one byte, or U+0141 would be cut to 0x41 and pass as
// 'A'.
CharacterSet asciiCharacterSet(std::function<bool(unsigned char)> allowed) {
    return CharacterSet([allowed = std::move(allowed)](char32_t c) { return c < 0x80 && allowed((unsigned char)c); });
}

String stringByAddingPercentEncodingWithAllowedCharacters(const String& text, const CharacterSet& allowed) {
    return encodeWith(text, [&](char32_t c) { return allowed.contains(c); });
}

String stringByRemovingPercentEncoding(const String& text) {
    if (text.isNil()) return String();
    return decodeUtf8(text.utf8());
}

// Gives the raw bytes for decoding in an encoding other than UTF-8; a malformed escape yields a
// default Data.
Data percentDecodedBytes(const String& text) {
    if (text.isNil()) return Data();
    auto bytes = decodeBytes(text.utf8());
    if (!bytes) return Data();
    return Data::fromString(*bytes);
}

namespace {
// '%' is not listed, so escapes already present survive: "a%20b c" becomes "a%20b%20c". The first
// comparison catches NUL before strchr can match it.
bool neverLegal(unsigned char c) { return c <= 0x20 || c >= 0x7F || std::strchr("\"<>\\^`{|}", c); }

String escapeBytes(const Data& bytes, const std::function<bool(unsigned char)>& escape) {
    // The predicate is turned round, since it names what to escape while the set names what may
    // stay. Bytes from 0x80 up are escaped whatever it says, because the set is limited to ASCII.
    return percentEncodeBytes(std::string_view(reinterpret_cast<const char*>(bytes.vec().data()), bytes.vec().size()),
                              asciiCharacterSet([&](unsigned char b) { return !escape(b); }));
}
}  // namespace

String stringByAddingPercentEscapesUsingEncoding(const String& text, StringEncoding encoding) {
    return CFURLCreateStringByAddingPercentEscapes(text, String(), String(), encoding);
}

String stringByReplacingPercentEscapesUsingEncoding(const String& text, StringEncoding encoding) {
    Data bytes = percentDecodedBytes(text);
    if (bytes.isNil()) return String();
    return decode(bytes, encoding);
}

String CFURLCreateStringByAddingPercentEscapes(const String& text, const String& charactersToLeaveUnescaped,
                                               const String& legalURLCharactersToBeEscaped, StringEncoding encoding) {
    if (text.isNil()) return String();
    Data bytes = encode(text, encoding);
    if (bytes.isNil()) return String();
    const std::string& leave = charactersToLeaveUnescaped.utf8();
    const std::string& extra = legalURLCharactersToBeEscaped.utf8();
    return escapeBytes(bytes, [&](unsigned char b) {
        // Tested first, so a character in both lists stays unescaped. The lists are UTF-8 and the
        // bytes may be in another encoding, so just ASCII bytes can be compared with them.
        if (b < 0x80 && leave.find(char(b)) != std::string::npos) return false;
        return neverLegal(b) || (b < 0x80 && extra.find(char(b)) != std::string::npos);
    });
}

}  // namespace px
