#include "foundation/Utils/Logger/MerrowLogger.h"

#include <fstream>
#include <px/base/Encoding.h>
#include <px/storage/FileManager.h>

#include "foundation/Utils/QXWalletFileNames.h"

namespace qxw {

void MerrowLogger::logContentToFileName(const px::String& content, const px::String& fileName) {
    if (content.isNil() || !QXWalletFileNames::isSafeFileName(fileName)) return;
    const px::String path = px::storage::FileManager::documentsPath().stringByAppendingPathComponent(fileName);
    auto fm = px::storage::FileManager::defaultManager();
    bool isDirectory = false;
    if (fm->fileExistsAtPath(path, &isDirectory)) {
        if (isDirectory) return;
        std::ofstream out(path.utf8(), std::ios::binary | std::ios::app);
        const std::string bytes = content.utf8();
        out.write(bytes.data(), std::streamsize(bytes.size()));
    } else {
        fm->writeData(px::encode(content, px::StringEncoding::UTF8), path, true);
    }
}

}  // namespace qxw
