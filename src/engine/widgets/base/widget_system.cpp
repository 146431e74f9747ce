#include <algorithm>

#include "engine/scene/world.hpp"
#include "engine/widgets/base/enabled_list.hpp"
#include "engine/widgets/base/panel.hpp"
#include "engine/widgets/base/widget.hpp"
#include "engine/widgets/base/widget_root.hpp"
#include "engine/widgets/text/glyph_cache.hpp"

namespace engine {

/// The toolkit's work after `LateTick`: scale, anchor, batch, and tell the widgets that they are about to be drawn.
/// Meshes are filled only when a camera asks for them, so a headless frame stops short of that.
class WidgetSystem {
 public:
  static void Update() {
    static constexpr int kFirstQueue = 3000;
    static std::vector<Ref<Panel>> panels;

    for (const Ref<WidgetRoot>& root : EnabledList<WidgetRoot>::Items()) root->UpdateScale();
    if (GlyphCache::Shared().Trim()) Widget::MarkAllChanged();

    panels = EnabledList<Panel>::Items();
    std::ranges::sort(panels, {}, [](const Ref<Panel>& panel) { return panel->GetDrawRank(); });
    const auto forEach = [](auto step) {
      for (const Ref<Panel>& panel : panels) {
        if (panel && panel->IsActiveAndEnabled()) step(*panel);
      }
    };

    int queue = kFirstQueue;
    forEach([](Panel& panel) { panel.UpdateAnchors(); });
    forEach([](Panel& panel) { panel.Gather(); });
    forEach([&queue](Panel& panel) { panel.Batch(queue); });
    forEach([](Panel& panel) { panel.RaiseRenderEvents(); });
  }
};

const FrameStep updateWidgets(FramePhase::Layout, &WidgetSystem::Update);

}  // namespace engine
