#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <px/base/Base64.h>
#include <px/base/Value.h>

namespace fuzz {
// Values read from shared objects can stand for huge trees; count up to a bound.
inline bool small(const px::Value& v, long& budget) {
    if (--budget < 0) return false;
    if (v.isArray())
        for (const auto& x : v.array())
            if (!small(x, budget)) return false;
    if (v.isDictionary())
        for (const auto& e : v.dictionary())
            if (!small(e.second, budget)) return false;
    return true;
}

// The local key of the fuzzing process: the SDK's resource bundle in a fresh temporary folder,
// holding only the two local-key pieces, named by QXW_RESOURCES_DIR. Call it before the first
// use of the wallet's encryption (LLVMFuzzerInitialize), so the decryption paths run.
inline const char* kLocalKey = "fuzzLocalKey0123456789abcdefghij";
inline void useLocalKey() {
    namespace fs = std::filesystem;
    std::string tmpl = (fs::temp_directory_path() / "qxw-fuzz-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) return;
    const fs::path bundle = fs::path(tmpl) / "TulvanWallet_Portal.bundle";
    fs::create_directories(bundle);
    const std::string key = kLocalKey;
    auto piece = [](const std::string& s) { return px::Base64::encode(px::Data::fromString(s)).utf8(); };
    std::ofstream(bundle / "security.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
        << "<key>localKeyA</key><string>" << piece(key.substr(0, 11)) << "</string>"
        << "<key>localKeyB</key><string>" << piece(key.substr(11)) << "</string></dict></plist>\n";
    ::setenv("QXW_RESOURCES_DIR", tmpl.c_str(), 1);
}
}  // namespace fuzz
