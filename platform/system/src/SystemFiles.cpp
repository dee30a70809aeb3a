#include "SystemFiles.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <px/base/Exception.h>
#include <px/base/Format.h>
#include <px/base/PropertyList.h>

namespace fs = std::filesystem;

namespace px::system::detail {

void randomBytes(void* out, std::size_t n) {
    auto* p = static_cast<unsigned char*>(out);
    while (n > 0) {
        ssize_t got = ::getrandom(p, n, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw Exception(kInternalInconsistencyException, format("no random source: %s", std::strerror(errno)));
        }
        p += got;
        n -= std::size_t(got);
    }
}

std::string makeTemporaryDirectory(const std::string& prefix) {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string templ = (base / (prefix + "XXXXXX")).string();
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data()))
        throw Exception(kInternalInconsistencyException,
                        format("cannot make a temporary folder: %s", std::strerror(errno)));
    return std::string(buf.data());
}

std::string readSmallFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string writeFileOnce(const std::string& path, const std::string& contents, unsigned mode) {
    std::string temp = path + ".XXXXXX";
    std::vector<char> buf(temp.begin(), temp.end());
    buf.push_back('\0');
    int fd = ::mkstemp(buf.data());
    if (fd < 0) return readSmallFile(path);
    ::fchmod(fd, mode_t(mode));
    bool ok = true;
    std::size_t off = 0;
    while (ok && off < contents.size()) {
        ssize_t w = ::write(fd, contents.data() + off, contents.size() - off);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) ok = false;
        else off += std::size_t(w);
    }
    if (ok) ok = ::fsync(fd) == 0;
    ::close(fd);
    // link() never replaces: the first complete file wins.
    if (ok) (void)::link(buf.data(), path.c_str());
    ::unlink(buf.data());
    return readSmallFile(path);
}

Dictionary readPropertyListDictionary(const String& path) {
    std::error_code ec;
    if (!fs::exists(path.utf8(), ec)) return {};
    std::ifstream in(path.utf8(), std::ios::binary);
    if (!in) throw Exception(kInvalidArgumentException, format("cannot read %@", path));
    std::ostringstream ss;
    ss << in.rdbuf();
    ErrorRef error;
    Value v = PropertyListSerialization::propertyListWithData(Data::fromString(ss.str()), 0, nullptr, &error);
    if (error) throw Exception(kInvalidArgumentException, format("%@ is not a property list: %@", path, error));
    if (!v.isDictionary()) throw Exception(kInvalidArgumentException, format("%@ does not hold a dictionary", path));
    return v.dictionary();
}

}  // namespace px::system::detail
