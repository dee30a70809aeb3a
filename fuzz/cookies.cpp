// Set-Cookie parsing for a URL, and the request header built from what was accepted.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <px/storage/Cookie.h>

using namespace px;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    Dictionary headers;
    headers.set("Set-Cookie", String(text));
    for (const char* url : {"https://pay.example.com/a/b", "http://127.0.0.1:8080/"}) {
        auto cookies = px::storage::Cookie::cookiesWithResponseHeaderFields(headers, String(url));
        for (const auto& c : cookies)
            if (!c) std::abort();
        px::storage::Cookie::requestHeaderFieldsWithCookies(cookies);
    }
    return 0;
}
