/*
 * Gathers one JSON object for each treat sold, fed by two static game events. BombTextureAdded
 * leaves the stamp's name in stamps_ under the treat's pointer, and GlacetteSold reads the treat's
 * state at that moment and looks the name up, so a stamp has to be reported before the sale to
 * appear in it. The objects pile up in sales_ until MoveInto hands them over.
 */
#include "app/SaleLog.h"

#include <array>
#include <memory>
#include <string_view>

#include "engine/render/Texture.h"
#include "game/content/catalogue/ContentData.h"
#include "game/content/catalogue/ContentKeys.h"
#include "game/content/catalogue/DataDistributors.h"
#include "game/core/glacette/Glacette.h"
#include "game/core/player/Player.h"
#include "game/entities/stations/SauceStations.h"

namespace app {

namespace {

using namespace Main::CoreModule;

// The enum value is the index, so the names must stay in the enum's order; a value past the table
// gives "Unknown".
std::string_view KindName(GlacetteType type) {
  static constexpr std::array<std::string_view, 7> names{
      "Glacette", "IceCreamConeRank1", "IceCreamConeRank2", "FlexIceCream", "FrozenYogurt", "CustomGlacette", "Sundae"};
  const auto i = static_cast<size_t>(type);
  return i < names.size() ? names[i] : std::string_view("Unknown");
}

// The stamp's content key, found by the texture the treat was given.
std::string StampName(const std::shared_ptr<engine::Texture2D>& texture) {
  // Compares shared pointers, so only the very same texture object matches, not an equal image.
  // With no match the texture's own name stands in, or an empty string for null.
  for (int32_t i = 0; i < ContentKeyCount<TextureBomb>; ++i) {
    const TextureBombData* data = TextureBombsDataDistributor::GetTextureBombData(static_cast<TextureBomb>(i));
    if (data && data->Texture() == texture) return std::string(ToString(static_cast<TextureBomb>(i)));
  }
  return texture ? texture->name() : std::string();
}

// The caller computes key even when has is false, so it needs a valid expression for that case
// too.
template <typename Key>
nlohmann::json NameOrNull(bool has, Key key) {
  return has ? nlohmann::json(std::string(ToString(key))) : nlohmann::json(nullptr);
}

}  // namespace

SaleLog::SaleLog() {
  Player::GlacetteSold.Add(this, [this](Glacette* glacette, int32_t multiplier) { OnSold(glacette, multiplier); });
  Glacette::BombTextureAdded.Add(this, [this](Glacette* glacette, std::shared_ptr<engine::Texture2D> texture) {
    stamps_[glacette] = StampName(texture);
  });
}

SaleLog::~SaleLog() {
  // Both handlers capture this, so they must be gone before the object is; this is also the key
  // they were added under.
  Player::GlacetteSold.Remove(this);
  Glacette::BombTextureAdded.Remove(this);
}

// The move leaves sales_ null, and the next push_back turns null into an array again.
void SaleLog::MoveInto(nlohmann::json& line) { line["sales"] = std::move(sales_); }

void SaleLog::OnSold(Glacette* glacette, int multiplier) {
  if (!glacette) return;
  // Starts as an array so that a treat without toppings logs [] and not null.
  nlohmann::json toppings = nlohmann::json::array();
  for (Topping t : glacette->Toppings()) toppings.push_back(std::string(ToString(t)));
  const auto stamp = stamps_.find(glacette);
  // The list is checked as well as the flag, because front() on an empty list is undefined.
  const bool hasSauce = glacette->HasSauce() && !glacette->Sauces().empty();
  const bool hasFruit = glacette->HasFruits() && !glacette->Fruits().empty();
  nlohmann::json sale{
      {"value", glacette->Value()},
      {"multiplier", multiplier},
      {"kind", std::string(KindName(glacette->Type()))},
      {"juices", glacette->Juices().size()},
      {"frozen", glacette->IsFrozen()},
      {"sauce", hasSauce ? nlohmann::json(std::string(SauceDispenser::GetSauceName(glacette->Sauces().front())))
                         : nlohmann::json(nullptr)},
      {"toppings", std::move(toppings)},
      {"fruit", NameOrNull(hasFruit, hasFruit ? glacette->Fruits().front() : Fruit{})},
      {"glitter", glacette->HasPreSauceGlitter() || glacette->HasPostSauceGlitter()},
      {"ornament", NameOrNull(glacette->HasOrnament(), glacette->Ornament())},
      {"stamp",
       glacette->HasTextureBomb() && stamp != stamps_.end() ? nlohmann::json(stamp->second) : nlohmann::json(nullptr)},
  };
  sales_.push_back(std::move(sale));
}

}  // namespace app
