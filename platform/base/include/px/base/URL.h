#pragma once
#include <memory>
#include <optional>
#include <vector>

#include <px/base/Encoding.h>
#include <px/base/Object.h>
#include <px/base/String.h>

namespace px {

class URL;
using URLRef = std::shared_ptr<URL>;

// A URL as the platform parses it (RFC 3986). Made only from valid texts:
// URLWithString answers nullptr for nil or empty text, for characters that may
// not stand in a URL unescaped (space, controls, non-ASCII, '"', '<', '>', '\',
// '^', '`', '{', '|', '}', '[' or ']' outside an IPv6 host), a '%' without two
// hexadecimal digits, a second '#', or a port that is not a number, and for texts longer than
// kMaximumURLLength bytes (what browsers accept at most).
inline constexpr std::size_t kMaximumURLLength = 2 * 1024 * 1024;

class URL : public Object {
public:
    static URLRef URLWithString(const String& text);
    // Resolved against base (RFC 3986 section 5); base may be null.
    static URLRef URLWithStringRelativeToURL(const String& text, const URLRef& base);
    // "file://" and the percent-encoded absolute path (relative paths are taken
    // from the working folder); a directory URL ends with "/".
    static URLRef fileURLWithPath(const String& path, bool isDirectory = false);

    // The full (resolved) text.
    const String& absoluteString() const { return absolute_; }
    // The text as given (relative to baseURL()).
    const String& relativeString() const { return relative_; }
    URLRef baseURL() const { return base_; }
    URLRef absoluteURL() const;

    // Nil when the component is absent. user, password, host and path are
    // percent-decoded; query, fragment and resourceSpecifier are as written.
    String scheme() const;
    String user() const;
    String password() const;
    String host() const;
    std::optional<long> port() const;
    // Decoded path without a trailing "/" (except "/" itself); "" for
    // "http://host"; nil for a URL that is not hierarchical ("mailto:x").
    String path() const;
    String relativePath() const;
    String percentEncodedPath() const { return c_.path; }
    String query() const;
    String fragment() const;
    String resourceSpecifier() const;  // everything after "scheme:"
    bool isFileURL() const;
    std::vector<String> pathComponents() const;  // "/" first for an absolute path
    String lastPathComponent() const;
    String pathExtension() const;

    // A new URL with the component appended to the path (percent-encoded as a
    // path; a "/" in between when needed, a trailing "/" for a directory).
    URLRef URLByAppendingPathComponent(const String& component, bool isDirectory = false) const;
    URLRef URLByDeletingLastPathComponent() const;
    URLRef URLByAppendingPathExtension(const String& extension) const;

    String className() const override { return "NSURL"; }
    String description() const override;
    bool isEqual(const Object& other) const override;
    std::size_t hash() const override;

    // Parsed parts as written (percent-encoded). Internal but handy for tools.
    struct Components {
        std::optional<std::string> scheme;
        bool hasAuthority = false;
        std::optional<std::string> user, password;
        std::string host;  // as written, brackets of an IPv6 literal included
        std::optional<std::string> port;
        std::string path;
        std::optional<std::string> query, fragment;
        std::string text() const;
    };
    static std::optional<Components> parse(const std::string& text);

protected:
    URL() = default;
    Components c_;  // of the absolute (resolved) URL
    String absolute_, relative_;
    URLRef base_;
};

// A query item: a name and a value, both percent-decoded; nil value when the
// item has no "=".
struct URLQueryItem {
    String name;
    String value;
    friend bool operator==(const URLQueryItem&, const URLQueryItem&) = default;
};

// The parts of a URL to read and rebuild, as the platform's URL components.
class URLComponents {
public:
    // Nothing for a text URLWithString would refuse.
    static std::optional<URLComponents> componentsWithString(const String& text);
    static std::optional<URLComponents> componentsWithURL(const URLRef& url, bool resolvingAgainstBaseURL = true);

    String scheme() const;
    String host() const;  // decoded
    std::optional<long> port() const;
    String path() const;  // decoded
    String percentEncodedPath() const;
    String query() const;  // decoded; nil when absent
    String percentEncodedQuery() const;
    String fragment() const;
    // Split at "&", each piece at its first "="; nothing when there is no query.
    std::optional<std::vector<URLQueryItem>> queryItems() const;
    // Encodes names and values for a query ("&", "=", "#" and anything outside
    // the query set escaped; "+" stays); an empty list gives an empty query,
    // nothing removes the query.
    void setQueryItems(const std::optional<std::vector<URLQueryItem>>& items);
    void setPercentEncodedQuery(const String& query);  // nil removes the query
    void setPath(const String& path);                  // encoded with the path set
    void setFragment(const String& fragment);

    String string() const;
    URLRef URL() const;

private:
    px::URL::Components c_;
};

// ---- percent escapes -------------------------------------------------------

// The platform's allowed-character sets for the parts of a URL.
CharacterSet URLUserAllowedCharacterSet();      // unreserved and "!$&'()*+,;="
CharacterSet URLPasswordAllowedCharacterSet();  // the same
CharacterSet URLHostAllowedCharacterSet();      // plus ":[]"
CharacterSet URLPathAllowedCharacterSet();      // unreserved and "!$&'()*+,=:@/" (no ";")
CharacterSet URLQueryAllowedCharacterSet();     // unreserved and "!$&'()*+,;=:@/?"
CharacterSet URLFragmentAllowedCharacterSet();  // the same as the query set

// Each character outside the set becomes its UTF-8 bytes as "%XX" (upper-case
// hexadecimal); nil for nil text.
String stringByAddingPercentEncodingWithAllowedCharacters(const String& text, const CharacterSet& allowed);
inline String percentEncode(const String& text, const CharacterSet& allowed) {
    return stringByAddingPercentEncodingWithAllowedCharacters(text, allowed);
}
// Decodes every "%XX"; nil when an escape is malformed or the bytes are not UTF-8.
String stringByRemovingPercentEncoding(const String& text);
// The bytes behind the escapes (other characters as their UTF-8); nil Data for
// a malformed escape. For callers trying one encoding after another.
Data percentDecodedBytes(const String& text);

// The legacy escaping: characters that are never legal in a URL (controls,
// space, non-ASCII, '"', '<', '>', '\', '^', '`', '{', '|', '}') escaped from
// the bytes in the encoding; every other character, '%' and '#' included, is
// left. Nil when the text cannot be encoded.
String stringByAddingPercentEscapesUsingEncoding(const String& text, StringEncoding encoding = StringEncoding::UTF8);
// Decodes the escapes as bytes in the encoding; nil when an escape is malformed
// or the bytes are not valid in the encoding.
String stringByReplacingPercentEscapesUsingEncoding(const String& text, StringEncoding encoding = StringEncoding::UTF8);
// The Core Foundation form: the legacy escaping, minus the characters to leave
// unescaped, plus the legal characters to be escaped (e.g. "!*'();:@&=+$,/?%#[]").
String CFURLCreateStringByAddingPercentEscapes(const String& text, const String& charactersToLeaveUnescaped,
                                               const String& legalURLCharactersToBeEscaped,
                                               StringEncoding encoding = StringEncoding::UTF8);

}  // namespace px
