/*
 * Carries out draws, clears, copies and reads on render textures by way of OpenGL. Submit counts
 * the draw, gets the program for its keywords and hands both to Execute, which binds the mesh,
 * uploads the uniforms, sets the render state and draws. State is left as the last call had it, so
 * each operation sets what it depends on, such as the scissor and the write masks. Open gives the
 * context a number in `currentContext`, where 0 means that there is none.
 */
#include "engine/graphics/private/gpu.hpp"

#include "engine/graphics/graphics.hpp"
#include "engine/graphics/mesh.hpp"
#include "engine/graphics/private/gl_mesh.hpp"
#include "engine/graphics/private/gl_program.hpp"
#include "engine/graphics/private/gl_texture.hpp"

int engine::gl::currentContext = 0;

namespace engine::gpu {
namespace {

// Each table must list its values in the order of the enumeration. The remainder keeps an unknown
// member inside the table: with 10 blend factors, 12 reads entry 2.
template <std::size_t count>
GLenum Lookup(const GLenum (&table)[count], auto member) {
  return table[static_cast<std::size_t>(member) % count];
}

GLenum ToGl(BlendFactor factor) {
  return Lookup({GL_ZERO, GL_ONE, GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR, GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR,
                 GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA},
                factor);
}

GLenum ToGl(Comparison test) {
  return Lookup({GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS}, test);
}

GLenum ToGl(StencilOp op) { return Lookup({GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT}, op); }

/// Gives `on`, so that the feature's settings can follow.
bool Switch(GLenum feature, bool on) {
  on ? glEnable(feature) : glDisable(feature);
  return on;
}

bool Mirrors(const Matrix4& matrix) {
  // The sign of the determinant: negative when an odd number of axes is flipped. A scale of (-1,
  // 1, 1) gives -1, while (-1, -1, 1) gives 1 and does not mirror.
  return Dot(Cross(matrix.columns[0].XYZ(), matrix.columns[1].XYZ()), matrix.columns[2].XYZ()) < 0;
}

/// Sets every state each time; the driver drops what has not changed.
void ApplyState(const DrawCall& call) {
  const RenderState& state = call.pass.state;
  if (Switch(GL_BLEND, state.blend != BlendState{})) {
    glBlendFuncSeparate(ToGl(state.blend.source), ToGl(state.blend.destination), ToGl(state.blend.sourceAlpha),
                        ToGl(state.blend.destinationAlpha));
  }
  glColorMask(state.colorWrite, state.colorWrite, state.colorWrite, state.colorWrite);
  // OpenGL writes no depth while the test is off, so a pass that writes depth needs the test on
  // even if it passes everywhere.
  if (Switch(GL_DEPTH_TEST, !call.ignoreDepth && (state.depthWrite || state.depthTest != Comparison::Always))) {
    glDepthFunc(ToGl(state.depthTest));
    glDepthMask(state.depthWrite);
  }
  // A range from 1 to 1 puts every pixel at the greatest depth, so anything nearer that is already
  // drawn hides it.
  glDepthRangef(call.atFarPlane ? 1.0f : 0.0f, 1.0f);
  if (Switch(GL_POLYGON_OFFSET_FILL, state.offsetFactor != 0 || state.offsetUnits != 0)) {
    glPolygonOffset(state.offsetFactor, state.offsetUnits);
  }
  if (Switch(GL_STENCIL_TEST, state.stencil != StencilState{})) {
    // The mask compares all eight bits of the stencil buffer.
    glStencilFunc(ToGl(state.stencil.test), state.stencil.reference, 0xFF);
    glStencilOp(ToGl(state.stencil.fail), ToGl(state.stencil.depthFail), ToGl(state.stencil.pass));
  }
  // Mirroring reverses the winding of triangles. Clockwise is the front by default; one reversal
  // makes it counter-clockwise, and two cancel out.
  glFrontFace(call.view.invertCulling != Mirrors(call.draw.matrix) ? GL_CCW : GL_CW);
  if (Switch(GL_CULL_FACE, !call.ignoreDepth && state.cull != CullMode::Off)) {
    glCullFace(state.cull == CullMode::Back ? GL_BACK : GL_FRONT);
  }
  if (Switch(GL_SCISSOR_TEST, call.scissor.has_value())) {
    glScissor(call.scissor->x, call.scissor->y, call.scissor->width, call.scissor->height);
  }
}

void Execute(RenderTexture& target, const DrawCall& call, const gl::Program& program) {
  if (!gl::BindMesh(*call.draw.mesh)) return;
  // Making a framebuffer disturbs a texture unit, and binding a texture can make one: hence this order.
  const GLuint framebuffer = gl::FramebufferOf(target);
  glUseProgram(program.name);
  for (const gl::Uniform& uniform : program.uniforms) uniform.upload(uniform, {call, target});
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, target.Width(), target.Height());
  ApplyState(call);

