#include "engine/render/device.h"

#include <GLES3/gl3.h>

#include "engine/core/error.h"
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

void Device::Upload(std::span<const Batch> batches) {
  corners.clear();
  indices.clear();
  for (const Batch& batch : batches) {
    for (const uint32_t index : batch.indices) indices.push_back(index + static_cast<uint32_t>(corners.size()));
    corners.insert(corners.end(), batch.corners.begin(), batch.corners.end());
  }
  glBufferData(GL_ARRAY_BUFFER, std::span(corners).size_bytes(), corners.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(indices).size_bytes(), indices.data(), GL_STREAM_DRAW);
}

void Device::Draw(Texture* target, Vec2 size, std::optional<Color> clear, std::span<const Batch> batches) {
  glBindFramebuffer(GL_FRAMEBUFFER, target ? target->FrameBuffer() : 0);
  glViewport(0, 0, RoundToInt(size.x), RoundToInt(size.y));
  if (clear) {
    glClearColor(clear->r * clear->a, clear->g * clear->a, clear->b * clear->a, clear->a);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  Upload(batches);
  for (const Program& program : {solid, textured}) {
    glUseProgram(program.handle);
    glUniform2f(program.pixelSize, 2 / size.x, 2 / size.y);
  }
  glEnable(GL_SCISSOR_TEST);
  size_t first = 0;
  for (const Batch& batch : batches) {
    glUseProgram((batch.texture ? textured : solid).handle);
    if (batch.texture) batch.texture->Bind(batch.uvPerPixel);
    batch.blended ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    glScissor(RoundToInt(batch.clip.min.x), RoundToInt(batch.clip.min.y), RoundToInt(batch.clip.Size().x),
              RoundToInt(batch.clip.Size().y));
    glDrawElements(GL_TRIANGLES, Count(batch.indices), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(first * sizeof(uint32_t)));
    first += batch.indices.size();
  }
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace engine
