#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

class Object;
class ParticleSystem;
class Sprite;
class SpriteRenderer;
class Texture;

// The pages of what a few objects draw, copied side by side onto one, so that drawing them takes one draw call and
// not one a page: for the cars of a race, each of which has a page of its own. The sprite renderers and particle
// systems below the roots draw from it while it lasts; at its end those that still show its pictures get their own
// back. Pages that repeat, or that are too large to share one, stay as they are.
class SharedPage {
 public:
  explicit SharedPage(std::span<Object* const> roots);
  ~SharedPage();
  SharedPage(const SharedPage&) = delete;
  SharedPage& operator=(const SharedPage&) = delete;

  // How many pages it holds: none when the roots drew from fewer than two.
  int PageCount() const { return pageCount; }

 private:
  struct Copy {
    Ref<Sprite> own;
    std::unique_ptr<Sprite> copy;
  };

  void Join(const std::vector<Ref<Sprite>>& sprites);
  const Copy* Find(const Sprite& own) const;

  std::shared_ptr<Texture> page;
  std::vector<Copy> copies;
  std::vector<std::pair<Ref<SpriteRenderer>, Ref<Sprite>>> renderers;  // with the picture each had
  std::vector<Ref<ParticleSystem>> particles;
  int pageCount = 0;
};

}  // namespace engine