  const SubMesh range = call.draw.mesh->GetSubMesh(call.draw.subMesh);
  // With an index buffer bound, the last argument is an offset in bytes: first index 36 becomes
  // 144.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.indexCount), GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(range.firstIndex * sizeof(std::uint32_t)));
}

void ExecuteInErrorColor(RenderTexture& target, const DrawCall& call) {
  const auto shader = Shader::Find("Hidden/Error");
  // Keeps the draw's bones, view and place, and swaps just the shader and pass. The call holds
  // references, so `shader` must live until Execute returns.
  const DrawCall substitute{call.draw,       *shader,       shader->ActiveSubShader().passes.front(),
                            call.view,       call.lighting, call.ignoreDepth,
                            call.atFarPlane, call.scissor};
  // If the error shader fails as well, nothing is drawn, which rules out endless substitution.
  if (const gl::Program* program = gl::ProgramFor(substitute)) Execute(target, substitute, *program);
}

void BlitFramebuffer(GLuint from, PixelArea a, GLuint to, PixelArea b, GLbitfield buffers, bool smooth) {
  const bool stretches = a.width != b.width || a.height != b.height;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  // The scissor would cut a blit too.
  glDisable(GL_SCISSOR_TEST);
  // OpenGL takes two corners, so {10, 20, 100, 50} becomes (10, 20) to (110, 70). Copies of equal
  // size use GL_NEAREST and stay exact.
  glBlitFramebuffer(a.x, a.y, a.x + a.width, a.y + a.height, b.x, b.y, b.x + b.width, b.y + b.height, buffers,
                    smooth && stretches ? GL_LINEAR : GL_NEAREST);
}

}  // namespace

void Open() {
  static int contextsOpened = 0;
  // The counter goes on after Close, so no two contexts share a number.
  gl::currentContext = ++contextsOpened;
  glDisable(GL_DITHER);
  gl::SetDefaultAttributes();
}

void Close() { gl::currentContext = 0; }
bool IsOpen() { return gl::currentContext != 0; }
// Without a context nothing can be tried, so the shader is given the benefit of the doubt.
bool Compiles(const Shader& shader) { return !IsOpen() || gl::CompilePasses(shader); }

void Clear(RenderTexture& target, std::optional<Color> color) {
  // Counted before the test for a context, so that the count is the same with and without one.
  ++target.writeCount;
  if (!IsOpen()) return;
  glBindFramebuffer(GL_FRAMEBUFFER, gl::FramebufferOf(target));
  glDisable(GL_SCISSOR_TEST);
  // glClear obeys the write masks and the scissor, which the last draw may have left restrictive.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  if (color) glClearColor(color->r, color->g, color->b, color->a);
  glClear((color ? GL_COLOR_BUFFER_BIT : 0) | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Submit(RenderTexture& target, const DrawCall& call) {
  const auto indexCount = call.draw.mesh->GetSubMesh(call.draw.subMesh).indexCount;
  // An empty sub-mesh leaves the target's write count and the statistics alone.
  if (indexCount == 0) return;
  ++target.writeCount;
  ++Graphics::Statistics().drawCalls;
  Graphics::Statistics().triangles += static_cast<int>(indexCount / 3);
  if (!IsOpen()) return;

  const gl::Program* program = gl::ProgramFor(call);
  program ? Execute(target, call, *program) : ExecuteInErrorColor(target, call);
}

void CopyColor(const RenderTexture& from, PixelArea fromArea, RenderTexture& to, PixelArea toArea) {
  ++to.writeCount;
  ++Graphics::Statistics().copies;
  // OpenGL ES refuses a blit from an image to itself; the copy is counted all the same.
  if (!IsOpen() || &from == &to) return;
  // Both framebuffers are found before the blit binds them, since making one changes the binding.
  BlitFramebuffer(gl::FramebufferOf(from), fromArea, gl::FramebufferOf(to), toArea, GL_COLOR_BUFFER_BIT,
                  from.filterMode == FilterMode::Bilinear);
}

void CopyDepth(const RenderTexture& from, RenderTexture& to) {
  ++to.writeCount;
  ++Graphics::Statistics().copies;
  if (!IsOpen()) return;
  // Depth and stencil can be copied with GL_NEAREST alone, hence the false.
  BlitFramebuffer(gl::FramebufferOf(from), PixelArea::Of(from), gl::FramebufferOf(to), PixelArea::Of(to),
                  GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, false);
}

Image ReadPixels(const RenderTexture& texture) {
  Image image(texture.Width(), texture.Height());
  if (!IsOpen()) return image;

  // Only bytes can be read on every driver.
  AssetRef<RenderTexture> converted;
  // Asks what the driver really gave: a half-float texture that fell back to bytes is read
  // directly.
  if (texture.Format() == RenderTextureFormat::Depth || gl::HoldsFloats(texture)) {
    converted = RenderTexture::GetTemporary(texture.Width(), texture.Height());
    Graphics::Blit(texture, *converted);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, gl::FramebufferOf(converted ? *converted : texture));
  glReadPixels(0, 0, image.Width(), image.Height(), GL_RGBA, GL_UNSIGNED_BYTE, image.Bytes().data());
  // The pixels are in the image once glReadPixels returns, so the temporary can go back.
  RenderTexture::ReleaseTemporary(converted);
  return image;
}

void CopyToWindow(const RenderTexture& picture, int width, int height) {
  // Framebuffer 0 is the window's own.
  BlitFramebuffer(gl::FramebufferOf(picture), PixelArea::Of(picture), 0, {0, 0, width, height}, GL_COLOR_BUFFER_BIT,
                  true);
}

}  // namespace engine::gpu
