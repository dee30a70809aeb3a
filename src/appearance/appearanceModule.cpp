#include "appearance/appearanceModule.h"

namespace qxw::appearance {
void registerClasses() {}
}
