/*
 * Keeps one cached copy of the stored consent answer and moves it from the reported status to a
 * final answer. Initialize either grants both consents and completes at once, or creates the view
 * and hands it control; Show reopens that same view later. Changes are written to the store before
 * their event is raised, so a listener that asks back reads the new state.
 */
#include "game/services/PelmarGDPR.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/services/PelmarDebug.h"
#include "game/services/ViewHandlerGDPR.h"

namespace PelmarStudios::Suite {

// Loads the store on first use and then serves the cached copy. The reference lets the setters
// edit that copy, which they must then store themselves.
platform::ads::ConsentRecord& PelmarGDPR::Record() {
  if (!record_) record_ = platform::ads::ConsentStore::Load();
  return *record_;
}

bool PelmarGDPR::Completed() { return Record().completed; }
bool PelmarGDPR::AdConsentGranted() { return Record().ads; }
bool PelmarGDPR::AnalyticsConsentGranted() { return Record().analytics; }

bool PelmarGDPR::Active() {
  ViewHandlerGDPR* view = view_.get();
  return view && view->gameObject().activeInHierarchy();
}

void PelmarGDPR::SetAnalyticsConsent(bool granted) {
  if (Record().analytics == granted) return;
  Record().analytics = granted;
  platform::ads::ConsentStore::Store(Record());
  OnAnalyticsConsentUpdated.Invoke();
}

void PelmarGDPR::SetAdConsent(bool granted) {
  if (Record().ads == granted) return;
  Record().ads = granted;
  platform::ads::ConsentStore::Store(Record());
  OnAdConsentUpdated.Invoke();
}

// OnCompleted fires only on the change to completed, while OnClosed fires on each call. The view
// itself is not touched here, only the events are raised.
void PelmarGDPR::CompleteAndClose() {
  if (!Record().completed) {
    PelmarDebug::Log("[GDPR] SetGdprCompleted = " + std::string(Record().completed ? "True" : "False"));
    Record().completed = true;
    platform::ads::ConsentStore::Store(Record());
    PelmarDebug::Log("GDPR Completed");
    OnCompleted.Invoke();
  }
  PelmarDebug::Log("GDPR Closed");
  OnClosed.Invoke();
}

// Makes the view at most once. A template without a handler is destroyed again, and as view_ stays
// null the next call tries afresh.
bool PelmarGDPR::CreateView() {
  if (view_) return true;
  if (!Settings || Settings->viewTemplate.empty()) {
    engine::Log::Warning("[GDPR] No consent view template found");
    return false;
  }
  engine::GameObject* go = engine::Instantiate(Settings->viewTemplate);
  ViewHandlerGDPR* handler = go ? go->GetComponentInChildren<ViewHandlerGDPR>(true) : nullptr;
  if (!handler) {
    engine::Log::Warning("[GDPR] Consent view template has no view handler: " + Settings->viewTemplate);
    if (go) engine::Object::Destroy(go);
    return false;
  }
  // The view outlives the scene that first asked for it, like the kit's core.
  engine::Object::DontDestroyOnLoad(go);
  view_ = handler;
  return true;
}

void PelmarGDPR::Initialize(UserStatus userStatus) {
  if (!Settings) {
    engine::Log::Warning("GDPR Settings missing!");
    return;
  }
  status_ = userStatus;
  switch (userStatus) {
    case UserStatus::Unknown: OnGDPRAppliesUnknown.Invoke(); break;
    case UserStatus::DoesNotApply:
      // Both answers are set before completion, so OnCompleted listeners already read them as
      // granted.
      SetAnalyticsConsent(true);
      SetAdConsent(true);
      CompleteAndClose();
      break;
    case UserStatus::Applies:
      if (!CreateView()) break;
      PelmarDebug::Log("Showing GDPR");
      view_->Prepare();
      view_->OnGameStart();
      break;
    case UserStatus::NotSet: break;
  }
}

void PelmarGDPR::Show() {
  if (!CreateView()) return;
  PelmarDebug::Log("Showing PelmarGDPR");
  view_->ShowPrompt(AnalyticsConsentGranted() && AdConsentGranted() ? 0 : 1);
  OnOpen.Invoke();
}

void PelmarGDPR::Reset() {
  status_ = UserStatus::NotSet;
  // Only the cache is dropped; the next Record() call loads the stored answer again.
  record_.reset();
  view_.reset();
  Settings.reset();
  OnGDPRAppliesUnknown.Clear();
  OnCompleted.Clear();
  OnOpen.Clear();
  OnClosed.Clear();
  OnAnalyticsConsentUpdated.Clear();
  OnAdConsentUpdated.Clear();
}

}  // namespace PelmarStudios::Suite
