// The sauce tables: colour, palette id and label of every sauce, and the chocolate row for values
// the enumeration does not name.

#include <gtest/gtest.h>

#include <string>

#include "game/entities/stations/SauceStations.h"

using Main::CoreModule::Sauce;
using Main::CoreModule::SauceDispenser;

namespace {

// The colour is written in 0 to 255 steps and divided by 255 in the test; the value is a plain
// integer so that a row can hold one the enumeration lacks.
struct SauceCase {
  int32_t value;
  const char* name;
  int r, g, b;
  int32_t colorID;
};

// The palette id cannot be worked out from the value by a fixed offset: 0 gives 10, 1 gives 12, 9
// gives 20, but 10 gives 25. A new sauce therefore needs its own id here.
const SauceCase kSauces[] = {
    {0, "CHOCOLATE", 99, 56, 40, 10},
    {1, "RASPBERRY SAUCE", 197, 49, 59, 12},
    {2, "CARAMEL", 192, 132, 95, 13},
    {3, "SUGAR LIME", 129, 233, 65, 14},
    {4, "SOUR CHERRIES", 255, 88, 129, 15},
    {5, "DARK CHOCOLATE", 72, 44, 26, 16},
    {6, "ORANGE AVALANCHE", 255, 130, 59, 17},
    {7, "BLUE RASPBERRY", 0, 159, 255, 18},
    {8, "WHITE CHOCOLATE", 237, 230, 214, 19},
    {9, "GRAPES", 113, 45, 137, 20},
    {10, "GOLD", 255, 166, 0, 25},
    {11, "PINK GOLD", 255, 173, 170, 26},
    {12, "SILVER", 174, 195, 221, 27},
    {13, "PINEAPPLE POP", 255, 196, 67, 28},
    // Outside the enumeration: the chocolate row.
    {14, "CHOCOLATE", 99, 56, 40, 10},
    {-1, "CHOCOLATE", 99, 56, 40, 10},
    {1000, "CHOCOLATE", 99, 56, 40, 10},
};

class SauceTableTest : public ::testing::TestWithParam<SauceCase> {};

TEST_P(SauceTableTest, LooksUpColourPaletteIdAndName) {
  const SauceCase& c = GetParam();
  // The cast carries values such as -1 and 1000 into the lookups unchanged, so all three lookups
  // have to handle them.
  const auto sauce = static_cast<Sauce>(c.value);
  EXPECT_EQ(SauceDispenser::GetSauceName(sauce), c.name);
  EXPECT_EQ(SauceDispenser::GetColorID(sauce), c.colorID);
  const engine::Color color = SauceDispenser::GetSauceColor(sauce);
  EXPECT_EQ(color, engine::Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f));
}

INSTANTIATE_TEST_SUITE_P(Sauces, SauceTableTest, ::testing::ValuesIn(kSauces),
                         [](const ::testing::TestParamInfo<SauceCase>& info) {
                           // A minus sign is not allowed in a gtest name, so -1 becomes Minus1.
                           const int32_t v = info.param.value;
                           return (v < 0 ? "Minus" + std::to_string(-v) : std::to_string(v));
                         });

// Compares the constants with the lookup and not with numbers; the numbers themselves are pinned
// by the table test above.
TEST(SauceColorsTest, NamedConstantsAreTheTableColours) {
  // The two named without "Color" are easy to mix up with their enumeration values.
  EXPECT_EQ(engine::Color(SauceDispenser::SourCherries), SauceDispenser::GetSauceColor(Sauce::SourCherries));
  EXPECT_EQ(engine::Color(SauceDispenser::PineapplePop), SauceDispenser::GetSauceColor(Sauce::PineapplePop));
  EXPECT_EQ(engine::Color(SauceDispenser::GoldColor), SauceDispenser::GetSauceColor(Sauce::Gold));
}

}  // namespace
