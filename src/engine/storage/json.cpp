/*
 * Converts between JSON and any value described by a Slot, whose shape names the kind and gives
 * access to the parts. Write and Read are recursive switches over that kind and have to agree on
 * how each one looks in JSON. Write appends straight to one string, while Read walks a tree that
 * the library has parsed and checks each node before it stores it.
 */
#include "engine/storage/json.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/error.h"

namespace engine {
namespace {

using Json = nlohmann::json;
using Kind = Shape::Kind;

// Bytes that are not valid UTF-8 are replaced, where the library's default would throw.
std::string Quoted(std::string_view text) { return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace); }

// Written by hand because the library widens floats, which turns 0.1 into 0.10000000149011612.
void Write(Slot slot, std::string& out) {
  // `start` is the length just after the opening bracket, which is not yet written here. For an
  // empty `out` it is 1: after "{" the length is 1 and no comma comes, after {"a":1 it is 6 and
  // one does.
  const auto separate = [&out, start = out.size() + 1] { out += out.size() > start ? "," : ""; };
  const auto member = [&](std::string_view name, Slot value) {
    separate();
    out += Quoted(name) + ':';
    Write(value, out);
  };
  switch (slot.shape->kind) {
    case Kind::Bool:
      out += slot.As<bool>() ? "true" : "false";
      break;
    case Kind::Int32:
    // Enums travel as their numbers, so renaming a constant leaves stored JSON readable, but
    // renumbering does not.
    case Kind::Enum:
      out += std::to_string(slot.Int32());
      break;
    case Kind::Int64:
      out += std::to_string(slot.As<int64_t>());
      break;
    case Kind::Float:
      // JSON has no way to write infinity or NaN. Inside a record, Read skips the null and the
      // field keeps its default.
      out += std::isfinite(slot.As<float>()) ? Format("{}", slot.As<float>()) : "null";
      break;
    case Kind::Text:
      out += Quoted(slot.As<std::string>());
      break;
    case Kind::Record:
      out += '{';
      for (const Field& field : slot.shape->fields(slot.address)) member(field.name, field.slot);
      out += '}';
      break;
    case Kind::Map:
      out += '{';
      for (std::string_view key : slot.shape->keys(slot.address)) member(key, slot.Entry(key));
      out += '}';
      break;
    case Kind::List:
      out += '[';
      for (size_t i = 0; i < slot.Size(); ++i) {
        separate();
        Write(slot[i], out);
      }
      out += ']';
      break;
    case Kind::Nullable:
      if (slot.Size() == 0)
        out += "null";
      else
        Write(slot[0], out);
      break;
  }
}

template <class Integer>
bool Fits(const Json& json) {
  // Unsigned numbers are tested as such, since one above the int64_t range would turn negative in
  // the other branch. A number with a fraction or exponent, such as 1.0, is no integer and fails.
  if (json.is_number_unsigned()) return std::in_range<Integer>(json.get<uint64_t>());
  return json.is_number_integer() && std::in_range<Integer>(json.get<int64_t>());
}

void Read(const Json& json, Slot slot, std::string_view name) {
  const auto expect = [&](bool met, std::string_view what) {
    if (!met) throw Error("invalid JSON: {} is not {}", name, what);
  };
  // Null is dropped here, before the kind is looked at, so it never fails a type check inside a
  // record, map or list.
  const auto child = [](const Json& value, Slot into, std::string_view childName) {
    if (!value.is_null()) Read(value, into, childName);
  };
  switch (slot.shape->kind) {
    case Kind::Bool:
      expect(json.is_boolean(), "true or false");
      slot.As<bool>() = json.get<bool>();
      break;
    case Kind::Int32:
    case Kind::Enum:
      expect(Fits<int32_t>(json), "a 32-bit integer");
      slot.SetInt32(json.get<int32_t>());
      break;
    case Kind::Int64:
      expect(Fits<int64_t>(json), "a 64-bit integer");
      slot.As<int64_t>() = json.get<int64_t>();
      break;
    case Kind::Float:
      // A number such as 1e300 is valid JSON but too large for a float, and is refused.
      expect(json.is_number() && std::isfinite(json.get<float>()), "a number in range");
      slot.As<float>() = json.get<float>();
      break;
    case Kind::Text:
      expect(json.is_string(), "a text");
      slot.As<std::string>() = json.get<std::string>();
      break;
    case Kind::Record:
      expect(json.is_object(), "an object");
      // Goes by the shape's fields, not the JSON's members, which is how unknown members are
      // passed over.
      for (const Field& field : slot.shape->fields(slot.address)) {
        if (const auto found = json.find(field.name); found != json.end()) child(*found, field.slot, field.name);
      }
      break;
    case Kind::Map:
      expect(json.is_object(), "an object");
      for (const auto& [key, value] : json.items()) child(value, slot.Entry(key), key);
      break;
    case Kind::List:
      expect(json.is_array(), "a list");
      slot.Resize(json.size());
      // Elements have no names, so an error in one is reported under the name of the list.
      for (size_t i = 0; i < json.size(); ++i) child(json[i], slot[i], name);
      break;
    case Kind::Nullable:
      // Makes room for the value first, then reads it as the element's own kind.
      slot.Resize(1);
      Read(json, slot[0], name);
      break;
  }
}

}  // namespace

std::string WriteJson(Slot value) {
  std::string out;
  Write(value, out);
  return out;
}

// When this throws, fields read before the fault have already been changed in `value`.
void ReadJson(std::string_view text, Slot value) {
  // The library's own message quotes the text, which may hold a secret.
  const Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded()) throw Error("invalid JSON: the text cannot be parsed");
  Read(json, value, "the text");
}

}  // namespace engine
