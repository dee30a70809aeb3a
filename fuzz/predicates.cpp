// Predicate formats (the tracker's rule files carry them): parse, then evaluate on a small value.
#include <cstdint>
#include <string>

#include <px/base/Exception.h>
#include <px/rt/Predicate.h>

using namespace px;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    std::string text(reinterpret_cast<const char*>(data), size);
    auto p = rt::Predicate::create(String(text));
    if (!p) return 0;
    Dictionary object{{"name", "pay"}, {"amount", 12}, {"tags", Array{"a", "b"}}};
    try {
        p->evaluateWithObject(Value(object));
    } catch (const Exception&) {
        // Key-value coding exceptions pass on, by design.
    }
    return 0;
}
