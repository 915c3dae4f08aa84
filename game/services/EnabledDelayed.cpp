/*
 * Two small behaviours that act when their object is enabled; each logs a warning when the child
 * or the input field it needs is missing.
 */
#include "game/services/EnabledDelayed.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Selectable.h"
#include "platform/ads/MediationSdk.h"

using platform::ads::MediationSdk;

void EnabledDelayed::OnEnable() {
  if (MediationSdk::IsInitialized()) ShowChild();
  MediationSdk::OnSdkInitializedEvent.Add(this, [this](platform::ads::SdkConfiguration) {
    // The event can also follow a failed start, so the state is asked again before the child is
    // shown.
    if (MediationSdk::IsInitialized()) ShowChild();
  });
}

// A start that completes while this object is disabled is caught by the check at the next
// OnEnable.
void EnabledDelayed::OnDisable() { MediationSdk::OnSdkInitializedEvent.Remove(this); }

void EnabledDelayed::ShowChild() {
  const auto& children = transform().children();
  if (children.empty()) {
    engine::Log::Warning("EnabledDelayed on '" + gameObject().name() + "' has no child to show");
    return;
  }
  children[0]->gameObject().SetActive(true);
}

void SelectInputOnEnable::OnEnable() {
  if (auto* field = GetComponent<engine::InputField>()) field->ActivateInputField();
  else engine::Log::Warning("SelectInputOnEnable on '" + gameObject().name() + "' has no input field");
}
