#include "fingerprint/fingerprintModule.h"

namespace qxw::fingerprint {
void registerClasses() {}
}
