#pragma once
#include <utility>
#include <vector>

#include <px/base/Data.h>
#include <px/base/Encoding.h>
#include <px/base/String.h>

namespace px::net {

// The charset name a Content-Type gives for an encoding ("utf-8", "GB18030", ...).
String charsetNameForEncoding(StringEncoding encoding);

// Percent-escapes a form field or value: the text's bytes in `encoding`; letters, digits
// and "-._" stay, every other byte becomes "%XX" (space as "%20"). Nil when the text cannot
// be encoded.
String formURLEncode(const String& text, StringEncoding encoding = StringEncoding::UTF8);

// "k1=v1&k2=v2" with each name and value escaped as above; nil data when a text cannot be
// encoded.
Data urlEncodedFormBody(const std::vector<std::pair<String, String>>& fields,
                        StringEncoding encoding = StringEncoding::UTF8);

// A multipart/form-data body: text parts (in the form's encoding) and file parts (bytes as
// given), in the order added, each "--boundary\r\nContent-Disposition: form-data; name=..."
// and a final "--boundary--\r\n".
class MultipartFormData {
public:
    // A random boundary when none is given.
    explicit MultipartFormData(String boundary = String(), StringEncoding encoding = StringEncoding::UTF8);

    void addTextPart(const String& name, const String& value);
    void addFilePart(const String& name, const String& filename, const String& contentType, const Data& bytes);

    const String& boundary() const { return boundary_; }
    StringEncoding encoding() const { return encoding_; }
    // "multipart/form-data; charset=<charset>; boundary=<boundary>".
    String contentType() const;
    // Nil data when a text cannot be encoded.
    Data body() const;

private:
    struct Part {
        String name, filename, contentType, text;
        Data bytes;
        bool isFile = false;
    };
    String boundary_;
    StringEncoding encoding_;
    std::vector<Part> parts_;
};

}  // namespace px::net
