// Strict decoding in every encoding the order text may come in, and encoding back.
#include <cstdint>
#include <cstdlib>

#include <px/base/Encoding.h>

using namespace px;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (StringEncoding e : {StringEncoding::UTF8, StringEncoding::GB18030, StringEncoding::HZGB2312,
                             StringEncoding::UTF16LE, StringEncoding::ASCII}) {
        String s = decode(data, size, e);
        if (s.isNil()) continue;
        Data back = encode(s, e);
        if (back.isNil() && e != StringEncoding::HZGB2312) std::abort();  // what was read can be written
    }
    return 0;
}
