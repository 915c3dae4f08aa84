/*
 * Turns a float into text by way of its decimal digits: snprintf supplies seven digits and an
 * exponent, these are laid onto a string of fixed places and rounded there, and the result is
 * split and trimmed to suit the pattern. Nothing is kept between calls.
 */
#include "game/helpers/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Main {

std::string FormatFloat(float value, std::string_view pattern) {
  const size_t point = pattern.find('.');
  const std::string_view integerPart = pattern.substr(0, point);
  const std::string_view fractionPart =
      point == std::string_view::npos ? std::string_view() : pattern.substr(point + 1);
  const int minIntegerDigits = static_cast<int>(std::count(integerPart.begin(), integerPart.end(), '0'));
  const int decimals = static_cast<int>(std::count(fractionPart.begin(), fractionPart.end(), '0'));
  // Must come before the digits are read: infinities and NaN print without an exponent, so the
  // strchr below would return null.
  if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity";

  // The 7 significant digits the runtime keeps of a float, as digits and the power of ten of the first.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6e", static_cast<double>(std::fabs(value)));
  std::string digits;
  // Keeping digits only drops the decimal separator, whichever one the locale writes.
  for (const char* c = buffer; *c && *c != 'e'; ++c)
    if (*c >= '0' && *c <= '9') digits += *c;
  const int exponent = std::atoi(std::strchr(buffer, 'e') + 1);

  // Spread onto fixed places, integerDigits before the point and decimals after it,
  // rounding at the first digit dropped.
  const int integerDigits = std::max(exponent + 1, 0);
  std::string placed(static_cast<size_t>(integerDigits + decimals), '0');
  bool roundUp = false;
  for (int i = 0; i < static_cast<int>(digits.size()); ++i) {
    const int place = integerDigits - 1 - exponent + i;  // never negative: integerDigits > exponent
    if (place < static_cast<int>(placed.size())) {
      placed[static_cast<size_t>(place)] = digits[static_cast<size_t>(i)];
    } else if (place == static_cast<int>(placed.size())) {
      // Only the first dropped digit decides. For 0.004 with one decimal even the leading 4 lies
      // beyond this place, so the result is zero.
      roundUp = digits[static_cast<size_t>(i)] >= '5';
    }
  }
  if (roundUp) {
    int i = static_cast<int>(placed.size()) - 1;
    // 9.996 with two decimals is placed as 999; the dropped 6 carries through every place and
    // leaves 000.
    for (; i >= 0 && placed[static_cast<size_t>(i)] == '9'; --i) placed[static_cast<size_t>(i)] = '0';
    if (i >= 0) {
      ++placed[static_cast<size_t>(i)];
    } else {
      // The new place falls to the integer part, since the split below counts decimals from the
      // end: 1000 becomes 10 and 00.
      placed.insert(placed.begin(), '1');
    }
  }

  std::string integer = placed.substr(0, placed.size() - static_cast<size_t>(decimals));
  const std::string fraction = placed.substr(integer.size());
  // An all-zero integer part gives npos, which min turns into the full length, so it is emptied
  // before the padding.
  integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
  if (static_cast<int>(integer.size()) < minIntegerDigits)
    integer.insert(0, static_cast<size_t>(minIntegerDigits) - integer.size(), '0');

  std::string out;
  // Tested after rounding, so -0.001 with two decimals reads .00 without a minus.
  const bool nonZero = placed.find_first_not_of('0') != std::string::npos;
  if (value < 0.0f && nonZero) out += '-';
  out += integer;
  if (decimals > 0) out += '.' + fraction;
  return out;
}

}  // namespace Main
