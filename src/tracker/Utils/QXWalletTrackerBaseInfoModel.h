#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/device/Telephony.h>
#include <px/rt/ClassRegistry.h>

#include "security/Utils/SystemInfo/QXWalletSystemInfo.h"

namespace qxw {

// The device and application values that head every upload and the strategy request. Built
// new, and filled with initInfo, each time a header is needed.
class QXWalletTrackerBaseInfoModel : public px::Object {
    PX_CLASS("QXWalletTrackerBaseInfoModel")
    static std::shared_ptr<QXWalletTrackerBaseInfoModel> create();
    void initInfo();

    px::String cuid() const;
    px::String netPoint() const;
    px::String getDeviceInfo() const;
    px::String qureyCarrierCode() const;
    bool isFastCellNetWork() const;

    int32_t screenWidth = 0, screenHeight = 0;
    float dpi = 0;
    px::String osName, osVersion, deviceModel, appVersion, SDKVersion, ua, carrierCode;
    std::shared_ptr<px::device::TelephonyNetworkInfo> netWork;
    std::shared_ptr<QXWalletSystemInfo> systemInfo;

protected:
    QXWalletTrackerBaseInfoModel() = default;
};
using QXWalletTrackerBaseInfoModelRef = std::shared_ptr<QXWalletTrackerBaseInfoModel>;

}  // namespace qxw
