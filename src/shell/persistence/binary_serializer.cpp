/*
 * Moves whole records between files and memory, and keeps a table from stored names to record
 * makers so that Inspect can read a file whose type is known only from its bytes.
 */
#include "shell/persistence/binary_serializer.h"

#include "engine/storage/json.h"

namespace {

constexpr auto kLibrary = "Gravelo, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

}  // namespace

void BinarySerializer::Write(engine::Slot record, const std::filesystem::path& path) {
  engine::WriteFile(path, engine::nrbf::Write(record, kLibrary));
}

void BinarySerializer::Read(const std::filesystem::path& path, engine::Slot root) {
  try {
    engine::nrbf::Read(engine::ReadFile(path), root);
  } catch (const engine::Error&) {
    engine::SetAside(path);
    throw;
  }
}

std::string BinarySerializer::Inspect(const std::filesystem::path& path, const std::filesystem::path& copy) {
  const std::string bytes = engine::ReadFile(path);
  const std::string name = engine::nrbf::RootName(bytes);
  // No name means a null root. With a copy wanted there is no record to write, so the lookup below
  // fails and throws.
  if (name.empty() && copy.empty()) return "null";
  const auto found = Roots().find(name);
  if (found == Roots().end()) throw engine::Error("{} holds no save record of this game", path.string());
  std::string json;
  // The maker's record lives only during this call, so reading, JSON and copying all happen inside
  // it.
  found->second([&](engine::Slot root) {
    engine::nrbf::Read(bytes, root);
    json = engine::WriteJson(root);
    if (!copy.empty()) Write(root[0], copy);
  });
  return json;
}

std::vector<std::string> BinarySerializer::KnownRecords() {
  std::vector<std::string> names;
  for (const auto& root : Roots()) names.emplace_back(root.first);
  return names;
}

bool BinarySerializer::Register(std::string_view storedName, RootMaker maker) {
  // False for a name already taken; the first maker stays.
  return Roots().emplace(storedName, maker).second;
}

std::map<std::string_view, BinarySerializer::RootMaker>& BinarySerializer::Roots() {
  // Built on first use, because SAVE_FILE registers during static initialisation, whose order
  // across .cpp files is not fixed.
  static std::map<std::string_view, RootMaker> roots;
  return roots;
}
