/*
 * Gives the SDK and its host one set of fixed values: notification names, entry answers and the
 * numbers kept in curComeInType. An entry returns its answer as a plain int; one that finds no
 * login also leaves its number in the manager, and the login events use it to start the entry
 * again. The values are compiled into their users, so a changed number needs host and SDK rebuilt
 * together.
 */
#pragma once

namespace qxw {

inline constexpr const char* kQXWalletSDKVersion = "3.4.0.218195";
inline constexpr const char* kQXWalletLeaveNotification = "QXWallet_Observer_Msg_Leave";
// The prefix differs from the name above, so take names from these constants instead of building
// them.
inline constexpr const char* kQXWalletDidBecomeActiveNotification = "TulvanWallet_DidBecomeActive_Notification";
inline constexpr const char* kQXWalletKwelAppCallShareNotification = "TulvanWallet_KwelApp_CallShare_Notification";
// Seconds in the background after which coming back asks for the privacy password again.
inline constexpr double kQXWalletPrivacyRecheckInterval = 300;

// Answers of the host entries (pay, cards, real-name, modules, pages).
inline constexpr int kQXWalletEntryStarted = 0;
inline constexpr int kQXWalletEntryNoNetwork = 1;
inline constexpr int kQXWalletEntryBadParameters = 2;
inline constexpr int kQXWalletEntrySetupFailed = 3;
inline constexpr int kQXWalletEntryNeedLogin = 4;
inline constexpr int kQXWalletEntryException = 5;
inline constexpr int kQXWalletEntrySchemePay = 6;
inline constexpr const char* kQXWalletBadParametersText = "传入参数错误，请查看";

// Values of curComeInType: the entry waiting for a login (-1 none).
inline constexpr int kQXWalletComeInNone = -1;
// Zero is a real entry, so test for a waiting one against -1, not against zero.
inline constexpr int kQXWalletComeInOrderPay = 0;
inline constexpr int kQXWalletComeInRecharge = 1;
inline constexpr int kQXWalletComeInTransfer = 2;
inline constexpr int kQXWalletComeInMyBankCard = 3;
inline constexpr int kQXWalletComeInSafeCenter = 4;
inline constexpr int kQXWalletComeInMyTrade = 5;
inline constexpr int kQXWalletComeInBalance = 6;
inline constexpr int kQXWalletComeInCoupons = 7;
inline constexpr int kQXWalletComeInO2OBarcode = 8;
inline constexpr int kQXWalletComeInPoints = 9;
inline constexpr int kQXWalletComeInBScanC = 10;
inline constexpr int kQXWalletComeInSchemePay = 11;
inline constexpr int kQXWalletComeInHomePage = 12;
inline constexpr int kQXWalletComeInBindCard = 13;
inline constexpr int kQXWalletComeInWithdraw = 14;
inline constexpr int kQXWalletComeInPreOrderPay = 15;
inline constexpr int kQXWalletComeInScan = 16;
inline constexpr int kQXWalletComeInRealName = 17;
inline constexpr int kQXWalletComeInVoicePrint = 18;  // 18-21: voice print types 0-3
// Voice print takes 18 plus its type (type 2 is 20, type 3 is 21), so 22 is the next free number.
inline constexpr int kQXWalletComeInLoginBlock = 22;

}  // namespace qxw
