/*
 * These numbers and names stand in the stream itself, so changing one makes existing streams
 * unreadable.
 */
#pragma once

#include <cstdint>
#include <string_view>

// The codes of [MS-NRBF] section 2.1.2 that the reader and the writer share.
namespace engine::nrbf {

enum class Tag : uint8_t {
  Header = 0,
  ClassWithId = 1,
  SystemClass = 4,
  Class = 5,
  String = 6,
  Array = 7,
  TypedPrimitive = 8,
  Reference = 9,
  Null = 10,
  End = 11,
  Library = 12,
  FewNulls = 13,
  ManyNulls = 14,
  PrimitiveArray = 15,
  ObjectArray = 16,
  StringArray = 17,
};

// The reader refuses any byte above PrimitiveArray, which therefore has to stay last.
enum class BinaryType : uint8_t {
  Primitive,
  String,
  Object,
  SystemClass,
  Class,
  ObjectArray,
  StringArray,
  PrimitiveArray
};

// The reader uses None for a member or element that comes as a record with its own tag.
enum class Primitive : uint8_t {
  None = 0,
  Boolean = 1,
  Byte = 2,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
};

// Only the start of the stored name; the element type follows it.
constexpr std::string_view kListClass = "System.Collections.Generic.List`1";
constexpr std::string_view kListItems = "_items";
constexpr std::string_view kListSize = "_size";
constexpr std::string_view kEnumValue = "value__";

}  // namespace engine::nrbf
