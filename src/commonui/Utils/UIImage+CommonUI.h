#pragma once
#include <px/base/Value.h>
#include <px/ui/Image.h>

namespace qxw::CommonUI {

// An image of the SDK's resource bundle "TulvanWallet_Portal". A name ending in "@2x" … "@9x"
// forces that scale (its own file is tried first); then the screen's scale, and the others of
// 3, 2, 1, are tried as "<name>@<s>x.png" (plain "<name>.png" for 1). Nil when the argument
// is not a text or no file makes an image. Reads the file on every call.
px::ui::ImageRef qxw_bundleImageNamed(const px::Value& name);
// The file "<name>.png" of the resource bundle as it is, at the scale its "@2x"/"@3x" suffix
// names (else 1); nil when the bundle or the file is missing.
px::ui::ImageRef qxw_bundleFileImageNamed(const px::String& name);

}  // namespace qxw::CommonUI
