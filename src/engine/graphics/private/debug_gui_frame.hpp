#pragma once

namespace engine {

class RenderTexture;

/// Runs the components' debug GUI hooks and draws their controls. Costs nothing while no component has the hook.
void DrawDebugGui(RenderTexture& picture);
void CloseDebugGui();

/// True while the hooks run, which is when Dear ImGui may be called.
bool IsDebugGuiOpen();

}  // namespace engine
