#include "foundation/foundationModule.h"

namespace qxw::foundation {
void registerClasses() {}
}
