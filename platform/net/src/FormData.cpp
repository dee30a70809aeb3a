#include <px/net/FormData.h>

#include <random>

#include <px/base/Format.h>
#include <px/base/PercentEncoding.h>

namespace px::net {

String charsetNameForEncoding(StringEncoding e) {
    switch (e) {
    case StringEncoding::ASCII:
        return "us-ascii";
    case StringEncoding::UTF8:
        return "utf-8";
    case StringEncoding::ISOLatin1:
        return "iso-8859-1";
    case StringEncoding::Unicode:
        return "utf-16";
    case StringEncoding::UTF16BE:
        return "utf-16be";
    case StringEncoding::UTF16LE:
        return "utf-16le";
    case StringEncoding::GB18030:
        return "GB18030";
    case StringEncoding::HZGB2312:
        return "HZ-GB-2312";
    }
    return "utf-8";
}

String formURLEncode(const String& text, StringEncoding encoding) {
    if (text.isNil()) return String::empty();
    Data bytes = encode(text, encoding);
    if (bytes.isNil()) return String();
    // Letters, digits and "-._" stay: the form set.
    static const CharacterSet kFormAllowed = asciiCharacterSet([](unsigned char b) {
        return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' || b == '.' ||
               b == '_';
    });
    return percentEncodeBytes(std::string_view(reinterpret_cast<const char*>(bytes.vec().data()), bytes.vec().size()),
                              kFormAllowed);
}

Data urlEncodedFormBody(const std::vector<std::pair<String, String>>& fields, StringEncoding encoding) {
    std::string out;
    for (auto& [k, v] : fields) {
        String ek = formURLEncode(k, encoding), ev = formURLEncode(v, encoding);
        if (ek.isNil() || ev.isNil()) return Data();
        if (!out.empty()) out += '&';
        out += ek.utf8() + "=" + ev.utf8();
    }
    return Data::fromString(out);
}

MultipartFormData::MultipartFormData(String boundary, StringEncoding encoding) : encoding_(encoding) {
    if (boundary.isEmpty()) {
        std::random_device rd;
        std::uniform_int_distribution<unsigned> d(0, 0xffffffffu);
        boundary = format("Boundary-%08x%08x%08x", d(rd), d(rd), d(rd));
    }
    boundary_ = boundary;
}

void MultipartFormData::addTextPart(const String& name, const String& value) {
    Part p;
    p.name = name;
    p.text = value.isNil() ? String::empty() : value;
    parts_.push_back(std::move(p));
}

void MultipartFormData::addFilePart(const String& name, const String& filename, const String& contentType,
                                    const Data& bytes) {
    Part p;
    p.name = name;
    p.filename = filename.isNil() ? String("file") : filename;
    p.contentType = contentType.isEmpty() ? String("application/octet-stream") : contentType;
    p.bytes = bytes.isNil() ? Data::empty() : bytes;
    p.isFile = true;
    parts_.push_back(std::move(p));
}

String MultipartFormData::contentType() const {
    return "multipart/form-data; charset=" + charsetNameForEncoding(encoding_) + "; boundary=" + boundary_;
}

Data MultipartFormData::body() const {
    Data out = Data::empty();
    auto append = [&](const String& s) -> bool {
        Data d = encode(s, encoding_);
        if (d.isNil()) return false;
        out.appendData(d);
        return true;
    };
    for (const Part& p : parts_) {
        String head = "--" + boundary_ + "\r\nContent-Disposition: form-data; name=\"" + p.name + "\"";
        if (p.isFile) head += "; filename=\"" + p.filename + "\"\r\nContent-Type: " + p.contentType;
        head += "\r\n\r\n";
        if (!append(head)) return Data();
        if (p.isFile) out.appendData(p.bytes);
        else if (!append(p.text)) return Data();
        out.appendBytes("\r\n", 2);
    }
    if (!append("--" + boundary_ + "--\r\n")) return Data();
    return out;
}

}  // namespace px::net
