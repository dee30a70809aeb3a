/*
 * Finds PNG files in the SDK's resource bundle and makes images at the scale their names state.
 * One lookup falls back through several scales, the other reads just the named file; neither keeps
 * anything between calls.
 */
#include "commonui/Utils/UIImage+CommonUI.h"

#include <algorithm>
#include <px/base/Format.h>
#include <px/storage/Bundle.h>
#include <px/storage/FileManager.h>
#include <px/ui/Screen.h>
#include <vector>

namespace qxw::CommonUI {

namespace {
// Null covers a missing bundle, a missing file and data that makes no image, so the caller can
// simply try its next candidate.
px::ui::ImageRef imageAt(const std::shared_ptr<px::storage::Bundle>& bundle, const px::String& file, int scale) {
    if (!bundle) return nullptr;
    px::String path = bundle->bundlePath().stringByAppendingPathComponent(file);
    auto fm = px::storage::FileManager::defaultManager();
    if (!fm->fileExistsAtPath(path)) return nullptr;
    return px::ui::Image::imageWithDataScale(fm->contentsAtPath(path), scale);
}

bool isScaleSuffix(const std::string& s) {
    return s.size() == 3 && s[0] == '@' && s[1] >= '2' && s[1] <= '9' && s[2] == 'x';
}
}  // namespace

px::ui::ImageRef qxw_bundleImageNamed(const px::Value& name) {
    if (!name.isString()) return nullptr;
    auto bundle = px::storage::Bundle::resourceBundle(px::storage::kPortalResourceBundleName);
    // Dropping the extension lets "tip.png" and "tip" find the same files.
    px::String base = name.stringValue().stringByDeletingPathExtension();
    int forced = 0;
    // Four characters are the least that leave a name in front of the three-character suffix.
    if (base.length() >= 4) {
        px::String suffix = base.substringFromIndex(base.length() - 3);
        if (isScaleSuffix(suffix.str())) {
            forced = suffix.str()[1] - '0';
            if (auto image = imageAt(bundle, px::format("%@.png", base), forced)) return image;
            base = base.substringToIndex(base.length() - 3);
        }
    }
    std::vector<int> scales{3, 2, 1};
    int screen = static_cast<int>(px::ui::Screen::mainScreen()->scale());
    auto it = std::find(scales.begin(), scales.end(), screen);
    // The screen's scale comes to the front by a swap: 2 gives 2, 3, 1 and 1 gives 1, 2, 3. A
    // scale outside the list, such as 4, is put before all three.
    if (it != scales.end()) std::iter_swap(scales.begin(), it);
    else scales.insert(scales.begin(), screen);
    // The forced scale was already tried above, so its file is not read twice.
    if (forced) scales.erase(std::remove(scales.begin(), scales.end(), forced), scales.end());
    for (int s : scales) {
        px::String file = s > 1 ? px::format("%@.png", base + px::format("@%dx", s)) : px::format("%@.png", base);
        if (auto image = imageAt(bundle, file, s)) return image;
    }
    return nullptr;
}

px::ui::ImageRef qxw_bundleFileImageNamed(const px::String& name) {
    auto bundle = px::storage::Bundle::resourceBundle(px::storage::kPortalResourceBundleName);
    if (!bundle) return nullptr;
    px::String path = bundle->pathForResource(name, "png");
    if (path.isNil()) return nullptr;
    int scale = name.hasSuffix("@3x") ? 3 : name.hasSuffix("@2x") ? 2 : 1;
    return px::ui::Image::imageWithDataScale(px::storage::FileManager::defaultManager()->contentsAtPath(path), scale);
}

}  // namespace qxw::CommonUI
