#pragma once
// MS-NRBF streams to object graphs and back. Decode is meant for untrusted bytes: every length and
// count is checked against what is left, nesting is limited, and every fault comes back as an error
// text, never as a crash. Encode writes the form the runtime's own serializer writes.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/nrbf/Graph.h"

namespace platform::nrbf {

/// Inline records nested deeper than this are refused.
inline constexpr int MaxDepth = 64;
/// Array elements, null runs included, are limited to this many per byte before the end record (and
/// to MaxElements in all).
inline constexpr std::size_t MaxElementsPerByte = 256;

struct DecodeResult {
  Graph graph;
  /// Empty when the stream decoded; otherwise what was wrong and where.
  std::string error;
  bool ok() const { return error.empty(); }
};

struct EncodeResult {
  std::vector<uint8_t> bytes;
  /// Empty when the graph could be written (every link valid, every value of its declared type).
  std::string error;
  bool ok() const { return error.empty(); }
};

/// Reads one object graph: header, records in any valid order (references may point forward), up to
/// the end record. Bytes after it are left unread, as the runtime's reader leaves them, and pay for
/// no array elements. Any library name is accepted.
DecodeResult Decode(std::span<const uint8_t> bytes);

/// Writes the graph from its root: ids, record order, metadata reuse and null runs as the runtime's
/// serializer assigns them.
EncodeResult Encode(const Graph& graph);

}  // namespace platform::nrbf
