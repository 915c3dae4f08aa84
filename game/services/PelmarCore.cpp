/*
 * Reads the kit's settings into shared records, then builds the ad and remote-config modules and
 * starts the ad module. Awake calls LoadContext, which parses the file and collects the records in
 * a context, and StartKit then takes the context over and fetches each record by its type. Modules
 * and context live in one process-wide Kit, and started_ guards against a second start. Settings
 * are handed out before the ad module is initialised, and that order must be kept.
 */
#include "game/services/PelmarCore.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/services/MAXHandler.h"
#include "game/services/PelmarDebug.h"
#include "game/services/PelmarGDPR.h"
#include "game/services/RemoteConfig.h"
#include "game/services/ViewHandlerGDPR.h"

namespace PelmarStudios::Suite {

using RC = RemoteConfig::RemoteConfig;

namespace {

using Row = RC::RemoteConfigValuesClass;

/// The settings file as written: one object per module.
struct KitSettingsFile {
  // The records exist from the start, so parsing fills them in place and an unread file still
  // yields usable defaults. Copying this struct copies pointers, so both copies share the same
  // records.
  std::shared_ptr<MAXHandler::ApplovinMaxSettings> max = std::make_shared<MAXHandler::ApplovinMaxSettings>();
  std::vector<std::pair<std::string, std::string>> privacyLinks;
  std::shared_ptr<SocialLinksSettings> socialLinks = std::make_shared<SocialLinksSettings>();
  std::shared_ptr<RC::RemoteConfigSettings> remote = std::make_shared<RC::RemoteConfigSettings>();
  std::shared_ptr<PelmarDebug::PelmarDebugSettings> debug = std::make_shared<PelmarDebug::PelmarDebugSettings>();
  std::shared_ptr<PelmarGDPR::GDPRSettings> consent = std::make_shared<PelmarGDPR::GDPRSettings>();
};

// Only "adMediation" is required at the top level; at() throws without it. Other absent keys fall
// back to defaults, but a key holding the wrong type throws as well.
void from_json(const nlohmann::json& j, KitSettingsFile& file) {
  const nlohmann::json& m = j.at("adMediation");
  auto& s = *file.max;
  s.sdkKey = m.value("sdkKey", "");
  s.rewardedAdsDisabled = m.value("rewardedAdsDisabled", false);
  s.rewardedAdUnitIdAndroid = m.value("rewardedAdUnitIdAndroid", "");
  s.rewardedAdUnitIdIos = m.value("rewardedAdUnitIdIos", "");
  s.interstitialsDisabled = m.value("interstitialsDisabled", false);
  s.interstitialAdUnitIdAndroid = m.value("interstitialAdUnitIdAndroid", "");
  s.interstitialAdUnitIdIos = m.value("interstitialAdUnitIdIos", "");
  s.bannerAdUnitIdAndroid = m.value("bannerAdUnitIdAndroid", "");
  s.bannerAdUnitIdIos = m.value("bannerAdUnitIdIos", "");
  s.crossPromoAdUnitIdAndroid = m.value("crossPromoAdUnitIdAndroid", "");
  s.crossPromoAdUnitIdIos = m.value("crossPromoAdUnitIdIos", "");
  // Without the key the colour stays at its default of four times 1.0; an array with fewer than
  // four numbers throws.
  if (m.contains("bannerBackgroundColor"))
    s.bannerBackgroundColor = m.at("bannerBackgroundColor").get<std::array<float, 4>>();
  // Each link is written as a two-element array, network id first, and file order is kept.
  file.privacyLinks = j.value("privacyLinks", std::vector<std::pair<std::string, std::string>>{});
  const nlohmann::json& social = j.value("socialLinks", nlohmann::json::object());
  file.socialLinks->facebook = social.value("facebook", "");
  file.socialLinks->twitter = social.value("twitter", "");
  file.socialLinks->instagram = social.value("instagram", "");
  file.socialLinks->youtube = social.value("youtube", "");
  file.socialLinks->website = social.value("website", "");

  // Cleared so that the rows of the file replace what the record held and are not appended to it.
  file.remote->remoteValArray.clear();
  for (const nlohmann::json& row : j.value("remoteValues", nlohmann::json::array())) {
    // A null row still takes a place, so later rows keep their index: in [A, null, B], B stays at
    // index 2.
    if (row.is_null()) {
      file.remote->remoteValArray.emplace_back();
      continue;
    }
    Row r;
    r.MaxExperimentVal = row.value("MaxExperimentVal", "");
    r.AppVariableName = row.at("AppVariableName").get<std::string>();
    int type = row.at("varType").get<int>();
    // Checked before the cast, because a number outside 0 to 5 would give an enum value without a
    // meaning. The throw gives up the whole file, not just this row.
    if (type < 0 || type > 5) throw std::runtime_error("varType must be 0 to 5");
    r.varType = static_cast<Row::myEnum>(type);
    r.defaultValue = row.value("defaultValue", "");
    file.remote->remoteValArray.emplace_back(std::move(r));
  }

  const nlohmann::json& d = j.value("debug", nlohmann::json::object());
  file.debug->debuggerEnabled = d.value("debuggerEnabled", false);
  file.debug->showDebuggerAtStartup = d.value("showDebuggerAtStartup", false);
  // Out-of-range levels are clamped and not rejected: 9 becomes 5 and -1 becomes 0. Without the
  // key the level is 4.
  file.debug->debugLogLevel = static_cast<PelmarDebug::DebugLogLevel>(std::clamp(d.value("debugLogLevel", 4), 0, 5));
  file.consent->viewTemplate = j.value("consent", nlohmann::json::object()).value("viewTemplate", "");
}

// Members are destroyed in reverse order, so the modules go before the context they were started
// with.
struct Kit {
  PelmarCoreContext context;
  std::unique_ptr<MAXHandler> max;
  std::unique_ptr<RC> remoteConfig;
};

// Built on first use, which avoids depending on the initialisation order of other statics.
Kit& TheKit() {
  static Kit kit;
  return kit;
}

}  // namespace

void PelmarCore::Awake() {
  if (started_) {
    engine::Object::Destroy(&gameObject());
    return;
  }
  // The object has to outlive the scene that created it; a later core object finds started_ set
  // and removes itself above.
  engine::Object::DontDestroyOnLoad(&gameObject());
  StartKit(LoadContext());
}

PelmarCoreContext PelmarCore::LoadContext(const std::string& path) {
  KitSettingsFile file;
  auto loaded = engine::Resources::Load<KitSettingsFile>(path);
  // On failure, file keeps its default records, so the context below is complete either way.
  if (loaded) file = *loaded;
  else engine::Log::Error("Publisher kit settings unusable (" + loaded.error + "); ads start without ids");
  PelmarCoreContext ctx;
  ctx.settings = {file.max, file.remote, file.debug, file.consent, file.socialLinks};
  // The links are a bare list in the file, so they are wrapped in a record of their own type for
  // StartKit to find.
  auto links = std::make_shared<PrivacyLinksSettings>();
  links->entries = file.privacyLinks;
  ctx.settings.push_back(links);
  return ctx;
}

bool PelmarCore::StartKit(PelmarCoreContext ctx) {
  if (started_) return false;
  // Set before any module runs, so a call made from within the start-up returns false and does not
  // build a second set.
  started_ = true;
  Kit& kit = TheKit();
  kit.context = std::move(ctx);

  std::vector<std::pair<std::string, std::string>> links;
  // Read first because the ad module receives its links through the constructor.
  if (auto record = kit.context.GetSettings<PrivacyLinksSettings>()) links = record->entries;
  kit.max = std::make_unique<MAXHandler>(links);
  kit.remoteConfig = std::make_unique<RC>();

  PelmarDebug::Settings = kit.context.GetSettings<PelmarDebug::PelmarDebugSettings>();
  PelmarGDPR::Settings = kit.context.GetSettings<PelmarGDPR::GDPRSettings>();
  // An empty template name registers nothing. This happens before OnInitialize because the ad
  // module drives the consent module.
  if (PelmarGDPR::Settings && !PelmarGDPR::Settings->viewTemplate.empty())
    ViewHandlerGDPR::RegisterTemplate(PelmarGDPR::Settings->viewTemplate);
  if (auto remote = kit.context.GetSettings<RC::RemoteConfigSettings>()) kit.remoteConfig->ApplySettings(remote);
  if (auto max = kit.context.GetSettings<MAXHandler::ApplovinMaxSettings>()) kit.max->ApplySettings(max);

  // Only one SDK module in this game; its three start-up steps run in the kit's order.
  kit.max->OnPreInitialize(kit.context);
  kit.max->OnInitialize(kit.context);
  kit.max->OnPostInitialize(kit.context);
  return true;
}

// Holds no settings records before StartKit and after Reset.
const PelmarCoreContext& PelmarCore::Context() { return TheKit().context; }

void PelmarCore::Reset() {
  Kit& kit = TheKit();
  // The modules are destroyed while their context still exists; only then is the context emptied.
  kit.max.reset();
  kit.remoteConfig.reset();
  kit.context = {};
  started_ = false;
  MAXHandler::Instance = nullptr;
  MAXHandler::Initialized.Clear();
  // A fresh built-in record, as at process start, and not null, so the pointer stays usable
  // between a reset and the next start.
  MAXHandler::_settings = std::make_shared<MAXHandler::ApplovinMaxSettings>();
  RC::_settings = std::make_shared<RC::RemoteConfigSettings>();
  PelmarDebug::Settings.reset();
}

}  // namespace PelmarStudios::Suite
