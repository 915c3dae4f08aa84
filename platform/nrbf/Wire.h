#pragma once
// Record codes of the format and the error plumbing, shared by the decoder and the encoder.

#include <cstdint>
#include <exception>
#include <new>
#include <string>

#include "platform/nrbf/Graph.h"

namespace platform::nrbf::wire {

enum class Record : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
};

/// Bytes of a fixed-size primitive; 0 for those of variable size (Char, Decimal) and for Null/String.
constexpr int FixedSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte: return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16: return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single: return 4;
    case PrimitiveType::Double:
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime: return 8;
    default: return 0;
  }
}

/// Whether a primitive type code may stand for a value (Null and String are type codes only).
constexpr bool IsValuePrimitive(uint8_t code) { return code >= 1 && code <= 16 && code != 4; }

/// Thrown inside the codec only; Decode and Encode return its text.
struct Failure {
  std::string what;
};

/// Runs f and returns the text of what it threw, or nothing.
template <class F>
std::string ErrorOf(F&& f) {
  try {
    f();
  } catch (const Failure& e) {
    return e.what;
  } catch (const std::bad_alloc&) {
    return "out of memory";
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

}  // namespace platform::nrbf::wire
