#include "engine/render/device.h"

#include <GLES3/gl3.h>
// After the core header, which the extensions build on.
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

#include "engine/core/error.h"
#include "engine/core/text.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr const char* kVertexShader = R"(#version 300 es
uniform vec2 pixelSize;
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 cornerUv;
layout(location = 2) in vec4 cornerColor;
out vec2 uv;
out vec4 color;
void main() {
  gl_Position = vec4(position * pixelSize - 1.0, 0.0, 1.0);
  uv = cornerUv;
  color = cornerColor;
})";

constexpr const char* kSolidShader = R"(#version 300 es
precision highp float;
in vec4 color;
out vec4 pixel;
void main() { pixel = color; })";

constexpr const char* kTexturedShader = R"(#version 300 es
precision highp float;
uniform sampler2D picture;
in vec2 uv;
in vec4 color;
out vec4 pixel;
void main() { pixel = texture(picture, uv, BIAS) * color; })";

void Attach(GLuint program, GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  glAttachShader(program, shader);
  glDeleteShader(shader);
}

void DescribeAttribute(GLuint location, int count, GLenum type, size_t offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, count, type, type != GL_FLOAT, sizeof(Batch::Corner),
                        reinterpret_cast<void*>(offset));
}

}  // namespace

Device::Device()
    : solid(Link(kSolidShader)),
      textured(Link(Replace(kTexturedShader, "BIAS", Format("{}", Texture::kLevelBias)).c_str())) {
  glGenBuffers(1, &cornerBuffer);
  glGenBuffers(1, &indexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
  DescribeAttribute(0, 2, GL_FLOAT, offsetof(Batch::Corner, position));
  DescribeAttribute(1, 2, GL_FLOAT, offsetof(Batch::Corner, uv));
  DescribeAttribute(2, 4, GL_UNSIGNED_BYTE, offsetof(Batch::Corner, color));
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DITHER);
  const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  const std::vector<std::string> names = Split(extensions ? extensions : "", ' ');
  underlay.likeScreen = std::ranges::find(names, "GL_EXT_texture_format_BGRA8888") != names.end();
}

Device::~Device() {
  glDeleteBuffers(1, &cornerBuffer);
  glDeleteBuffers(1, &indexBuffer);
  glDeleteProgram(solid.handle);
  glDeleteProgram(textured.handle);
}

Device::Program Device::Link(const char* fragmentSource) {
  const GLuint program = glCreateProgram();
  Attach(program, GL_VERTEX_SHADER, kVertexShader);
  Attach(program, GL_FRAGMENT_SHADER, fragmentSource);
  glLinkProgram(program);
  GLint linked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) {
    char reason[512] = "";
    glGetProgramInfoLog(program, sizeof reason, nullptr, reason);
    throw Error("the graphics driver refused a shader: {}", reason);
  }
  return {program, glGetUniformLocation(program, "pixelSize")};
}

void Device::Upload(std::span<const Batch> batches, const std::vector<bool>& drawn) {
  corners.clear();
  indices.clear();
  for (size_t i = 0; i < batches.size(); ++i) {
    const Batch& batch = batches[i];
    if (!drawn[i]) continue;
    for (const uint32_t index : batch.indices) indices.push_back(index + static_cast<uint32_t>(corners.size()));
    corners.insert(corners.end(), batch.corners.begin(), batch.corners.end());
  }
  glBufferData(GL_ARRAY_BUFFER, std::span(corners).size_bytes(), corners.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(indices).size_bytes(), indices.data(), GL_STREAM_DRAW);
}

void Device::Draw(Texture* target, Vec2 size, std::optional<Color> clear, std::span<const Batch> batches,
                  std::span<const Rect> parts) {
  Paint(target ? target->FrameBuffer() : 0, size, clear, batches, parts);
}

void Device::DrawKept(Vec2 size, std::optional<Color> clear, std::span<const Batch> batches,
                      std::span<const Rect> parts) {
  kept.Fit(size);
  Paint(kept.frameBuffer, size, clear, batches, parts);
  Show(kept);
}

// Copies a surface to the screen. A software renderer copies a picture drawn as one opaque shape faster than by a blit.
void Device::Show(const Surface& surface) {
  const auto width = static_cast<float>(surface.width);
  const auto height = static_cast<float>(surface.height);
  const std::array<uint8_t, 4> white{255, 255, 255, 255};
  const Batch::Corner quad[] = {{{0, 0}, {0, 0}, white},
                                {{width, 0}, {1, 0}, white},
                                {{width, height}, {1, 1}, white},
                                {{0, height}, {0, 1}, white}};
  const uint32_t order[] = {0, 1, 2, 0, 2, 3};
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, surface.width, surface.height);
  glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof order, order, GL_STREAM_DRAW);
  glUseProgram(textured.handle);
  glUniform2f(textured.pixelSize, 2 / width, 2 / height);
  glBindTexture(GL_TEXTURE_2D, surface.colors);
  glDisable(GL_BLEND);
  glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
}

