/*
 * Keeps the driver's copy of each texture and makes it ready to be sampled or drawn into. An
 * ordinary texture gets its pixels from its image whenever it is marked stale, while a render
 * texture gets empty storage and a framebuffer on first use, through Prepared. Both kinds share
 * TextureCopy, in which a framebuffer of 0 means that nothing has been prepared for drawing. The
 * helpers work on whatever is bound, so the texture must be bound before Upload, Attach or
 * SetSampling runs.
 */
#include "engine/graphics/private/gl_texture.hpp"

#include <utility>

#include "engine/core/log.hpp"
#include "engine/graphics/render_texture.hpp"

namespace engine::gl {
namespace {

struct TextureCopy : Copy {
  TextureCopy() { glGenTextures(1, &texture); }
  ~TextureCopy() override {
    if (!IsCurrent()) return;
    // Deleting the name 0 does nothing, so an ordinary texture needs no test for the buffers it
    // lacks.
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &depthBuffer);
    glDeleteTextures(1, &texture);
  }

  GLuint texture = 0;
  GLuint framebuffer = 0;
  GLuint depthBuffer = 0;
  bool holdsFloats = false;
  bool hasMipmaps = false;
};

void Upload(const Texture& texture, TextureCopy& copy) {
  const Image& image = texture.GetImage();
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width(), image.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.Bytes().data());
  // Remembered for SetSampling: a mipmap filter on a texture without mipmaps makes it incomplete,
  // and it would sample as black.
  copy.hasMipmaps = texture.mipmaps && !image.Empty();
  if (copy.hasMipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}

/// Gives the bound texture storage and attaches it. False when the driver cannot draw into that format.
bool Attach(const RenderTexture& texture, const TextureCopy& copy, RenderTextureFormat format) {
  const auto allocate = [&](GLint stored, GLenum channels, GLenum type, GLenum attachment) {
    glTexImage2D(GL_TEXTURE_2D, 0, stored, texture.Width(), texture.Height(), 0, channels, type, nullptr);
    // Depth goes to the depth and stencil attachment, so such a framebuffer has no colour at all.
    glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, copy.texture, 0);
  };
  switch (format) {
    case RenderTextureFormat::Rgba32: allocate(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, GL_COLOR_ATTACHMENT0); break;
    case RenderTextureFormat::RgbaHalf: allocate(GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, GL_COLOR_ATTACHMENT0); break;
    case RenderTextureFormat::Depth:
      allocate(GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, GL_DEPTH_STENCIL_ATTACHMENT);
      break;
  }
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void MakeFramebuffer(const RenderTexture& texture, TextureCopy& copy) {
  glGenFramebuffers(1, &copy.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, copy.framebuffer);
  // A depth texture is its own depth buffer; a colour texture that needs depth gets a
  // renderbuffer, which cannot be sampled.
  if (texture.HasDepth() && texture.Format() != RenderTextureFormat::Depth) {
    glGenRenderbuffers(1, &copy.depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, copy.depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, texture.Width(), texture.Height());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, copy.depthBuffer);
  }

  glBindTexture(GL_TEXTURE_2D, copy.texture);
  bool complete = Attach(texture, copy, texture.Format());
  if (texture.Format() == RenderTextureFormat::RgbaHalf) {
    // Noted before the fallback, so a texture that ends up with bytes reports no floats. The
    // second Attach replaces the storage of the same texture.
    copy.holdsFloats = complete;
    complete = complete || Attach(texture, copy, RenderTextureFormat::Rgba32);
  }
  // The framebuffer name stays set, so Prepared does not try again and the message comes once for
  // each copy.
  if (!complete)
    return Log::Error("The driver cannot draw into a texture of {0}x{1}", texture.Width(), texture.Height());

  // New storage holds anything, perhaps another program's pixels.
  constexpr GLfloat kClear[4] = {};
  // The scissor and the write masks left by an earlier draw would also limit these clears.
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glClearBufferfv(GL_COLOR, 0, kClear);
  glClearBufferfi(GL_DEPTH_STENCIL, 0, 1.0f, 0);
}

TextureCopy& Prepared(const RenderTexture& texture) {
  auto& copy = CopyIn<TextureCopy>(texture.gpu);
  if (copy.framebuffer == 0) MakeFramebuffer(texture, copy);
  return copy;
}

void SetSampling(bool smooth, bool mipmaps, TextureWrap wrapMode) {
  constexpr GLint kWraps[] = {GL_REPEAT, GL_CLAMP_TO_EDGE, GL_MIRRORED_REPEAT};
  const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  const GLint mipmapFilter = smooth ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
  // The order must follow TextureWrap. The remainder keeps an unknown value inside the table: 3
  // becomes 0, GL_REPEAT.
  const GLint wrap = kWraps[static_cast<unsigned>(wrapMode) % std::size(kWraps)];
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  // Smooth filtering blends four pixels of the nearest mipmap level, without blending between
  // levels.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? mipmapFilter : filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace

void BindTexture(const Texture& texture) {
  const auto* target = Cast<RenderTexture>(&texture);
  auto& copy = target ? Prepared(*target) : CopyIn<TextureCopy>(texture.gpu);
  glBindTexture(GL_TEXTURE_2D, copy.texture);
  // A render texture has no image to upload. Clearing the flag here means that each change is
  // uploaded once.
  if (!target && std::exchange(texture.gpu.stale, false)) Upload(texture, copy);

  // Depth cannot be filtered, and filtering a single pixel would only cost a software renderer time.
  const bool filterable =
      target ? target->Format() != RenderTextureFormat::Depth : texture.Width() * texture.Height() > 1;
  // Set at every bind, so a new filter or wrap mode takes effect without another upload.
  SetSampling(filterable && texture.filterMode == FilterMode::Bilinear, copy.hasMipmaps, texture.wrapMode);
}

GLuint FramebufferOf(const RenderTexture& texture) { return Prepared(texture).framebuffer; }
// The answer is known only after the driver has been asked to draw into the format, so this too
// prepares the texture.
bool HoldsFloats(const RenderTexture& texture) { return Prepared(texture).holdsFloats; }

}  // namespace engine::gl
