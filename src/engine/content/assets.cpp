/*
 * Keeps all resources by path, each with the function that makes it. Offer enters them, and
 * FindAny makes an asset at its first request and hands out the same one from then on. Clear drops
 * the offers along with the assets.
 */
#include "engine/content/assets.h"

#include <map>

#include "engine/content/node.h"

namespace engine {
namespace {

struct Resource {
  std::function<Assets::Made()> make;
  std::string origin;
  std::unique_ptr<Asset> asset;
};

// Being sorted, it holds the paths of a folder side by side, which List relies on.
std::map<std::string, Resource, std::less<>> resources;

}  // namespace

bool Assets::Exists(std::string_view path) { return resources.contains(path); }

std::vector<std::string> Assets::List(std::string_view folder) {
  // The slash keeps "Cars" from also listing "Carsharing/Van".
  const std::string prefix = folder.empty() ? "" : std::string(folder) + "/";
  std::vector<std::string> paths;
  for (auto next = resources.lower_bound(prefix); next != resources.end() && next->first.starts_with(prefix); ++next) {
    paths.push_back(next->first);
  }
  std::ranges::sort(paths, NaturalLess);
  return paths;
}

void Assets::Offer(std::string path, std::function<Made()> make, std::string origin) {
  if (const auto taken = resources.find(path); taken != resources.end()) {
    if (origin.empty() || taken->second.origin.empty()) throw ContentError("{}: two files give this resource", path);
    const std::string& other = taken->second.origin;
    // Only the place is kept of the other origin: "cars.yaml:3: index 7" becomes "cars.yaml:3".
    throw ContentError("{} gives {}, as {} does", origin, path, other.substr(0, other.find(": ")));
  }
  resources.emplace(std::move(path), Resource{std::move(make), std::move(origin)});
}

void Assets::Clear() { resources.clear(); }

Asset* Assets::FindAny(std::string_view path) {
  const auto found = resources.find(path);
  if (found == resources.end()) return nullptr;
  Resource& resource = found->second;
  if (resource.asset) return resource.asset.get();

  Made made = resource.make();
  resource.asset = std::move(made.asset);
  resource.asset->resourcePath = path;
  try {
    if (made.fill) made.fill();
    resource.asset->OnLoaded();
  } catch (...) {
    // The offer itself stays, so the next request tries again instead of finding a half-filled
    // asset.
    resource.asset.reset();
    throw;
  }
  return resource.asset.get();
}

void Assets::ThrowNotFound(std::string_view path) {
  throw Error(Exists(path) ? "the resource \"{}\" is of another kind" : "there is no resource \"{}\"", path);
}

}  // namespace engine
