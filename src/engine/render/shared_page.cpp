/*
 * Gathers the pictures that a few objects draw, packs the pages they lie on into one texture, and
 * points the objects' renderers and particle systems at copies of the pictures there. Join has to
 * run between the gathering and the swapping, since the swap reads the copies that it makes. The
 * destructor goes through the same lists the other way, from copy to own. A picture that got no
 * copy is drawn from its own page throughout.
 */
#include "engine/render/shared_page.h"

#include <algorithm>
#include <set>

#include "engine/render/particle_system.h"
#include "engine/render/picture_manifest.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"

namespace engine {
namespace {

constexpr int kWidest = 2048;
// Cars are drawn at half their baked size or less, but their shield and dust larger: a level that all share would
// otherwise keep the whole page at its finest for them.
constexpr int kFinestKept = 1;
constexpr int kTallest = 4096;

struct Placed {
  Texture* from = nullptr;
  PageHeader header;
  int x = 0;
  int y = 0;
};

// Rows of pages, the tallest first, within kWidest; what does not fit under kTallest is left out.
std::vector<Placed> Pack(std::vector<Placed> pages, int grid, int& width, int& height) {
  // No page is then higher than the one that opened its row, so little height is lost.
  std::ranges::sort(pages, std::greater{}, [](const Placed& page) { return page.header.height; });
  std::vector<Placed> placed;
  int x = 0, y = 0, rowHeight = 0;
  width = height = 0;
  for (Placed& page : pages) {
    // Pages of 1024x1024, 1024x512 and 512x512 fill a first row with two; the third opens a row at
    // y = 1024, which gives 2048x1536.
    if (x + page.header.width > kWidest) {
      x = 0;
      y += rowHeight;
      rowHeight = 0;
    }
    // It goes on rather than stopping, as a lower page further on may still fit.
    if (page.header.width > kWidest || y + page.header.height > kTallest) continue;
    page.x = x;
    page.y = y;
    x += page.header.width;
    rowHeight = std::max(rowHeight, page.header.height);
    width = std::max(width, x);
    height = std::max(height, y + page.header.height);
    placed.push_back(page);
  }
  // Rounds up to a multiple of `grid`: with a grid of 4, 1030 becomes 1032. Sides that are
  // multiples already stay as they are.
  const auto whole = [&](int side) { return (side + grid - 1) / grid * grid; };
  width = whole(width);
  height = whole(height);
  return placed;
}

}  // namespace

SharedPage::SharedPage(std::span<Object* const> roots) {
  std::vector<Ref<Sprite>> sprites;
  for (Object* root : roots) {
    // Inactive ones count too, as they may be switched on while the page lasts.
    for (const Ref<SpriteRenderer>& renderer : root->GetAllInTree<SpriteRenderer>(Include::Inactive)) {
      if (renderer->GetSprite()) sprites.push_back(renderer->GetSprite());
      renderers.emplace_back(renderer, renderer->GetSprite());
    }
    for (const Ref<ParticleSystem>& system : root->GetAllInTree<ParticleSystem>(Include::Inactive)) {
      sprites.insert(sprites.end(), system->Sprites().begin(), system->Sprites().end());
      particles.push_back(system);
    }
  }
  Join(sprites);
  for (const auto& [renderer, own] : renderers) {
    if (const Copy* found = own ? Find(*own) : nullptr) renderer->SetSprite(found->copy.get());
  }
  for (const Ref<ParticleSystem>& system : particles) {
    for (const Copy& found : copies) system->ReplaceSprite(*found.own, found.copy.get());
  }
}

SharedPage::~SharedPage() {
  for (const auto& [renderer, own] : renderers) {
    const Copy* found = renderer && own ? Find(*own) : nullptr;
    // A renderer may be gone by now, and one that was given another picture meanwhile keeps that.
    // The copies still exist here, since members are destroyed only after this body.
    if (found && renderer->GetSprite() == found->copy.get()) renderer->SetSprite(own);
  }
  for (const Ref<ParticleSystem>& system : particles) {
    if (!system) continue;
    for (const Copy& found : copies) system->ReplaceSprite(*found.copy, found.own);
  }
}

const SharedPage::Copy* SharedPage::Find(const Sprite& own) const {
  // Goes by address, not by content. The pointer returned holds only until `copies` grows.
  const auto found = std::ranges::find(copies, &own, [](const Copy& copy) { return copy.own.OrNull(); });
  return found == copies.end() ? nullptr : &*found;
}

void SharedPage::Join(const std::vector<Ref<Sprite>>& sprites) {
  // Every page keeps whole texels at the coarsest level that all of them have.
  std::vector<Placed> pages;
  std::set<Texture*> seen;
  int levels = 0;
  for (const Ref<Sprite>& sprite : sprites) {
    Texture* from = &sprite->Page();
    // The page is marked as seen before it is read, so one that fails is not tried again for the
    // next picture on it.
    if (from->Repeats() || !seen.insert(from).second) continue;
    try {
      const PageHeader header = from->ReadHeader();
      pages.push_back({from, header});
      // Zero stands for no page read yet. Pages dropped further down have their say in this
      // minimum too.
      levels = levels ? std::min(levels, header.levels) : header.levels;
    } catch (const std::exception&) {
      // Drawn alone, it reports itself.
    }
  }
  // With 3 levels in common, a texel of the coarsest covers 1 << 2 = 4 pixels a side, so sides
  // must divide by 4. With no page read, the max keeps the shift from being negative.
  const int grid = 1 << std::max(0, levels - 1);
  std::erase_if(pages, [&](const Placed& page) { return page.header.width % grid || page.header.height % grid; });
  if (pages.size() < 2) return;

  int width = 0, height = 0;
  const std::vector<Placed> placed = Pack(std::move(pages), grid, width, height);
  std::vector<Texture::Piece> pieces;
  for (const Placed& piece : placed) pieces.push_back({piece.from, piece.x, piece.y});
  page = std::make_shared<Texture>(std::move(pieces), width, height, levels, std::min(kFinestKept, levels - 1));
  pageCount = Count(placed);

  const Vec2 size{static_cast<float>(width), static_cast<float>(height)};
  for (const Ref<Sprite>& sprite : sprites) {
    const auto piece = std::ranges::find(placed, &sprite->Page(), &Placed::from);
    // Pictures whose page was not placed are passed over, and one that several renderers show is
    // copied once.
    if (piece == placed.end() || Find(*sprite)) continue;
    const Vec2 at{static_cast<float>(piece->x), static_cast<float>(piece->y)};
    const Vec2 side{static_cast<float>(piece->header.width), static_cast<float>(piece->header.height)};
    BakedPicture baked = sprite->Baked();
    // For a page 512 wide placed at x = 1024 on a width of 2048, u = 0.5 becomes (1024 + 256) /
    // 2048 = 0.625.
    const auto move = [&](Vec2 uv) { return Vec2{(at.x + uv.x * side.x) / size.x, (at.y + uv.y * side.y) / size.y}; };
    baked.uv = {move(baked.uv.min), move(baked.uv.max)};
    copies.push_back({sprite, std::make_unique<Sprite>(std::move(baked), page)});
  }
}

}  // namespace engine
