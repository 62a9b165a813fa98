#include "engine/render/texture.h"

#include <GLES3/gl3.h>
#include <zstd.h>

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

int LevelSide(int side, int level) { return std::max(1, side >> level); }

size_t LevelBytes(const PageHeader& header, int level) {
  return size_t{4} * LevelSide(header.width, level) * LevelSide(header.height, level);
}

}  // namespace

Texture::Texture(std::filesystem::path file, bool repeatX, bool repeatY)
    : file(std::move(file)), repeatX(repeatX), repeatY(repeatY) {}

Texture::Texture(int width, int height, Format format) : width(width), height(height), format(format) {
  if (std::min(width, height) < 1 || std::max(width, height) > kLargestSide) {
    throw Error("a texture cannot measure {}x{}", width, height);
  }
}

Texture::~Texture() { Unload(); }

unsigned Texture::Handle() {
  drawn = true;
  if (handle) return handle;
  glGenTextures(1, &handle);
  Loaded().insert(this);
  glBindTexture(GL_TEXTURE_2D, handle);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeatX ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeatY ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  // A page that fails stays empty, and is reported once.
  Guarded([this] { file.empty() ? Allocate() : LoadPage(); });
  return handle;
}

// A software renderer pays for choosing a level at each pixel, and more for blending two: where one level serves all
// the shapes, it is chosen here.
void Texture::Bind(const Rect& uvPerPixel) {
  glBindTexture(GL_TEXTURE_2D, Handle());
  const auto levelFor = [&](Vec2 scale) {
    const float texels = std::max(scale.x * static_cast<float>(width), scale.y * static_cast<float>(height));
    return Clamp(RoundToInt(std::log2(texels) + kLevelBias), 0, levels - 1);
  };
  const int level = levelFor(uvPerPixel.min);
  const bool mixed = level != levelFor(uvPerPixel.max);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, mixed ? 0 : level);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mixed ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
}

std::vector<char> Texture::ReadPixels(PageHeader& header) const {
  std::ifstream in(file, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(&header), sizeof header) ||
      std::min({header.width, header.height, header.levels}) < 1 ||
      std::max(header.width, header.height) > kLargestSide || header.levels > kMostLevels) {
    throw Error("cannot read the picture page {}", file.string());
  }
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

void Texture::LoadPage() {
  PageHeader header;
  const std::vector<char> pixels = ReadPixels(header);
  glTexStorage2D(GL_TEXTURE_2D, header.levels, GL_RGBA8, header.width, header.height);
  for (int level = 0; level < header.levels; ++level) {
    glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, LevelSide(header.width, level), LevelSide(header.height, level),
                    GL_RGBA, GL_UNSIGNED_BYTE, pixels.data() + bytes);
    bytes += static_cast<int64_t>(LevelBytes(header, level));
  }
  width = header.width;
  height = header.height;
  levels = header.levels;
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
  glBindTexture(GL_TEXTURE_2D, Handle());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, columns, rows, GL_RED, GL_UNSIGNED_BYTE, coverage);
}

void Texture::Unload() {
  if (!handle) return;
  glDeleteFramebuffers(1, &frameBuffer);
  glDeleteTextures(1, &handle);
  handle = frameBuffer = 0;
  bytes = 0;
  Loaded().erase(this);
}

void Texture::UnloadIdle() {
  for (Texture* texture : std::vector(Loaded().begin(), Loaded().end())) {
    if (!std::exchange(texture->drawn, false) && !texture->file.empty()) texture->Unload();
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