// What lies below is painted on the screen itself, never apart, since a software renderer may cut shapes into pixels
// and round their colours otherwise in a texture than on the screen: the texture only keeps copies of it.
void Device::DrawOverUnderlay(Vec2 size, Color clear, std::span<const Batch> batches, size_t split,
                              std::span<const Rect> parts) {
  const Rect whole{{}, size};
  const bool fresh = underlay.width != RoundToInt(size.x) || underlay.height != RoundToInt(size.y) ||
                     (parts.size() == 1 && parts[0] == whole);
  underlay.Fit(size);
  if (fresh) {
    Paint(0, size, clear, batches.first(split), {});
    parts = std::span(&whole, 1);
  } else {
    Copy(underlay.frameBuffer, 0, std::span(&whole, 1), underlay.height);
    if (!parts.empty()) Paint(0, size, clear, batches.first(split), parts);
  }
  Copy(0, underlay.frameBuffer, parts, underlay.height);
  Paint(0, size, {}, batches.subspan(split), {});
}

void Device::DrawOverUnderlay(Vec2 size, Color clear, std::span<const Batch> batches, size_t split,
                              std::span<const Rect> changedBelow, std::span<const Rect> parts) {
  Copy(underlay.frameBuffer, 0, parts, underlay.height);
  if (!changedBelow.empty()) {
    Paint(0, size, clear, batches.first(split), changedBelow);
    Copy(0, underlay.frameBuffer, changedBelow, underlay.height);
  }
  Paint(0, size, {}, batches.subspan(split), parts);
}

// Copies `parts` of the screen (whole pixels) to a target kept as the screen holds its rows, or back from it. The
// target holds them the other way up, and its colours in the screen's order where the card allows: copied as they
// lie, a software renderer then moves them as bytes, at a tenth of the cost of painting them.
void Device::Copy(unsigned from, unsigned to, std::span<const Rect> parts, int height) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  glDisable(GL_SCISSOR_TEST);
  for (const Rect& part : parts) {
    const int left = RoundToInt(part.min.x);
    const int right = RoundToInt(part.max.x);
    const int bottom = RoundToInt(part.min.y);
    const int top = RoundToInt(part.max.y);
    if (from == 0) {
      glBlitFramebuffer(left, bottom, right, top, left, height - bottom, right, height - top, GL_COLOR_BUFFER_BIT,
                        GL_NEAREST);
    } else {
      glBlitFramebuffer(left, height - bottom, right, height - top, left, bottom, right, top, GL_COLOR_BUFFER_BIT,
                        GL_NEAREST);
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Device::ReleaseUnderlay() { underlay.Release(); }

void Device::ReleaseKept() {
  kept.Release();
  checked.Release();
  underlay.Release();
}

// The whole frame is painted into a target of the same format, since a software renderer may round a blend
// differently where there is no alpha: over the screen itself, once it has been read.
std::optional<Vec2> Device::Compare(bool screen, Vec2 size, std::optional<Color> clear,
                                    std::span<const Batch> batches) {
  const int width = RoundToInt(size.x);
  const int height = RoundToInt(size.y);
  Read(screen ? 0 : kept.frameBuffer, width, height, comparedParts);
  if (!screen) checked.Fit(size);
  Paint(screen ? 0 : checked.frameBuffer, size, clear, batches, {});
  Read(screen ? 0 : checked.frameBuffer, width, height, comparedWhole);
  // The screen may have no alpha of its own, and the colours do not depend on it.
  const auto colours = std::bit_cast<uint32_t>(std::array<uint8_t, 4>{255, 255, 255, 0});
  const auto pixels = static_cast<size_t>(width) * height;
  for (size_t i = 0; i < pixels; ++i) {
    if (((comparedParts[i] ^ comparedWhole[i]) & colours) != 0) {
      const auto pixel = static_cast<int>(i);
      const int row = pixel / width;
      return Vec2{static_cast<float>(pixel % width), static_cast<float>(row)};
    }
  }
  return {};
}

void Device::Surface::Fit(Vec2 size) {
  const int newWidth = RoundToInt(size.x);
  const int newHeight = RoundToInt(size.y);
  if (frameBuffer && newWidth == width && newHeight == height) return;
  Release();
  width = newWidth;
  height = newHeight;
  glGenTextures(1, &colors);
  glBindTexture(GL_TEXTURE_2D, colors);
  if (likeScreen) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, width, height, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  } else {
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
  }
  for (const GLenum filter : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER}) {
    glTexParameteri(GL_TEXTURE_2D, filter, GL_NEAREST);
  }
  glGenFramebuffers(1, &frameBuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colors, 0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Release();
    throw Error("the graphics card cannot keep a frame of {}x{}", newWidth, newHeight);
  }
}

void Device::Surface::Release() {
  if (!frameBuffer) return;
  glDeleteFramebuffers(1, &frameBuffer);
  glDeleteTextures(1, &colors);
  frameBuffer = colors = 0;
  width = height = 0;
}

