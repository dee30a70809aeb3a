#pragma once
// The public header: hosts include it as <qxwallet/QXWalletPayMainManagerDelegate.h>.
#include <qxwallet/QXWalletPayMainManagerDelegate.h>
