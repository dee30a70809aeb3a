// Dates from outside: the cookie date forms and the formatter patterns the SDK reads with.
#include <cstdint>
#include <string>

#include <px/base/DateFormatter.h>
#include <px/storage/Cookie.h>

using namespace px;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    const String text(std::string(reinterpret_cast<const char*>(data), size));
    px::storage::Cookie::parseCookieDate(text);
    static auto formatters = [] {
        std::vector<std::shared_ptr<DateFormatter>> f;
        for (const char* format :
             {"yyyy-MM-dd HH:mm:ss", "yyyyMMddHHmmss", "EEE, dd MMM yyyy HH:mm:ss zzz", "yyyy/MM/dd"})
            f.push_back(DateFormatter::create(format));
        return f;
    }();
    for (auto& f : formatters) f->dateFromString(text);
    return 0;
}
