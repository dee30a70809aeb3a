// JSON reading, and writing back whatever was read.
#include <cstdint>
#include <cstdlib>

#include <px/base/Json.h>

using namespace px;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    unsigned options = data[0] & 7;
    ErrorRef e;
    Value v = JSONSerialization::JSONObjectWithData(Data(data + 1, size - 1), options, &e);
    if (v.isNil() != (e != nullptr)) std::abort();  // exactly one of result and error
    if (v.isNil()) return 0;
    for (unsigned w : {0u, unsigned(JSONSerialization::PrettyPrinted | JSONSerialization::SortedKeys)}) {
        Data out = JSONSerialization::dataWithJSONObject(v, w | JSONSerialization::FragmentsAllowedWriting, &e);
        if (out.isNil()) std::abort();  // everything read is writable
        if (JSONSerialization::JSONObjectWithData(out, JSONSerialization::FragmentsAllowed).isNil()) std::abort();
    }
    return 0;
}
