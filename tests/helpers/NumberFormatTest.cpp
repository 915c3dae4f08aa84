// Floats written by the custom patterns the screens use, as the phone's runtime writes them.

#include <gtest/gtest.h>

#include <string>

#include "game/helpers/NumberFormat.h"

namespace {

using Main::FormatFloat;

TEST(NumberFormatTest, PatternsWriteTheInvariantPointAndRoundHalvesAwayFromZero) {
  struct Case {
    float value;
    const char* pattern;
    const char* expected;
  } cases[] = {
      // No integer digit is required, so below 1 there is no leading zero.
      {0.5f, "#.00", ".50"},
      {0.0f, "#.00", ".00"},
      {1.0f, "#.00", "1.00"},
      {3.25f, "#.00", "3.25"},
      {25.0f, "#.00", "25.00"},
      {123456.7f, "#.00", "123456.70"},
      // Halves go away from zero, also where the binary float lies just below the half: the float is
      // first cut to 7 significant digits (1.005f is 1.00499999...).
      {0.125f, "#.00", ".13"},
      {1.005f, "#.00", "1.01"},
      {2.675f, "#.00", "2.68"},
      {0.004f, "#.00", ".00"},
      {0.005f, "#.00", ".01"},
      {9.999f, "#.00", "10.00"},
      {999.999f, "#.00", "1000.00"},
      {-1.5f, "#.00", "-1.50"},
      {-0.001f, "#.00", ".00"},
      // The other patterns of the screens.
      {1.2f, "#.0", "1.2"},
      {6.0f, "#.0", "6.0"},
      {23.4f, "#.0", "23.4"},
      {0.05f, "#.0", ".1"},
      {0.5f, "#0.00", "0.50"},
      {12.0f, "#.", "12"},
      {12.5f, "#.", "13"},
      {0.6f, "#.", "1"},
      {0.4f, "#.", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatFloat(c.value, c.pattern), c.expected) << c.value << " by " << c.pattern;
}

}  // namespace
