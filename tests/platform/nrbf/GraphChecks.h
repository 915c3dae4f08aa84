#pragma once
// What holds for every graph the decoder gives, whatever its input.

#include <gtest/gtest.h>

#include <string>

#include "platform/nrbf/Codec.h"

namespace nrbftest {

/// Every link names an object, every class has a value per member, every array its declared count.
inline ::testing::AssertionResult WellFormed(const platform::nrbf::Graph& graph) {
  using namespace platform::nrbf;
  const auto dangles = [&](const Value& v) {
    const Ref* ref = std::get_if<Ref>(&v);
    return ref && ref->index >= graph.objects.size();
  };
  if (graph.root.index >= graph.objects.size()) return ::testing::AssertionFailure() << "no root";
  std::size_t elements = 0;
  for (std::size_t i = 0; i < graph.objects.size(); ++i) {
    if (const auto* c = std::get_if<ClassObject>(&graph.objects[i])) {
      if (!c->info || c->info->members.size() != c->values.size())
        return ::testing::AssertionFailure() << "class " << i << " without a value per member";
      for (const Value& v : c->values)
        if (dangles(v)) return ::testing::AssertionFailure() << "class " << i << " links past the objects";
    } else if (const auto* a = std::get_if<ArrayObject>(&graph.objects[i])) {
      std::size_t count = 1;
      for (int32_t n : a->lengths) count *= static_cast<std::size_t>(n);
      if (a->lengths.empty() || count != a->elements.size())
        return ::testing::AssertionFailure() << "array " << i << " holds " << a->elements.size() << " of " << count;
      for (const Value& v : a->elements.Held())
        if (dangles(v)) return ::testing::AssertionFailure() << "array " << i << " links past the objects";
      elements += count;
    }
  }
  if (elements > MaxElements) return ::testing::AssertionFailure() << elements << " array elements";
  return ::testing::AssertionSuccess();
}

/// When the graph can be written, what is written reads back and writes again to the same bytes.
inline ::testing::AssertionResult RoundTrips(const platform::nrbf::Graph& graph) {
  using namespace platform::nrbf;
  const EncodeResult encoded = Encode(graph);
  if (!encoded.ok()) return ::testing::AssertionSuccess();  // e.g. an in-place struct that now refers to itself
  const DecodeResult again = Decode(encoded.bytes);
  if (!again.ok()) return ::testing::AssertionFailure() << "its encoding does not decode: " << again.error;
  if (Encode(again.graph).bytes != encoded.bytes)
    return ::testing::AssertionFailure() << "its encoding does not write back to itself";
  return ::testing::AssertionSuccess();
}

/// A refusal of the decoder's own names the byte where it found the fault; anything else (a slip of
/// the codec, memory running out) does not.
inline bool OwnRefusal(const std::string& error) {
  return error.ends_with(")") && error.find(" (at byte ") != std::string::npos;
}

}  // namespace nrbftest
