#pragma once
// The public header: hosts include it as <qxwallet/QXWalletSDKLoginDelegate.h>.
#include <qxwallet/QXWalletSDKLoginDelegate.h>
