// Every SDK test program reads the SDK's resource bundle (its settings, texts and pictures) from
// the folder named by QXW_RESOURCES_DIR, as a host ships it. Without it the SDK runs without its
// settings and the tests fail in ways that say nothing of the cause (an empty list indexed, a
// crash): the program stops first, naming what is missing.
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace {

constexpr const char* kBundleName = "TulvanWallet_Portal.bundle";

bool isFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

class ResourcesEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        const char* dir = std::getenv("QXW_RESOURCES_DIR");
        if (!dir || !*dir)
            GTEST_FAIL() << "QXW_RESOURCES_DIR is not set: it must name the folder holding the SDK's resource "
                            "bundle "
                         << kBundleName << " (the source tree's resources/, as ctest sets it)";
        if (!isFolder(std::string(dir) + "/" + kBundleName))
            GTEST_FAIL() << "QXW_RESOURCES_DIR (" << dir << ") holds no " << kBundleName
                         << ": it must name the folder holding the SDK's resource bundle";
    }
};

const auto* const kRegistered = ::testing::AddGlobalTestEnvironment(new ResourcesEnvironment);

}  // namespace
