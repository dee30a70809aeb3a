#include "loginpass/Utils/KIRU/Additions/UIColor+KIRUColorAdditions.h"

namespace qxw::KIRUColorAdditions {

px::ui::ColorRef kiru_colorWithHex(long hex) { return kiru_colorWithHexAlpha(hex, 1.0); }

px::ui::ColorRef kiru_colorWithHexAlpha(long hex, double alpha) {
    return px::ui::Color::colorWithRedGreenBlueAlpha(((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0,
                                                     (hex & 0xFF) / 255.0, alpha);
}

}  // namespace qxw::KIRUColorAdditions
