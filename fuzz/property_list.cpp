// Property-list reading (XML and binary), and writing back whatever was read.
#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"

#include <px/base/PropertyList.h>

using namespace px;

using fuzz::small;

// Reads the input as a property list, then writes a small enough value as XML and as binary and
// reads each output back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ErrorRef e;
    Value v = PropertyListSerialization::propertyListWithData(Data(data, size), 0, nullptr, &e);
    // Neither or both aborts: a nil value needs an error, any other value none.
    if (v.isNil() != (e != nullptr)) std::abort();
    long budget = 20000;
    if (v.isNil() || !small(v, budget)) return 0;
    for (auto f : {PropertyListSerialization::XMLFormat, PropertyListSerialization::BinaryFormat}) {
        Data out = PropertyListSerialization::dataWithPropertyList(v, f, &e);
        if (!out.isNil()) PropertyListSerialization::propertyListWithData(out, 0, nullptr, &e);
    }
    return 0;
}
