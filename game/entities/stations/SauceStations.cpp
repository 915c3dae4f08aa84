/*
 * Holds the sauce table and the serving and painting code that the dispenser and the dipping pool
 * share. The pool does not derive from SauceDispenser; it calls the static Serve and ShowSauce
 * with its own set of served treats, renderer and label. Colour, palette id and name are all read
 * through Row, so they come from the same table entry. The pool also refits its parts to its grid
 * length.
 */
#include "game/entities/stations/SauceStations.h"

#include <array>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Transform.h"
#include "game/entities/stations/StationContact.h"

namespace Main::CoreModule {

namespace {

// The names view string literals, so GetSauceName can hand them out without a lifetime concern.
struct SauceRow {
  std::string_view name;
  engine::Color32 color;
  int32_t colorID;
};

// In enumeration order; the palette ids skip the ice-cream and yogurt entries between them.
constexpr std::array<SauceRow, 14> kSauces = {{
    {"CHOCOLATE", SauceDispenser::ChocolateColor, 10},
    {"RASPBERRY SAUCE", SauceDispenser::RaspberrySauceColor, 12},
    {"CARAMEL", SauceDispenser::CaramelColor, 13},
    {"SUGAR LIME", SauceDispenser::SugarLimeColor, 14},
    {"SOUR CHERRIES", SauceDispenser::SourCherries, 15},
    {"DARK CHOCOLATE", SauceDispenser::DarkChocolateColor, 16},
    {"ORANGE AVALANCHE", SauceDispenser::OrangeAvalancheColor, 17},
    {"BLUE RASPBERRY", SauceDispenser::BlueRaspberryColor, 18},
    {"WHITE CHOCOLATE", SauceDispenser::WhiteChocolateColor, 19},
    {"GRAPES", SauceDispenser::GrapesColor, 20},
    {"GOLD", SauceDispenser::GoldColor, 25},
    {"PINK GOLD", SauceDispenser::PinkGoldColor, 26},
    {"SILVER", SauceDispenser::SilverColor, 27},
    {"PINEAPPLE POP", SauceDispenser::PineapplePop, 28},
}};

// Flex data can hold any integer, so anything unknown reads as chocolate.
const SauceRow& Row(Sauce sauce) {
  // The enumeration value is the table index, so a new sauce needs its row at the matching
  // position. 13 gives the last row, while 0, -3 and 14 all give chocolate.
  const auto i = static_cast<int32_t>(sauce);
  return i >= 1 && i < static_cast<int32_t>(kSauces.size()) ? kSauces[static_cast<size_t>(i)] : kSauces[0];
}

}  // namespace

engine::Color SauceDispenser::GetSauceColor(Sauce sauce) { return Row(sauce).color; }

int32_t SauceDispenser::GetColorID(Sauce sauce) { return Row(sauce).colorID; }

std::string_view SauceDispenser::GetSauceName(Sauce sauce) { return Row(sauce).name; }

// The caller passes its own set, so "once" holds per station: a second station with the same sauce
// serves the treat again. The null test comes before Admit, which keeps null out of the set.
void SauceDispenser::Serve(ServedTreats& served, Sauce sauce, engine::Collider& other) {
  Glacette* treat = StationTreat(other);
  // Remembered before the call, so a treat that refuses is not asked again after it changes.
  if (!treat || !served.Admit(treat)) return;
  // The treat's state at this first contact decides for good; one that got juice here does not get
  // the sauce from this station after freezing.
  if (treat->IsFrozen()) treat->AddSauce(sauce);
  else treat->AddJuice(GetColorID(sauce));
}

void SauceDispenser::ShowSauce(Sauce sauce, engine::MeshRenderer* surface, engine::TextMesh* label) {
  engine::Color color = GetSauceColor(sauce);
  color.a = 1.0f;
  if (surface) surface->material()->SetColor("_BaseColor", color);
  if (label) label->SetText(std::string(GetSauceName(sauce)));
}

// ---- SauceDispenser -------------------------------------------------------------------------------

bool SauceDispenser::UnpackFlexData(const FlexDataList& flexData) {
  if (!UnpackFields(flexData, sauce)) return false;
  ShowSauce(sauce, sauceMeshRenderer, textMesh);
  return true;
}

void SauceDispenser::OnTriggerEnter(engine::Collider& other) { Serve(triggeredGlacettes, sauce, other); }

// ---- DippingPoolHalf ------------------------------------------------------------------------------

bool DippingPoolHalf::UnpackFlexData(const FlexDataList& flexData) {
  if (!UnpackFields(flexData, sauce)) return false;
  SauceDispenser::ShowSauce(sauce, meshRenderer, textMesh);
  return true;
}

void DippingPoolHalf::OnTriggerEnter(engine::Collider& other) { SauceDispenser::Serve(glacettesFilled, sauce, other); }

void DippingPoolHalf::OnGridSizeOverride() {
  const auto length = static_cast<float>(GridSize().y);
  // Five units of the length are left to the ends, so the pool must be longer than 5 for a
  // positive scale. A length of 12 gives a middle of 7, the way out at z 9.5 and the pole at z 6.
  if (centerTransform) centerTransform->SetLocalScale({1.0f, 1.0f, length - 5.0f});
  if (transitionOutTransform)
    transitionOutTransform->SetLocalPosition({transitionOutTransform->localPosition().x, 0.0f, length - 2.5f});
  if (liquidTransform) liquidTransform->SetLocalScale({1.0f, 1.0f, length});
  if (boxCollider) {
    const engine::Vector3 size = boxCollider->size();
    const engine::Vector3 centre = boxCollider->center();
    boxCollider->SetSize({size.x, size.y, length});
    // Centring at half the length makes the trigger run from local z 0 to the pool's end; width,
    // height and their offsets stay as the template set them.
    boxCollider->SetCenter({centre.x, centre.y, 0.5f * length});
  }
  if (poleTransform) poleTransform->SetLocalPosition({poleTransform->localPosition().x, 0.0f, 0.5f * length});
}

}  // namespace Main::CoreModule
