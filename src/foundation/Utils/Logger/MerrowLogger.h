#pragma once
#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>
#include <px/base/String.h>

namespace qxw {

// Appends texts to a file in the documents folder.
class MerrowLogger : public px::Object {
    PX_CLASS("MerrowLogger")
    // Appends `content` as UTF-8 to the file (made atomically when missing). A file name that is
    // empty or holds "/" or ".." is refused; errors are ignored.
    static void logContentToFileName(const px::String& content, const px::String& fileName);

protected:
    MerrowLogger() = default;
};

}  // namespace qxw
