#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/error.h"
#include "engine/core/interned.h"

namespace engine {

// A fault in authored content. Its message starts with the file and line.
class ContentError : public Error {
 public:
  using Error::Error;
};

// A piece of a content file: nothing, a text, a list or an ordered map. Immutable and cheap to copy.
// Asking for the wrong kind throws a ContentError. As and Get need engine/content/read.h.
class Node {
 public:
  // Content has few keys, and repeats them in every object.
  using Key = Interned;
  using Entry = std::pair<Key, Node>;

  Node() = default;
  Node(const Node& other) noexcept : data(other.data) {
    if (data) Hold(data);
  }
  Node(Node&& other) noexcept : data(std::exchange(other.data, nullptr)) {}
  Node& operator=(Node other) noexcept {
    std::swap(data, other.data);
    return *this;
  }
  ~Node() {
    if (data) Drop(data);
  }

  static Node Parse(const std::string& yaml, const std::string& fileName = "text");
  // Errors name the file by its path under the content folder.
  static Node ParseFile(const std::filesystem::path& file);

  // New nodes that report this node's file and line.
  Node WithText(std::string_view text) const;
  Node WithItems(std::vector<Node> items) const;
  Node WithEntries(std::vector<Entry> entries) const;

  // The same piece, not a copy of it.
  bool IsSame(const Node& other) const { return data == other.data; }
  bool IsNull() const;
  bool IsText() const;
  bool IsList() const;
  bool IsMap() const;

  // The characters are held in the node itself.
  std::string_view Text() const;
  // Nothing counts as an empty list or map.
  std::span<const Node> Items() const;
  std::span<const Entry> Entries() const;
  const Node* Find(std::string_view key) const;
  // Throws when the key is missing.
  const Node& operator[](std::string_view key) const;

  template <class T>
  T As() const;
  template <class T>
  T Get(std::string_view key, T fallback) const;

  // "scenes/Home.yaml:12"
  std::string Where() const;
  // "scenes/Home.yaml"
  std::string_view File() const;
  template <class... Args>
  [[noreturn]] void Fail(std::string_view pattern, const Args&... args) const {
    throw ContentError("{}: {}", Where(), Format(pattern, args...));
  }
  // Runs `work`, and reports at this node what it throws without a place of its own.
  template <class Work>
  void Blame(Work&& work) const {
    try {
      work();
    } catch (const ContentError&) {
      throw;
    } catch (const std::exception& error) {
      Fail(error.what());
    }
  }

 private:
  friend class NodeBuilder;
  // One block with the node's text, items or entries, shared by all copies of the node.
  struct Data;

  static void Hold(const Data* data) noexcept;
  static void Drop(const Data* data) noexcept;

  const Data* data = nullptr;
};

}  // namespace engine
