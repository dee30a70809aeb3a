#pragma once
#include <px/base/Data.h>
#include <px/base/String.h>

// AES-128-CBC without padding under a key and IV given as texts (their UTF-8 bytes in 16-byte
// fields, zero-filled; longer texts are cut at 16 bytes). The result, in both directions, is data
// holding the Base64 text of the output; nil when the cipher fails (input not a multiple of 16).
namespace qxw::KIRUAESAdditions {

px::Data kiru_AES128Operation(const px::Data& data, int operation, const px::String& key, const px::String& iv);
inline px::Data kiru_AES128EncryptWithKey(const px::Data& data, const px::String& key, const px::String& iv) {
    return kiru_AES128Operation(data, 0, key, iv);
}
inline px::Data kiru_AES128DecryptWithKey(const px::Data& data, const px::String& key, const px::String& iv) {
    return kiru_AES128Operation(data, 1, key, iv);
}
// The data unchanged.
inline px::Data kiru_formatWithData(const px::Data& data) { return data; }

}  // namespace qxw::KIRUAESAdditions
