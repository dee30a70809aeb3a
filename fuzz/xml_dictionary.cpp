// XML to dictionary, both forms.
#include <cstdint>

#include <px/base/XmlDictionary.h>

using namespace px;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Neither result nor error is checked, so only a crash or sanitizer report in either reader
    // counts.
    ErrorRef e;
    XMLDictionary::dictionaryWithXMLData(Data(data, size), &e);
    XMLDictionary::dictionaryForXMLData(Data(data, size), &e);
    return 0;
}
