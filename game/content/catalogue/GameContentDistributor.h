#pragma once
// The content singleton: a kept service object that publishes the flex ice-cream meshes and colour
// profiles and the custom treats to the rest of the game through static lists. The first copy to
// wake wins; a later one destroys its own object. Lists set before waking are published as they
// are; otherwise they come from the settings asset at SettingsPath.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "game/content/catalogue/ContentData.h"

namespace Main::CoreModule {

/// What the content singleton publishes, as the settings asset names it: mesh names, then resource
/// paths of colour profiles and of custom treats.
struct GameContentSettings {
  std::vector<std::string> flexIcecreams;
  std::vector<std::string> flexIcecreamColorProfiles;
  std::vector<std::string> customGlacettes;
};
void from_json(const nlohmann::json& j, GameContentSettings& settings);

class GameContentDistributor : public engine::Behaviour {
 public:
  static constexpr std::string_view SettingsPath = "Content/game-content";
  static inline GameContentDistributor* Instance = nullptr;

  /// Meshes of the flex ice cream: one scoop first, then two, and so on.
  std::vector<std::shared_ptr<engine::Mesh>> _flexIcecreams;
  std::vector<std::shared_ptr<ColorProfile>> _flexIcecreamColorProfiles;
  std::vector<std::shared_ptr<GlacetteData>> _customGlacettes;

  /// Absent until a copy wakes.
  static inline std::optional<std::vector<std::shared_ptr<engine::Mesh>>> flexIcecreams;
  static inline std::optional<std::vector<std::shared_ptr<ColorProfile>>> flexIcecreamColorProfiles;
  static inline std::vector<std::shared_ptr<GlacetteData>> customGlacettes;

  /// Makes the kept object for the boot scene (the hand and ornament templates its assets name are
  /// registered with the scenes); safe on every boot-scene build.
  static void CreateForBoot();

  /// 0 (logged) before a copy woke.
  static int32_t FlexIcecreamColorProfilesCount();
  /// 0 before a copy woke.
  static int32_t CustomGlacettesCount();
  /// The mesh for that many scoops (1 is the first); null (logged) outside the list.
  static std::shared_ptr<engine::Mesh> GetFlexIcecreamMesh(int32_t scoopsCount);
  /// Null (logged) outside the list.
  static const ColorProfile* GetFlexIcecreamColorProfile(int32_t colorProfileID);
  /// A new colour map of the flex ice cream: 1 × FlexIcecreamColorMapHeight, point-filtered and clamped,
  /// one row per scoop colour from the bottom up, white past them; colours beyond its height are left out.
  static std::shared_ptr<engine::Texture2D> MakeFlexIcecreamColorMap(const std::vector<engine::Color>& colors);
  static constexpr int FlexIcecreamColorMapHeight = 10;
  /// Null (logged) outside the list.
  static const GlacetteData* GetCustomGlacette(int32_t customGlacetteID);

  /// Fills the three editor lists from a settings asset; false (logged) when it or an entry does not
  /// load (the entries that did are kept, in order).
  bool LoadLists(std::string_view settingsPath);

  /// Forgets the instance and the published lists (tests).
  static void Reset();

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Main::CoreModule
