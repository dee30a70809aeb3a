#include "appearance/appearanceModule.h"

#include <px/rt/ClassRegistry.h>

#include "appearance/QWSDKAppearance.h"

namespace qxw::appearance {

void registerClasses() { px::rt::ClassBuilder<QWSDKAppearance>("NSObject").registerClass(); }

}  // namespace qxw::appearance
