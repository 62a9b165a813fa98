#include "engine/render/texture.h"

#include <GLES3/gl3.h>
#include <zstd.h>

#include <atomic>
#include <fstream>
#include <unordered_set>
#include <utility>

#include "engine/core/error.h"
#include "engine/render/picture_manifest.h"

namespace engine {
namespace {

constexpr int kLargestSide = 4096;
constexpr int kMostLevels = 13;

// Never destroyed, because a static may still hold a texture at exit.
std::unordered_set<Texture*>& Loaded() {
  static auto* loaded = new std::unordered_set<Texture*>;
  return *loaded;
}

uint64_t NextVersion() {
  static std::atomic<uint64_t> last = 0;
  return ++last;
}

int LevelSide(int side, int level) { return std::max(1, side >> level); }

size_t LevelBytes(const PageHeader& header, int level) {
  return size_t{4} * LevelSide(header.width, level) * LevelSide(header.height, level);
}

}  // namespace

Texture::Texture(std::filesystem::path file, bool repeatX, bool repeatY)
    : file(std::move(file)), repeatX(repeatX), repeatY(repeatY), version(NextVersion()) {}

Texture::Texture(std::vector<Piece> pieces, int width, int height, int levels, int finestKept)
    : pieces(std::move(pieces)),
      width(width),
      height(height),
      levels(levels),
      finestKept(finestKept),
      version(NextVersion()) {
  if (std::min(width, height) < 1 || std::max(width, height) > kLargestSide || levels < 1 || levels > kMostLevels) {
    throw Error("a texture cannot measure {}x{} with {} levels", width, height, levels);
  }
}

Texture::Texture(int width, int height, Format format)
    : width(width), height(height), format(format), version(NextVersion()) {
  if (std::min(width, height) < 1 || std::max(width, height) > kLargestSide) {
    throw Error("a texture cannot measure {}x{}", width, height);
  }
}

Texture::~Texture() { Unload(); }

unsigned Texture::Handle(int finest) {
  drawn = true;
  finest = std::max(finest, finestKept);
  // Drawn finer than it was loaded for, it is loaded again with the finer levels.
  if (handle && finest < firstLevel) Unload();
  if (handle) return handle;
  glGenTextures(1, &handle);
  Loaded().insert(this);
  Changed();
  glBindTexture(GL_TEXTURE_2D, handle);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeatX ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeatY ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  // A page that fails stays empty, and is reported once.
  Guarded([&] {
    if (!pieces.empty()) return LoadPieces(finest);
    file.empty() ? Allocate() : LoadPage(finest);
  });
  return handle;
}

int Texture::LevelFor(Vec2 uvPerPixel) const {
  const float texels = std::max(uvPerPixel.x * static_cast<float>(width), uvPerPixel.y * static_cast<float>(height));
  return Clamp(RoundToInt(std::log2(texels) + kLevelBias), 0, levels - 1);
}

// A level is chosen at each pixel where the shapes need several, the more coarsely for a little rounding.
int Texture::CoarsestLevel(const Rect& uvPerPixel) const {
  constexpr float kRounding = 1.25f;
  return std::max(LevelFor(uvPerPixel.max * kRounding), firstLevel);
}

// A software renderer pays for choosing a level at each pixel, and more for blending two: where one level serves all
// the shapes, it is chosen here.
void Texture::Bind(const Rect& uvPerPixel) {
  const int level = Prepare(uvPerPixel);
  const bool mixed = level != LevelFor(uvPerPixel.max);
  // Levels finer than the shapes need are not on the card; the shader's bias stays within the ones that are.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, mixed ? 0 : std::max(0, level - firstLevel));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mixed ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
}

int Texture::Prepare(const Rect& uvPerPixel) {
  // Before its first load a page's size comes from its header, to choose the levels to load. A header that cannot be
  // read is reported by the load that follows.
  if (width == 0 && !handle && !file.empty()) {
    try {
      ReadSize();
    } catch (const std::exception&) {
    }
  }
  const int level = LevelFor(uvPerPixel.min);
  glBindTexture(GL_TEXTURE_2D, Handle(level));
  return level;
}

void Texture::ReadHeader(std::istream& in, PageHeader& header) const {
  if (!in.read(reinterpret_cast<char*>(&header), sizeof header) ||
      std::min({header.width, header.height, header.levels}) < 1 ||
      std::max(header.width, header.height) > kLargestSide || header.levels > kMostLevels) {
    throw Error("cannot read the picture page {}", file.string());
  }
}

PageHeader Texture::ReadHeader() const {
  std::ifstream in(file, std::ios::binary);
  PageHeader header;
  ReadHeader(in, header);
  return header;
}

void Texture::ReadSize() {
  const PageHeader header = ReadHeader();
  width = header.width;
  height = header.height;
  levels = header.levels;
}

std::vector<char> Texture::ReadPixels(PageHeader& header) const {
  std::ifstream in(file, std::ios::binary);
  ReadHeader(in, header);
  std::vector<char> packed(std::filesystem::file_size(file) - sizeof header);
  in.read(packed.data(), std::ssize(packed));
  size_t size = 0;
  for (int level = 0; level < header.levels; ++level) size += LevelBytes(header, level);
  std::vector<char> pixels(size);
  if (ZSTD_decompress(pixels.data(), size, packed.data(), packed.size()) != size) {
    throw Error("the picture page {} is damaged", file.string());
  }
  return pixels;
}

void Texture::LoadPage(int finest) {
  PageHeader header;
  const std::vector<char> pixels = ReadPixels(header);
  width = header.width;
  height = header.height;
  levels = header.levels;
  firstLevel = Clamp(finest, 0, levels - 1);
  glTexStorage2D(GL_TEXTURE_2D, levels - firstLevel, GL_RGBA8, LevelSide(width, firstLevel),
                 LevelSide(height, firstLevel));
  size_t offset = 0;
  for (int level = 0; level < levels; ++level) {
    if (level >= firstLevel) {
      glTexSubImage2D(GL_TEXTURE_2D, level - firstLevel, 0, 0, LevelSide(width, level), LevelSide(height, level),
                      GL_RGBA, GL_UNSIGNED_BYTE, pixels.data() + offset);
      bytes += static_cast<int64_t>(LevelBytes(header, level));
    }
    offset += LevelBytes(header, level);
  }
}

// The gaps between the pieces stay as the card leaves them: no picture is drawn near them, as each keeps the gutter
// that it has on its own page.
void Texture::LoadPieces(int finest) {
  firstLevel = Clamp(finest, 0, levels - 1);
  glTexStorage2D(GL_TEXTURE_2D, levels - firstLevel, GL_RGBA8, LevelSide(width, firstLevel),
                 LevelSide(height, firstLevel));
  for (const Piece& piece : pieces) {
    PageHeader header;
    const std::vector<char> pixels = piece.from->ReadPixels(header);
    if (header.levels < levels || piece.x + header.width > width || piece.y + header.height > height) {
      throw Error("the picture page {} changed under a joined page", piece.from->file.string());
    }
    size_t offset = 0;
    for (int level = 0; level < levels; ++level) {
      if (level >= firstLevel) {
        glTexSubImage2D(GL_TEXTURE_2D, level - firstLevel, piece.x >> level, piece.y >> level,
                        LevelSide(header.width, level), LevelSide(header.height, level), GL_RGBA, GL_UNSIGNED_BYTE,
                        pixels.data() + offset);
      }
      offset += LevelBytes(header, level);
    }
  }
  for (int level = firstLevel; level < levels; ++level) {
    bytes += int64_t{4} * LevelSide(width, level) * LevelSide(height, level);
  }
}

void Texture::Allocate() {
  const bool coverage = format == Format::Coverage;
  bytes = int64_t{width} * height * (coverage ? 1 : 4);
  const std::vector<char> transparent(bytes);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, coverage ? GL_R8 : GL_RGBA8, width, height, 0, coverage ? GL_RED : GL_RGBA,
               GL_UNSIGNED_BYTE, transparent.data());
  if (!coverage) return;
  for (const GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A}) {
    glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
  }
}

