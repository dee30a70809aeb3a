// The analytics tracker's readers of outside input: the first generation's file "stat", the
// second generation's file "stat2" (each record rebuilt from its dictionary form) and the
// upload strategy's answer applied to the rules. None may crash or hang on any bytes.
#include <cstddef>
#include <cstdint>

#include <px/base/Data.h>

#include "FuzzSupport.h"
#include "tracker/Store/QXWalletTrackerManager.h"
#include "tracker/V2/QXWalletTrackerManagerV2.h"
#include "tracker/V2/QXWalletTrackerNewEvent.h"
#include "tracker/V2/QXWalletTrackerUploadStrategy.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const px::Data data(bytes, size);
    const qxw::QXWalletTrackerStatFile stat = qxw::QXWalletTrackerManager::parseStatFile(data, 1767225600.0);
    (void)stat;
    for (const auto& d : qxw::QXWalletTrackerManagerV2::parseStat2File(data)) {
        long budget = 10000;
        if (!fuzz::small(px::Value(d), budget)) continue;
        auto event = qxw::QXWalletTrackerNewEvent::makeWithDic(d);
        (void)event->uploadContent();
    }
    const px::Value answer = qxw::QXWalletTrackerUploadStrategy::parseAnswer(200, data);
    qxw::QXWalletTrackerStrategyRules rules;
    rules.applyDefaults("fuzz");
    rules.apply(answer, "fuzz");
    return 0;
}
