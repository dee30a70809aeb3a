#include <px/dispatch/NotificationCenter.h>
#include <px/rt/Responds.h>
#include <px/storage/UserDefaults.h>
#include <px/ui/ApplicationServices.h>

#include "accountlib/Log/KIRULogService.h"
#include "accountlib/Login/KIRULoginParamManager.h"
#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Manager/KIRUMainManagerDelegate.h"
#include "accountlib/Share/KIRULoginShareService.h"
#include "accountlib/Utils/KIRUUtils.h"

namespace qxw {

namespace {
std::shared_ptr<px::storage::UserDefaults> defaults() { return px::storage::UserDefaults::standardUserDefaults(); }
long long uidOf(const px::Value& dict) { return dict["uid"].stringValue().longLongValue(); }

bool silentModeAllowed() {
    return KIRULoginParamManager::sharedInstance()->shareStrategy() == 2 &&
           !defaults()->boolForKey("kiru_select_share_model_on_key");
}

bool usablePtoken(const px::Value& info) {
    const px::String ptoken = info["ptoken"].stringValue();
    return !info["qxuss"].stringValue().isEmpty() &&
           long(ptoken.length()) > KIRULoginParamManager::sharedInstance()->minPtokenlength();
}
}  // namespace

void KIRULoginShareService::init() {
    auto center = px::dispatch::NotificationCenter::defaultCenter();
    std::weak_ptr<KIRULoginShareService> weak = self<KIRULoginShareService>();
    foregroundObservation_ = center->addObserver(px::ui::ApplicationWillEnterForegroundNotification, nullptr, nullptr,
                                                 [weak](const px::dispatch::Notification&) {
                                                     if (auto s = weak.lock()) s->autoSilenceLogin();
                                                 });
    resignObservation_ = center->addObserver(px::ui::ApplicationWillResignActiveNotification, nullptr, nullptr,
                                             [weak](const px::dispatch::Notification&) {
                                                 if (auto s = weak.lock()) s->applicationWillResignActive();
                                             });
}

KIRULoginShareService::~KIRULoginShareService() {
    auto center = px::dispatch::NotificationCenter::defaultCenter();
    if (foregroundObservation_) center->removeObserver(foregroundObservation_);
    if (resignObservation_) center->removeObserver(resignObservation_);
}

// Another app of the group may change the shared items while this one is in the background.
void KIRULoginShareService::applicationWillResignActive() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    shouldSyncLoginModelInfo_ = true;
    shouldIgnoreCachedPtokens_ = true;
    shouldIgnoreCachedKeychainPtokens_ = true;
}

bool KIRULoginShareService::checkTOLoginModelIsValid(const KIRUTOLoginModelRef& model) {
    return model && !model->uid().isEmpty() && !model->displayname().isEmpty() && !model->qxuss().isEmpty();
}

bool KIRULoginShareService::syncPtokenIfPossibleIncludedLocal(const px::Value& info, bool includedLocal) {
    if (!info.isDictionary()) return false;
    const px::String qxuss = info["qxuss"].stringValue();
    const px::String shared = ptokenInKeychainForQxuss(qxuss);
    if (!shared.isEmpty()) {
        if (includedLocal) addLocalPtokenWithInfo(px::Dictionary{{"qxuss", qxuss}, {"ptoken", shared}});
        return true;
    }
    if (!usablePtoken(info)) return false;
    const px::Dictionary pair{{"qxuss", qxuss}, {"ptoken", info["ptoken"].stringValue()}};
    addPtokenWithInfo(pair);
    if (includedLocal) addLocalPtokenWithInfo(pair);
    return true;
}

