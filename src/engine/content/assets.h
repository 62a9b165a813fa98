#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/error.h"
#include "engine/core/ref.h"

namespace engine {

template <class>
class Schema;

// Something that content names by resource path. Loaded once; lives as long as the Runtime.
class Asset : public Referent {
 public:
  static void Describe(Schema<Asset>&) {}

  // "Lootboxes/Gold Lootbox" and "Gold Lootbox".
  const std::string& ResourcePath() const { return resourcePath; }
  std::string AssetName() const { return resourcePath.substr(resourcePath.rfind('/') + 1); }

 private:
  friend class Assets;

  // The fields are read. A throw here is a content error.
  virtual void OnLoaded() {}

  std::string resourcePath;
};

// A .txt file.
class TextAsset : public Asset {
 public:
  explicit TextAsset(std::string text) : text(std::move(text)) {}

  const std::string text;
};

// A resource path is a file's path under content/ without its extension.
class Assets {
 public:
  struct Made {
    template <class T>
    Made(std::unique_ptr<T> asset, std::function<void()> fill = {}) : asset(std::move(asset)), fill(std::move(fill)) {}

    std::unique_ptr<Asset> asset;
    // Runs once the asset can be found, so that assets may refer to each other in circles.
    std::function<void()> fill;
  };

  // Empty when there is no such asset, or it is no T.
  template <class T>
  static Ref<T> Find(std::string_view path) {
    return dynamic_cast<T*>(FindAny(path));
  }
  // Throws instead.
  template <class T>
  static Ref<T> Load(std::string_view path) {
    const Ref<T> asset = Find<T>(path);
    if (!asset) ThrowNotFound(path);
    return asset;
  }
  // Every T in the folder and below it, in the order of List.
  template <class T>
  static std::vector<Ref<T>> LoadAll(std::string_view folder) {
    std::vector<Ref<T>> all;
    for (const std::string& path : List(folder)) {
      if (const Ref<T> asset = Find<T>(path)) all.push_back(asset);
    }
    return all;
  }
  static bool Exists(std::string_view path);
  // The paths under a folder, numbers in their natural order; "" lists everything.
  static std::vector<std::string> List(std::string_view folder);

  // A system offers the resources of its kind when it starts; each is made at its first use. `origin` names what
  // gives it, a file or "file:line: key value", for the error when two give one path.
  static void Offer(std::string path, std::function<Made()> make, std::string origin = {});
  static void Clear();

 private:
  static Asset* FindAny(std::string_view path);
  [[noreturn]] static void ThrowNotFound(std::string_view path);
};

}  // namespace engine
