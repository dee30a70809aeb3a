#pragma once
// The public header: hosts include it as <qxwallet/QXWalletSDKMainManagerDelegate.h>.
#include <qxwallet/QXWalletSDKMainManagerDelegate.h>
