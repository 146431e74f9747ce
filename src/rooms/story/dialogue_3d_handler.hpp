#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class Label;
class RichText;
}  // namespace engine

namespace quillmoor {

/// One speech bubble: shows its texts one after another, and then switches itself off.
class Dialogue3DHandler : public Component {
 public:
  /// Shows the first text at once. An empty list is ignored.
  void Begin(std::span<const std::string> texts, bool isRichText, Ref<Transform> owner);
  void ShowText(const std::string& text);
  /// True also without an owner or a hero.
  bool IsInVisibleDistance() const;
  /// Switches the part that holds the current kind of text.
  void UpdateVisibleStatus(bool vis);

  void Created() override;
  void Tick() override;

  float textInverval = 2.0f;      ///< Seconds for each text.
  float visibleDiatance = 15.0f;  ///< Between the local hero and the owner, measured as each text begins.
  Ref<SceneObject> plainTextRoot;
  Ref<SceneObject> richTextRoot;

 private:
  std::vector<std::string> texts_;
  bool isRichText_ = false;
  Ref<Transform> owner_;
  bool isRunning_ = false;
  float ticker_ = 0.0f;  ///< Seconds left for the current text.
  std::size_t textIndex_ = 0;
  Ref<Label> plainText_;
  Ref<RichText> richText_;
  float sqrVisDis_ = 0.0f;
};

}  // namespace quillmoor
