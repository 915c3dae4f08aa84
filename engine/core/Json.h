#pragma once
// The JSON library, included once for the whole program. GCC 12 mistakes the parent links that
// JSON_DIAGNOSTICS keeps for out-of-bounds access; that false alarm is silenced here only.

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#include <nlohmann/json.hpp>
#pragma GCC diagnostic pop
