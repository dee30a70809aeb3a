#pragma once
// The public header: hosts include it as <qxwallet/QXWalletUserInfoManagerDelegate.h>.
#include <qxwallet/QXWalletUserInfoManagerDelegate.h>