void KIRULoginShareService::syncLoginModelInfo() {
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        if (!shouldSyncLoginModelInfo_) return;
        shouldSyncLoginModelInfo_ = false;
    }
    px::Array local = localList();
    px::Value current = currentRecord();
    const px::Array shared = readAllSharedModelInfos().array();
    KIRUTOLoginModelRef silent;

    if (!current.isDictionary()) {
        if (silentModeAllowed() && shared.count() > 0) {
            px::Value chosen;
            for (const px::Value& tpl : KIRULoginParamManager::sharedInstance()->prioritySilentLoginTPLs()) {
                for (const px::Value& entry : shared)
                    if (entry["source_tpl"].stringValue() == tpl.stringValue()) {
                        chosen = entry;
                        break;
                    }
                if (!chosen.isNil()) break;
            }
            if (chosen.isNil()) chosen = shared[0];
            auto model = KIRUTOLoginModel::initWithDictionary(chosen);
            if (checkTOLoginModelIsValid(model)) {
                syncPtokenIfPossibleIncludedLocal(chosen, true);
                current = model->toDictionary();
                for (std::size_t i = 0; i < local.count(); ++i)
                    if (uidOf(local[i]) == uidOf(current)) {
                        local.removeObjectAtIndex(i);
                        break;
                    }
                local.addObject(current);
                silent = model;
            }
        }
    } else {
        for (const px::Value& entry : shared)
            if (uidOf(entry) == uidOf(current)) {
                if (syncPtokenIfPossible(entry)) current = entry;
                break;
            }
    }

    if (local.count() > 0) {
        for (const px::Value& entry : shared) {
            for (std::size_t i = 0; i < local.count(); ++i) {
                if (uidOf(local[i]) != uidOf(entry)) continue;
                if (syncPtokenIfPossibleIncludedLocal(entry, true)) {
                    local.removeObjectAtIndex(i);
                    if (auto m = KIRUTOLoginModel::initWithDictionary(entry)) local.addObject(m->toDictionary());
                }
                break;
            }
        }
    }

    if (auto model = KIRUTOLoginModel::initWithDictionary(current)) saveCurrentLoginModel(model);
    storeLocalList(local);

    if (silent) {
        KIRULogService::sharedInstance()->silentLoginLog();
        handleSilenceLoginSucceed(KIRUUtils::apiModelFromTransferLoginModel(silent));
    }
}

void KIRULoginShareService::transPtokenIfNeeded() {
    std::vector<std::pair<px::String, px::String>> pairs;
    auto collect = [&](const px::Array& list, bool laterWins) {
        for (const px::Value& entry : list) {
            if (!usablePtoken(entry)) continue;
            const px::String qxuss = entry["qxuss"].stringValue();
            bool seen = false;
            for (auto& p : pairs)
                if (p.first == qxuss) {
                    seen = true;
                    if (laterWins) p.second = entry["ptoken"].stringValue();
                    break;
                }
            if (!seen) pairs.emplace_back(qxuss, entry["ptoken"].stringValue());
        }
    };
    collect(readAllSharedModelInfos().array(), true);
    collect(localList(), false);
    for (auto it = pairs.rbegin(); it != pairs.rend(); ++it)
        addPtokenWithInfo(px::Dictionary{{"qxuss", it->first}, {"ptoken", it->second}});
}

void KIRULoginShareService::autoSilenceLogin() {
    syncLoginModelInfo();
    auto manager = KIRUMainManager::sharedManager();
    if (!silentModeAllowed() || manager->currentLoginModel()) return;
    const auto shared = manager->sharedLoginModelList();
    if (shared && !shared->empty()) manager->loginWithLoginModel(shared->front());
}

void KIRULoginShareService::handleSilenceLoginSucceed(const KIRULoginModelRef& model) {
    if (!model) return;
    auto manager = KIRUMainManager::sharedManager();
    const px::Value options =
        model->app().isEmpty() ? px::Value() : px::Value(px::Dictionary{{"sourceAppName", model->app()}});
    KIRUMainManager::safeExecuteOnMainQueue([manager, options] {
        if (auto d = px::rt::responds<KIRUMainManagerDelegate_silenceLoginSucceedWithOptions>(manager->delegate()))
            d->kiruManagerSilenceLoginSucceedWithOptions(manager, options);
    });
}

}  // namespace qxw
