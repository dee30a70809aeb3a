#pragma once
#include <px/base/Data.h>
#include <px/base/Error.h>
#include <px/base/Value.h>

namespace px {

// Property lists, XML and binary, to and from px::Value: dict to an
// insertion-ordered Dictionary, array, string, integer, real, true/false,
// date to Date and data to Data. Reading detects the format. Errors are in
// "NSCocoaErrorDomain": 3840 for corrupt input, 3851 for a value that cannot
// be written (nil, null, a non-container object, a nesting deeper than 512).
class PropertyListSerialization {
public:
    enum Format { OpenStepFormat = 1, XMLFormat = 100, BinaryFormat = 200 };
    enum MutabilityOptions : unsigned {
        Immutable = 0,
        MutableContainers = 1,           // containers read as MutableArray / MutableDictionary
        MutableContainersAndLeaves = 2,  // the same (leaves are values already)
    };
    static constexpr long kReadCorruptError = 3840;
    static constexpr long kWriteInvalidError = 3851;
    static constexpr int kMaxDepth = 512;
    // Longest data read (property lists and keyed archives): longer is corrupt input (3840).
    static constexpr std::size_t kMaxReadLength = 4 * 1024 * 1024;

    static Value propertyListWithData(const Data& data, unsigned options = Immutable, Format* format = nullptr,
                                      ErrorRef* error = nullptr);
    static Data dataWithPropertyList(const Value& plist, Format format, ErrorRef* error = nullptr);
    static bool propertyListIsValidForFormat(const Value& plist, Format format);
};

}  // namespace px
