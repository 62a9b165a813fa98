#include "engine/render/texture.h"

#include <GLES3/gl3.h>
#include <zstd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/core/error.h"
#include "engine/render/batch.h"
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

std::atomic<uint64_t> lastVersion = 0;

uint64_t NextVersion() { return ++lastVersion; }

int64_t budget = 32 << 20;

// The pages just freed leave holes in the heap that the pages about to be read seldom fit: given back to the system
// first, they are not held beside those.
void GiveBackFreed() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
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
  glBindTexture(GL_TEXTURE_2D, Handle(Prepare(uvPerPixel)));
  const auto [level, mixed] = BindingFor(uvPerPixel);
  // Levels finer than the shapes need are not on the card; the shader's bias stays within the ones that are.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, mixed ? 0 : std::max(0, level - firstLevel));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mixed ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
}

Texture::Binding Texture::BindingFor(const Rect& uvPerPixel) const {
  const int level = LevelFor(uvPerPixel.min);
  return {level, level != LevelFor(uvPerPixel.max)};
}

// A header that cannot be read is reported by the load that follows.
void Texture::KnowSize() {
  if (width != 0 || handle || file.empty()) return;
  try {
    ReadSize();
  } catch (const std::exception&) {
  }
}

int Texture::Prepare(const Rect& uvPerPixel) {
  KnowSize();
  const int level = LevelFor(uvPerPixel.min);
  Handle(level);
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

// Decodes a baked page's levels in order through a small buffer, so that no whole page is held in memory: the
// levels before the first one wanted are decoded and thrown away, the others handed on in bands of whole rows.
class Texture::PageReader {
 public:
  PageReader(const Texture& texture, PageHeader& header)
      : texture(texture), in(texture.file, std::ios::binary), header(header), stream(ZSTD_createDStream()) {
    texture.ReadHeader(in, header);
    if (!stream) throw Error("out of memory reading the picture page {}", texture.file.string());
  }
  PageReader(const PageReader&) = delete;
  PageReader& operator=(const PageReader&) = delete;
  ~PageReader() { ZSTD_freeDStream(stream); }

  // Hands on the levels from `first` to `last`.
  void Read(int first, int last, const std::function<void(int level, int row, int rows, const char* band)>& take) {
    const size_t bandBytes = std::max(kBandBytes, size_t{4} * header.width);
    std::vector<char> band(bandBytes);
    std::vector<char> packed(ZSTD_DStreamInSize());
    ZSTD_inBuffer input{packed.data(), 0, 0};
    for (int level = 0; level <= std::min(last, header.levels - 1); ++level) {
      const size_t rowBytes = size_t{4} * LevelSide(header.width, level);
      const int height = LevelSide(header.height, level);
      // A band of whole rows; a level thrown away is decoded through the same buffer.
      const int bandRows = static_cast<int>(std::min<size_t>(bandBytes / rowBytes, height));
      for (int row = 0; row < height; row += bandRows) {
        const int rows = std::min(bandRows, height - row);
        Decode(band.data(), rowBytes * rows, packed, input);
        if (level >= first) take(level, row, rows, band.data());
      }
    }
  }

 private:
  static constexpr size_t kBandBytes = 256 << 10;

  void Decode(char* to, size_t size, std::vector<char>& packed, ZSTD_inBuffer& input) {
    ZSTD_outBuffer output{to, size, 0};
    while (output.pos < output.size) {
      if (input.pos == input.size && in) {
        in.read(packed.data(), std::ssize(packed));
        input = {packed.data(), static_cast<size_t>(in.gcount()), 0};
      }
      const size_t before = output.pos;
      // At the file's end the decoder may still hold what it decoded before.
      if (ZSTD_isError(ZSTD_decompressStream(stream, &output, &input)) || (!in && output.pos == before)) break;
    }
    if (output.pos < output.size) throw Error("the picture page {} is damaged", texture.file.string());
  }

  const Texture& texture;
  std::ifstream in;
  PageHeader& header;
  ZSTD_DStream* stream;
};

std::vector<char> Texture::ReadPixels(PageHeader& header) const {
  PageReader reader(*this, header);
  std::vector<char> pixels(LevelBytes(header, 0));
  reader.Read(0, 0, [&](int /*level*/, int row, int rows, const char* band) {
    std::copy_n(band, size_t{4} * header.width * rows, pixels.data() + size_t{4} * header.width * row);
  });
  return pixels;
}

void Texture::LoadPage(int finest) {
  PageHeader header;
  PageReader reader(*this, header);
  width = header.width;
  height = header.height;
  levels = header.levels;
  firstLevel = Clamp(finest, 0, levels - 1);
  glTexStorage2D(GL_TEXTURE_2D, levels - firstLevel, GL_RGBA8, LevelSide(width, firstLevel),
                 LevelSide(height, firstLevel));
  reader.Read(firstLevel, levels - 1, [&](int level, int row, int rows, const char* band) {
    glTexSubImage2D(GL_TEXTURE_2D, level - firstLevel, 0, row, LevelSide(width, level), rows, GL_RGBA, GL_UNSIGNED_BYTE,
                    band);
  });
  for (int level = firstLevel; level < levels; ++level) bytes += static_cast<int64_t>(LevelBytes(header, level));
}

// The gaps between the pieces stay as the card leaves them: no picture is drawn near them, as each keeps the gutter
// that it has on its own page.
void Texture::LoadPieces(int finest) {
  firstLevel = Clamp(finest, 0, levels - 1);
  glTexStorage2D(GL_TEXTURE_2D, levels - firstLevel, GL_RGBA8, LevelSide(width, firstLevel),
                 LevelSide(height, firstLevel));
  for (const Piece& piece : pieces) {
    PageHeader header;
    PageReader reader(*piece.from, header);
    if (header.levels < levels || piece.x + header.width > width || piece.y + header.height > height) {
      throw Error("the picture page {} changed under a joined page", piece.from->file.string());
    }
    reader.Read(firstLevel, levels - 1, [&](int level, int row, int rows, const char* band) {
      glTexSubImage2D(GL_TEXTURE_2D, level - firstLevel, piece.x >> level, (piece.y >> level) + row,
                      LevelSide(header.width, level), rows, GL_RGBA, GL_UNSIGNED_BYTE, band);
    });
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

uint64_t Texture::LatestVersion() { return lastVersion; }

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

int64_t Texture::BytesToLoad(const Rect& uvPerPixel) {
  KnowSize();
  if (!Reloads() || width == 0) return 0;
  const int finest = Clamp(std::max(LevelFor(uvPerPixel.min), finestKept), 0, levels - 1);
  if (handle && finest >= firstLevel) return 0;
  int64_t sum = 0;
  for (int level = finest; level < levels; ++level) {
    sum += int64_t{4} * LevelSide(width, level) * LevelSide(height, level);
  }
  return sum;
}

// Only where the frame loads a page: a page that goes in and out of view, while what stays loaded is within the budget,
// is not read again each time.
void Texture::MakeRoom(std::span<const Batch> frame) {
  const auto drawn = [](const Batch& batch) { return batch.texture && !batch.indices.empty(); };
  // Most frames load nothing.
  if (std::ranges::none_of(frame, [&](const Batch& batch) {
        return drawn(batch) && batch.texture->BytesToLoad(batch.uvPerPixel) > 0;
      })) {
    return;
  }
  // What each page drawn needs of it: the finest level that any of its batches is drawn at.
  std::unordered_map<Texture*, Rect> needs;
  for (const Batch& batch : frame) {
    if (!drawn(batch)) continue;
    Texture& texture = *batch.texture;
    texture.KnowSize();
    const auto [found, added] = needs.try_emplace(&texture, batch.uvPerPixel);
    if (!added && texture.LevelFor(batch.uvPerPixel.min) < texture.LevelFor(found->second.min)) {
      found->second = batch.uvPerPixel;
    }
  }
  int64_t incoming = 0;
  int64_t replaced = 0;
  for (const auto& [texture, uvPerPixel] : needs) {
    const int64_t bytes = texture->BytesToLoad(uvPerPixel);
    incoming += bytes;
    if (bytes > 0) replaced += texture->bytes;
  }
  if (LoadedBytes() - replaced + incoming <= budget) return;
  for (Texture* texture : std::vector(Loaded().begin(), Loaded().end())) {
    if (texture->Reloads() && !needs.contains(texture)) texture->Unload();
  }
  GiveBackFreed();
}

void Texture::UnloadIdle() {
  for (Texture* texture : std::vector(Loaded().begin(), Loaded().end())) {
    if (!std::exchange(texture->drawn, false) && texture->Reloads()) texture->Unload();
  }
}

void Texture::UnloadAll() {
  while (!Loaded().empty()) (*Loaded().begin())->Unload();
}

int64_t Texture::Budget() { return budget; }
void Texture::SetBudget(int64_t bytes) { budget = bytes; }

int64_t Texture::LoadedBytes() {
  int64_t sum = 0;
  for (const Texture* texture : Loaded()) sum += texture->bytes;
  return sum;
}

}  // namespace engine
