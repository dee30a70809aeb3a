// Property-list reading (XML and binary), and writing back whatever was read.
#include <cstdint>
#include <cstdlib>

#include <px/base/PropertyList.h>

using namespace px;

namespace {
// Values read from shared objects can stand for huge trees; count up to a bound.
bool small(const px::Value& v, long& budget) {
    if (--budget < 0) return false;
    if (v.isArray())
        for (const auto& x : v.array())
            if (!small(x, budget)) return false;
    if (v.isDictionary())
        for (const auto& e : v.dictionary())
            if (!small(e.second, budget)) return false;
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ErrorRef e;
    Value v = PropertyListSerialization::propertyListWithData(Data(data, size), 0, nullptr, &e);
    if (v.isNil() != (e != nullptr)) std::abort();
    long budget = 20000;
    if (v.isNil() || !small(v, budget)) return 0;
    for (auto f : {PropertyListSerialization::XMLFormat, PropertyListSerialization::BinaryFormat}) {
        Data out = PropertyListSerialization::dataWithPropertyList(v, f, &e);
        if (!out.isNil()) PropertyListSerialization::propertyListWithData(out, 0, nullptr, &e);
    }
    return 0;
}
