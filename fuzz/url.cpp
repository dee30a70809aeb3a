// URL parsing and resolution, URL components, percent escapes both ways.
#include <cstdint>
#include <cstdlib>

#include <px/base/URL.h>

using namespace px;

// Feeds one text through URL parsing, alone and against a fixed base, then through URL components
// and percent escapes. The getters' results are dropped. The run aborts when the string of a URL
// or of its components no longer parses, or when percent-encoding loses the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    String text = String::fromUtf8Bytes(data, size);
    // Bytes that do not decode as UTF-8 still go on, as a String built straight from them.
    if (text.isNil()) text = String(std::string(reinterpret_cast<const char*>(data), size));
    static URLRef base = URL::URLWithString("https://user:pw@example.com:8443/a/b/c;p?q=1#f");
    for (URLRef u : {URL::URLWithString(text), URL::URLWithStringRelativeToURL(text, base)}) {
        if (!u) continue;
        u->scheme(), u->user(), u->password(), u->host(), u->port(), u->path(), u->query(), u->fragment();
        u->pathComponents(), u->lastPathComponent(), u->pathExtension(), u->relativePath(), u->resourceSpecifier();
        if (!URL::URLWithString(u->absoluteString())) std::abort();  // a URL's text is a URL
        u->URLByAppendingPathComponent(text), u->URLByDeletingLastPathComponent();
    }
    if (auto c = URLComponents::componentsWithString(text)) {
        auto items = c->queryItems();
        c->setQueryItems(items);
        if (!URLComponents::componentsWithString(c->string())) std::abort();
    }
    String decoded = stringByRemovingPercentEncoding(text);
    stringByReplacingPercentEscapesUsingEncoding(text, StringEncoding::GB18030);
    String encoded = percentEncode(text, URLQueryAllowedCharacterSet());
    // Decoding the bytes again limits the check to text that came from fromUtf8Bytes; text from
    // the fallback above is not held to the round trip.
    if (!text.isNil() && String::fromUtf8Bytes(data, size) == text && stringByRemovingPercentEncoding(encoded) != text)
        std::abort();  // encoding then decoding gives the text back
    CFURLCreateStringByAddingPercentEscapes(text, String(), "!*'();:@&=+$,/?%#[]");
    stringByAddingPercentEscapesUsingEncoding(text);
    (void)decoded;
    return 0;
}
