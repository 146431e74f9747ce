/*
 * Draws the components' debug controls over a picture with Dear ImGui. The context, with its font
 * texture, is made in the first frame that needs it and lasts until CloseDebugGui. Run feeds the
 * input, calls the hooks between NewFrame and Render, then turns ImGui's draw lists into a mesh,
 * one after the other, and submits them command by command.
 */
#include "engine/graphics/private/debug_gui_frame.hpp"

#include <imgui.h>

#include <bit>
#include <filesystem>

#include "engine/core/time.hpp"
#include "engine/graphics/debug/debug_gui.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/mesh.hpp"
#include "engine/graphics/private/gpu.hpp"
#include "engine/host/input/input.hpp"
#include "engine/host/settings.hpp"
#include "engine/scene/world.hpp"

namespace engine {
namespace {

constexpr float kFontSize = 15.0f;
constexpr std::string_view kDefaultFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

/// Without the font file there is the library's own font, which has only Latin glyphs.
Image BuildFontAtlas(ImFontAtlas& fonts) {
  const std::string file = Settings::GetText("debug.font", kDefaultFont);
  // With an error code, a path that cannot be examined counts as absent instead of throwing.
  std::error_code ignored;
  if (std::filesystem::is_regular_file(file, ignored)) {
    fonts.AddFontFromFileTTF(file.c_str(), kFontSize, nullptr, fonts.GetGlyphRangesChineseSimplifiedCommon());
  }
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  // This call bakes the atlas, so fonts have to be added before it. The pixels belong to ImGui.
  fonts.GetTexDataAsRGBA32(&pixels, &width, &height);
  Image atlas(width, height);
  atlas.SetPixels(0, 0, width, height, {pixels, atlas.Bytes().size()});
  return atlas;
}

class GuiContext {
 public:
  GuiContext() {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Keeps ImGui from writing its settings and log files.
    io.IniFilename = io.LogFilename = nullptr;
    material_->SetMainTexture(MakeAsset<Texture>(BuildFontAtlas(*io.Fonts)));
  }
  ~GuiContext() { ImGui::DestroyContext(); }

  void Run(RenderTexture& picture) {
    FeedInput(picture);
    ImGui::NewFrame();
    isOpen = true;
    World::RunDebugGui();
    isOpen = false;
    ImGui::Render();
    wantsMouse = ImGui::GetIO().WantCaptureMouse;

    const ImDrawData& data = *ImGui::GetDrawData();
    for (const ImDrawList* list : std::span(data.CmdLists, data.CmdListsCount)) DrawList(*list, picture);
  }

  bool isOpen = false;
  bool wantsMouse = false;

 private:
  static void FeedInput(const RenderTexture& picture) {
    constexpr float kShortestFrame = 1e-4f;
    constexpr float kNotchesPerAxisUnit = 10.0f;
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {static_cast<float>(picture.Width()), static_cast<float>(picture.Height())};
    // ImGui demands a time step above zero, while a frame's delta may be 0.
    io.DeltaTime = std::max(Time::UnscaledDelta(), kShortestFrame);
    io.MouseWheel = Input::GetAxis("Mouse ScrollWheel") * kNotchesPerAxisUnit;

    const Touch* finger = Input::Touches().empty() ? nullptr : &Input::Touches().front();
    const Vector2 pointer = finger ? finger->position : Input::MousePosition();
    // ImGui counts y from the top, so the pointer is flipped: at a height of 720, y = 700 becomes
    // 20.
    io.MousePos = {pointer.x, io.DisplaySize.y - pointer.y};
    // Relies on the order of TouchPhase: phases before Ended count as pressed. A touch in its
    // Ended phase still gives its position, so the release lands where the finger was.
    io.MouseDown[0] = finger ? finger->phase < TouchPhase::Ended : Input::GetMouseButton(0);
  }

  void Fill(const ImDrawList& list) {
    MeshData& data = mesh_->Edit();
    data.Clear();
    for (const ImDrawVert& vertex : list.VtxBuffer) {
      data.positions.push_back({vertex.pos.x, vertex.pos.y, 0});
      data.uvs.push_back({vertex.uv.x, vertex.uv.y});
      data.colors.push_back(std::bit_cast<Color32>(vertex.col));
    }
    // Widens ImGui's indices, 16 bits by default, to the mesh's 32.
    data.indices.assign(list.IdxBuffer.begin(), list.IdxBuffer.end());
    for (const ImDrawCmd& command : list.CmdBuffer) data.subMeshes.push_back({command.IdxOffset, command.ElemCount});
  }

  void DrawList(const ImDrawList& list, RenderTexture& picture) {
    Fill(list);
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    gpu::View view;
    // Bottom is the picture's height and top is 0, so y grows downwards as in ImGui's vertices.
    view.viewProjection = view.projection = Matrix4::Orthographic(0, size.x, size.y, 0, -1, 1);

    const Shader& shader = *material_->shader;
    Draw draw{.mesh = mesh_.Get(), .material = material_.Get()};
    for (const ImDrawCmd& command : list.CmdBuffer) {
      const ImVec4 clip = command.ClipRect;
      // ClipRect holds left, top, right and bottom from the upper left corner, while the scissor
      // counts from the lower left. At height 720, (10, 20, 110, 70) gives x 10, y 720 - 70 = 650,
      // width 100 and height 50.
      const gpu::PixelArea scissor{Math::ToInt(clip.x), Math::ToInt(size.y - clip.w),
                                   std::max(Math::ToInt(clip.z - clip.x), 0),
                                   std::max(Math::ToInt(clip.w - clip.y), 0)};
      gpu::Submit(picture, {.draw = draw,
                            .shader = shader,
                            .pass = shader.ActiveSubShader().passes.front(),
                            .view = view,
                            .lighting = {},
                            .ignoreDepth = true,
                            .scissor = scissor});
      // Keeps step with Fill, which made one submesh for each command in the same order.
      ++draw.subMesh;
    }
  }

  AssetRef<Material> material_ = MakeAsset<Material>(Shader::Find("Transparent"));
  AssetRef<Mesh> mesh_ = MakeAsset<Mesh>();
};

std::optional<GuiContext>& Context() {
  static auto* context = new std::optional<GuiContext>;
  return *context;
}

}  // namespace

void DrawDebugGui(RenderTexture& picture) {
  auto& context = Context();
  // Reset first, so that the mouse is let go once no component has a hook.
  if (context) context->wantsMouse = false;
  if (World::HasDebugGui()) (context ? *context : context.emplace()).Run(picture);
}

void CloseDebugGui() { Context().reset(); }
bool IsDebugGuiOpen() { return Context() && Context()->isOpen; }
bool DebugGui::WantsMouse() { return Context() && Context()->wantsMouse; }

}  // namespace engine
