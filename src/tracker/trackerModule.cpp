#include "tracker/trackerModule.h"

namespace qxw::tracker {
void registerClasses() {}
}
