#pragma once
// Entities that show editor-only labels or skip run-time set-up ask which scene is running.

#include <cstdint>
#include <string>

#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace Main::CoreModule {

/// Build index of the level editor's scene.
inline constexpr int EditorSceneIndex = 2;

inline bool InEditorScene() { return engine::SceneManager::GetActiveScene().buildIndex == EditorSceneIndex; }

/// In the editor a channel entity shows its channel; in the game the label stays as its template has it.
inline void ShowChannelInEditor(engine::TextMesh* label, int32_t channel) {
  if (label == nullptr || !InEditorScene()) return;
  label->SetText(std::to_string(channel));
  label->gameObject().SetActive(true);
}

}  // namespace Main::CoreModule