// Each pixel a word of its four bytes, red first.
void Device::Read(unsigned frameBuffer, int width, int height, std::vector<uint32_t>& pixels) {
  pixels.resize(static_cast<size_t>(width) * height);
  glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// A driver may round a colour otherwise when it clears part of a target than when it clears the whole, so parts
// are cleared to the exact bytes that a whole clear of the same target gave, learned from the first one. They are
// painted as opaque squares of those bytes: a software renderer clears a part of a target by drawing a square with
// shaders of its own, which it would build and keep beside ours.
void Device::ClearParts(unsigned frameBuffer, Color color, std::span<const Rect> parts,
                        const std::function<void(const Rect&)>& scissor) {
  const std::array<float, 4> wanted{color.r * color.a, color.g * color.a, color.b * color.a, color.a};
  const auto learned = std::ranges::find_if(
      clears, [&](const Cleared& cleared) { return cleared.frameBuffer == frameBuffer && cleared.color == wanted; });
  if (parts.empty()) {
    glClearColor(wanted[0], wanted[1], wanted[2], wanted[3]);
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    // Only the screen and the frame kept apart are ever cleared in parts; learning the others' would crowd them out.
    if (learned != clears.end() || (frameBuffer != 0 && frameBuffer != kept.frameBuffer)) return;
    Cleared cleared{frameBuffer, wanted};
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, cleared.bytes.data());
    constexpr size_t kMostLearned = 8;
    if (clears.size() == kMostLearned) clears.erase(clears.begin());
    clears.push_back(cleared);
    return;
  }
  if (learned == clears.end()) {
    glClearColor(wanted[0], wanted[1], wanted[2], wanted[3]);
    for (const Rect& part : parts) {
      scissor(part);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    return;
  }
  // Whole pixels, so that each square covers the part's pixels and no others.
  corners.clear();
  indices.clear();
  for (const Rect& part : parts) {
    const auto first = static_cast<uint32_t>(corners.size());
    for (const Vec2 corner : {part.min, Vec2{part.max.x, part.min.y}, part.max, Vec2{part.min.x, part.max.y}}) {
      corners.push_back(
          {{static_cast<float>(RoundToInt(corner.x)), static_cast<float>(RoundToInt(corner.y))}, {}, learned->bytes});
    }
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  }
  glBufferData(GL_ARRAY_BUFFER, std::span(corners).size_bytes(), corners.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(indices).size_bytes(), indices.data(), GL_STREAM_DRAW);
  glUseProgram(solid.handle);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
  glEnable(GL_SCISSOR_TEST);
}

// Without `parts`, paints the whole target; with them, clears and paints only inside them, a batch at a time.
void Device::Paint(unsigned frameBuffer, Vec2 size, std::optional<Color> clear, std::span<const Batch> batches,
                   std::span<const Rect> parts) {
  glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
  glViewport(0, 0, RoundToInt(size.x), RoundToInt(size.y));
  const Rect whole{{}, size};
  if (parts.empty()) parts = std::span(&whole, 1);
  const auto scissor = [](const Rect& rect) {
    glScissor(RoundToInt(rect.min.x), RoundToInt(rect.min.y), RoundToInt(rect.Size().x), RoundToInt(rect.Size().y));
  };
  for (const Program& program : {solid, textured}) {
    glUseProgram(program.handle);
    glUniform2f(program.pixelSize, 2 / size.x, 2 / size.y);
  }
  glEnable(GL_SCISSOR_TEST);
  if (clear) ClearParts(frameBuffer, *clear, parts.data() == &whole ? std::span<const Rect>{} : parts, scissor);
  const auto inside = [&](const Batch& batch, const Rect& part) {
    const Rect rect = batch.clip.Intersection(part);
    return rect.IsEmpty() || (&part != &whole && !batch.Touches(rect)) ? Rect{} : rect;
  };
  // Only what some part shows is handed over: a menu painted in parts draws a few of its batches.
  drawn.clear();
  for (const Batch& batch : batches) {
    drawn.push_back(!batch.indices.empty() &&
                    std::ranges::any_of(parts, [&](const Rect& part) { return !inside(batch, part).IsEmpty(); }));
  }
  Upload(batches, drawn);
  size_t first = 0;
  for (size_t i = 0; i < batches.size(); ++i) {
    const Batch& batch = batches[i];
    if (!drawn[i]) {
      if (batch.texture && !batch.indices.empty()) batch.texture->KeepLoaded();
      continue;
    }
    const auto count = static_cast<size_t>(Count(batch.indices));
    const auto offset = reinterpret_cast<void*>(std::exchange(first, first + count) * sizeof(uint32_t));
    bool bound = false;
    for (const Rect& part : parts) {
      const Rect shown = inside(batch, part);
      if (shown.IsEmpty()) continue;
      if (!std::exchange(bound, true)) {
        glUseProgram((batch.texture ? textured : solid).handle);
        if (batch.texture) batch.texture->Bind(batch.uvPerPixel);
        batch.blended ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
      }
      scissor(shown);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT, offset);
    }
  }
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace engine
