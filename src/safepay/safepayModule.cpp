#include "safepay/safepayModule.h"

namespace qxw::safepay {
void registerClasses() {}
}
