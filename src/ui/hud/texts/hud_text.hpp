#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math/curve.hpp"
#include "engine/widgets/text/label.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

class UIFollowTarget;

/// Emits floating texts: short-lived labels that rise, fade and grow along curves, stacked so that they never overlap,
/// each over the world point where it appeared. It reuses its labels, which live beside the emitter, under its parent,
/// and go only with that. Where the texts of several characters meet under one parent, they are moved sideways apart,
/// so that in a crowd each stays readable.
///
/// It runs on the frame's unscaled clock: real time in play, whatever the time scale, but read once a frame, so that
/// the texts of one frame start together and a run in which every frame counts as one fixed step lays out the same
/// texts in the same places every time.
class HUDText : public Component {
 public:
  static constexpr int DEFAULT_POOL_SIZE = 10;

  bool isVisible() const { return !list_.empty(); }

  /// Whichever of the three fonts is in use.
  Ref<Asset> ambigiousFont() const;
  /// Takes a `Font` or a `BitmapFont`, and ignores anything else.
  void SetAmbigiousFont(Ref<Asset> newFont);

  /// Makes blank labels, which live one life and then wait to be reused, so that the first hits create no widgets.
  void InitObjectsPool();

  /// `stayDuration` is the seconds before the text starts to rise and fade. Without a colour or a size, the label keeps
  /// what it last had. A disabled emitter adds nothing.
  void Add(std::string_view text, std::optional<Color> color, float stayDuration, std::optional<int> size = {});
  /// A number joins one of the same sign that appeared within the last second. Zero adds nothing.
  void Add(float number, std::optional<Color> color, float stayDuration, std::optional<int> size = {});
  void Add(int number, std::optional<Color> color, float stayDuration, std::optional<int> size = {}) {
    Add(static_cast<float>(number), color, stayDuration, size);
  }
  void AddLocalized(std::string_view key, std::optional<Color> color, float stayDuration, std::optional<int> size = {});

  /// Moves apart the texts of different characters that meet under one parent, and lowers them below the ceilings.
  /// Runs once a frame, after every emitter has stacked its own labels; callable alone to measure what it costs.
  static void SeparateCharacters();

  void Enabled() override;
  void Tick() override;
  void LateTick() override;
  void Disabled() override;

  AssetRef<BitmapFont> font;  ///< The old form of the next two, moved into one of them on enabling.
  AssetRef<BitmapFont> bitmapFont;
  AssetRef<Font> trueTypeFont;
  int fontSize = 20;
  Pivot pivot = Pivot::TopLeft;
  FontStyle fontStyle = FontStyle::Normal;
  bool applyGradient = false;
  Color gradientTop = Color::white;
  Color gradienBottom{0.7f, 0.7f, 0.7f, 1.0f};
  TextEffect effect = TextEffect::None;
  Color effectColor = Color::black;

  Curve offsetCurve{{{0.0f, 0.0f}, {3.0f, 40.0f}}};  ///< UI units of rise, by the seconds since it started to move.
  Curve alphaCurve{{{1.0f, 1.0f}, {3.0f, 0.0f}}};    ///< By the same.
  Curve scaleCurve{{{0.0f, 0.0f}, {0.25f, 1.0f}}};   ///< By the seconds since it appeared.

  Ref<UIFollowTarget> followTarget;  ///< Taken from the object on enabling. Without one, labels are not moved.
  Vector2 randomOffsetToTarget;      ///< How far a text may start from the target, in world x and y, either way.

 private:
  struct Entry {
    float movementStart() const { return time + stay; }

    Ref<Label> label;
    float time = 0.0f;
    float stay = 0.0f;
    float offset = 0.0f;
    float val = 0.0f;  ///< 0 for a text.
    Vector3 targetPosition{};
  };

  /// These append to `list_`, and the result is good until that changes.
  Entry& Create();
  Entry& CreateNewEntry();
  Entry& Append(Ref<Label> newLabel);
  void Delete(std::size_t index);

  bool Merge(float number);
  void Show(std::string_view text, float number, std::optional<Color> color, float stayDuration,
            std::optional<int> size);
  Vector3 PickAnchor() const;
  void MigrateLegacyFont();
  void Animate();
  void Stack();

  std::vector<Entry> list_;  ///< In the order in which they start to move.
  std::vector<Entry> unused_;
  int counter_ = 0;  ///< Labels made so far.
  float endTime_ = 0.0f;
};

}  // namespace quillmoor
