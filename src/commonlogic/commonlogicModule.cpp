#include "commonlogic/commonlogicModule.h"

namespace qxw::commonlogic {
void registerClasses() {}
}
