#pragma once
// Numbers written as the phone's runtime writes a float by a custom pattern, whatever the device's
// language: a point as decimal separator and no grouping.

#include <string>
#include <string_view>

namespace Main {

/// value by a pattern of the form "#", then zeros, then optionally "." and zeros ("#.00", "#.0",
/// "#0.00", "#."): the zeros before the point are the least integer digits shown (none: 0.5 reads
/// ".50"), those after it the decimals. The float is first cut to 7 significant digits, then rounded
/// half away from zero; a minus shows only while some digit written is not zero.
std::string FormatFloat(float value, std::string_view pattern);

}  // namespace Main