unsigned Texture::FrameBuffer() {
  if (frameBuffer) return frameBuffer;
  glGenFramebuffers(1, &frameBuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, Handle(), 0);
  return frameBuffer;
}

void Texture::WriteCoverage(int x, int y, int columns, int rows, const uint8_t* coverage) {
  Changed();
  glBindTexture(GL_TEXTURE_2D, Handle());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, columns, rows, GL_RED, GL_UNSIGNED_BYTE, coverage);
}

void Texture::Changed() { version = NextVersion(); }

void Texture::Unload() {
  if (!handle) return;
  Changed();
  glDeleteFramebuffers(1, &frameBuffer);
  glDeleteTextures(1, &handle);
  handle = frameBuffer = 0;
  bytes = 0;
  Loaded().erase(this);
}

void Texture::UnloadIdle() {
  for (Texture* texture : std::vector(Loaded().begin(), Loaded().end())) {
    const bool reloads = !texture->file.empty() || !texture->pieces.empty();
    if (!std::exchange(texture->drawn, false) && reloads) texture->Unload();
  }
}

void Texture::UnloadAll() {
  while (!Loaded().empty()) (*Loaded().begin())->Unload();
}

int64_t Texture::LoadedBytes() {
  int64_t sum = 0;
  for (const Texture* texture : Loaded()) sum += texture->bytes;
  return sum;
}

}  // namespace engine
