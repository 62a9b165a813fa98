#include "baker/pictures.h"

#include <stb_rect_pack.h>

#include <map>
#include <sstream>

#include "baker/svg_source.h"
#include "engine/core/text.h"

namespace baker {
namespace {

// Raise it when the output changes for the same sources.
constexpr int kFormat = 14;
// Corners are cut off pictures only when that spares this share of their area.
constexpr float kLeastEmptyCorners = 0.03f;
// Nor is a hole left unpainted unless it is this share of its area.
constexpr float kLeastHole = 0.15f;
// A picture that repeats both ways is painted as plain colour with its details over it, if these cover no more.
constexpr float kMostDetail = 0.3f;
// How far filtering carries a pixel of the ground, which is drawn at about its own size.
constexpr int kDetailMargin = 2;
// Smaller solid parts are not worth a draw call of their own.
constexpr int kLeastSolidSide = 128;
// Cells lie on a grid on which even the smallest level has whole pixels, so that no picture bleeds into another.
constexpr int kAtlasLevels = 4;
constexpr int kGrid = 1 << (kAtlasLevels - 1);
constexpr int kGutter = kGrid / 2;
constexpr int kTileLevels = 6;
constexpr int kPageSide = 2048;
// A larger picture is drawn large, and would have a shared page loaded whole at its finest level for it alone.
constexpr float kLargestSharedArea = 550 * 550;

struct Picture {
  SvgSource source;
  Canvas canvas;
  Area used;
};

// The middle of a nine-slice picture, and as far around it as filtering reaches, if that is one opaque colour.
engine::Color SolidCentre(const SvgSource& source, const Canvas& canvas) {
  constexpr int kBlur = 2;
  const engine::Margins& slice = source.facts.slice;
  if (slice == engine::Margins{}) return {0, 0, 0, 0};
  const float scale = static_cast<float>(canvas.width) / source.facts.size.x;
  const int left = std::max(0, engine::FloorToInt(slice.left * scale) - kBlur);
  const int bottom = std::max(0, engine::FloorToInt(slice.bottom * scale) - kBlur);
  const int right = std::min(canvas.width, engine::CeilToInt(canvas.width - slice.right * scale) + kBlur);
  const int top = std::min(canvas.height, engine::CeilToInt(canvas.height - slice.top * scale) + kBlur);
  const auto colour = canvas.SolidColour({left, bottom, right - left, top - bottom});
  if (!colour) return {0, 0, 0, 0};
  return {(*colour)[0] / 255.0f, (*colour)[1] / 255.0f, (*colour)[2] / 255.0f, 1};
}

// Pictures that share pages, and are baked again together. Its files are named after its sources' hashes.
struct Group {
  std::vector<Picture> pictures;
  std::string name;
};

bool LoadsAlone(const SvgSource& source) {
  const engine::Vec2 pixels = source.facts.size * source.scale;
  return !source.stylesheet.empty() || source.facts.repeatX || pixels.x * pixels.y > kLargestSharedArea ||
         std::max(pixels.x, pixels.y) > kPageSide - kGrid;
}

std::vector<Group> FindGroups(const fs::path& content) {
  std::map<std::string, Group> byKey;
  for (const fs::path& file : FindFiles(content, ".svg")) {
    for (SvgSource& source : SvgSource::Read(content, file)) {
      Group& group = byKey[LoadsAlone(source) ? source.facts.path : file.parent_path().string() + "/"];
      group.name = Hash(engine::Format("{} {} {} {}", kFormat, group.name, source.facts.path, source.hash));
      group.pictures.push_back({std::move(source)});
    }
  }
  std::vector<Group> groups;
  for (auto& [key, group] : byKey) groups.push_back(std::move(group));
  return groups;
}

engine::Rect Share(Area area, const Canvas& whole) {
  const auto point = [&](int x, int y) {
    return engine::Vec2{static_cast<float>(x) / whole.width, static_cast<float>(y) / whole.height};
  };
  return {point(area.x, area.y), point(area.x + area.width, area.y + area.height)};
}

// Far enough inside the picture that filtering, even at its coarsest level, brings in nothing transparent.
engine::Rect SolidPart(const Canvas& canvas) {
  if (canvas.IsOpaque() || std::min(canvas.width, canvas.height) < kLeastSolidSide) return {{0, 0}, {0, 0}};
  const std::optional<Area> solid = canvas.SolidArea(kGrid);
  if (!solid || std::min(solid->width, solid->height) < kLeastSolidSide) return {{0, 0}, {0, 0}};
  return Share(*solid, canvas);
}

// Where the picture hides what lies below it, for the screen to know that nothing changes there.
std::vector<engine::Rect> OpaqueParts(const Canvas& canvas) {
  // Smaller ones spare too little painting to be worth cutting out of what is painted again.
  constexpr size_t kMostParts = 12;
  constexpr int kLeastSide = 20;
  std::vector<engine::Rect> parts;
  for (const Area& area : canvas.OpaqueAreas(kMostParts, kLeastSide)) parts.push_back(Share(area, canvas));
  return parts;
}

// The empty corners of what trimming leaves, if cutting them off spares enough to pay for the extra triangles.
std::array<float, 4> CornerCuts(const Canvas& canvas, Area used) {
  const std::array<int, 4> legs = canvas.EmptyCorners(used, kGutter);
  int empty = 0;
  for (const int leg : legs) empty += leg * leg / 2;
  if (empty < used.width * used.height * kLeastEmptyCorners) return {};
  std::array<float, 4> corners;
  for (size_t i = 0; i < legs.size(); ++i) corners[i] = static_cast<float>(legs[i]) / static_cast<float>(canvas.width);
  return corners;
}

// A large empty part, that painting around pays for the extra triangles.
engine::Rect Hole(const Canvas& canvas, Area used) {
  const Area empty = canvas.EmptyArea(kGutter + 2);
  if (empty.width * empty.height < used.width * used.height * kLeastHole) return {{0, 0}, {0, 0}};
  return Share(empty, canvas);
}

// Places as many cells as fit on a page, and returns a page just large enough for them.
Canvas Pack(std::vector<stbrp_rect>& cells) {
  int area = 0, widest = 0, tallest = 0;
  for (const stbrp_rect& cell : cells) {
    area += cell.w * cell.h;
    widest = std::max<int>(widest, cell.w);
    tallest = std::max<int>(tallest, cell.h);
  }
  const int width = std::max(widest, std::min(kPageSide / kGrid, engine::CeilToInt(std::sqrt(area) * 1.2)));
  std::vector<stbrp_node> nodes(width);
  stbrp_context context;
  stbrp_init_target(&context, width, std::max(tallest, kPageSide / kGrid), nodes.data(), width);
  stbrp_pack_rects(&context, cells.data(), static_cast<int>(cells.size()));
  int right = 0, top = 0;
  for (const stbrp_rect& cell : cells) {
    if (!cell.was_packed) continue;
    right = std::max(right, cell.x + cell.w);
    top = std::max(top, cell.y + cell.h);
  }
  return {right * kGrid, top * kGrid};
}

void BakeAtlas(Group& group, const fs::path& folder) {
  std::vector<stbrp_rect> cells;
  for (Picture& picture : group.pictures) {
    picture.used = picture.canvas.UsedArea(kGutter);
    picture.source.facts.corners = CornerCuts(picture.canvas, picture.used);
    picture.source.facts.hole = Hole(picture.canvas, picture.used);
    const auto steps = [](int pixels) { return (pixels + 2 * kGutter + kGrid - 1) / kGrid; };
    cells.push_back({static_cast<int>(cells.size()), steps(picture.used.width), steps(picture.used.height)});
  }
  for (int number = 0; !cells.empty(); ++number) {
    Canvas page = Pack(cells);
    const std::string name = engine::Format("{}-{}.page", group.name, number);
    for (const stbrp_rect& cell : cells) {
      if (!cell.was_packed) continue;
      auto& [source, canvas, used] = group.pictures[cell.id];
      const Area place{cell.x * kGrid, cell.y * kGrid, cell.w * kGrid, cell.h * kGrid};
      page.Paste(canvas, used, place, kGutter);
      source.facts.page = name;
      source.facts.kept = Share(used, canvas);
      source.facts.uv = Share({place.x + kGutter, place.y + kGutter, used.width, used.height}, page);
    }
    WriteFile(folder / name, page.EncodePage(kAtlasLevels));
    std::erase_if(cells, [](const stbrp_rect& cell) { return cell.was_packed; });
  }
}

void BakeTile(Group& group, const fs::path& folder) {
  Picture& tile = group.pictures.front();
  tile.source.facts.page = group.name + ".page";
  engine::BakedPicture& facts = tile.source.facts;
  if (!facts.repeatY) facts.columns = tile.canvas.Columns();
  if (facts.repeatY) {
    const Canvas::Details details = tile.canvas.FindDetails(kDetailMargin);
    int area = 0;
    for (const Area& detail : details.areas) area += detail.width * detail.height;
    if (details.colour[3] == 255 && area <= tile.canvas.width * tile.canvas.height * kMostDetail) {
      facts.plain = {details.colour[0] / 255.0f, details.colour[1] / 255.0f, details.colour[2] / 255.0f, 1};
      for (const Area& detail : details.areas) facts.details.push_back(Share(detail, tile.canvas));
    }
  }
  WriteFile(folder / tile.source.facts.page, tile.canvas.EncodePage(kTileLevels));
}

fs::path ListFile(const Group& group, const fs::path& folder) { return folder / (group.name + ".txt"); }

// The group's lines of the manifest are written last: they vouch for its pages.
void Bake(Group& group, const fs::path& folder) {
  InParallel(group.pictures.size(), [&](size_t index) {
    Picture& picture = group.pictures[index];
    picture.canvas = picture.source.Render();
    picture.source.facts.opaque = picture.canvas.IsOpaque();
    picture.source.facts.centre = SolidCentre(picture.source, picture.canvas);
    if (!picture.source.facts.repeatX) {
      picture.source.facts.solid = SolidPart(picture.canvas);
      picture.source.facts.opaqueParts = OpaqueParts(picture.canvas);
    }
  });
  group.pictures.front().source.facts.repeatX ? BakeTile(group, folder) : BakeAtlas(group, folder);
  std::ostringstream list;
  for (const Picture& picture : group.pictures) list << picture.source.facts;
  WriteFile(ListFile(group, folder), list.str());
  group.pictures.clear();
}

}  // namespace

void BakePictures(const fs::path& content, const fs::path& baked) {
  const fs::path folder = baked / engine::kPictureFolder;
  std::vector<Group> groups = FindGroups(content);
  InParallel(groups.size(), [&](size_t index) {
    if (!fs::exists(ListFile(groups[index], folder))) Bake(groups[index], folder);
  });

  std::string manifest;
  std::set<fs::path> keep{folder / engine::kPictureManifest};
  for (const Group& group : groups) {
    const std::string list = ReadFile(ListFile(group, folder));
    manifest += list;
    keep.insert(ListFile(group, folder));
    std::istringstream lines(list);
    for (engine::BakedPicture picture; lines >> picture;) keep.insert(folder / picture.page);
  }
  WriteFile(folder / engine::kPictureManifest, manifest);
  RemoveOthers(folder, keep);
}

}  // namespace baker
