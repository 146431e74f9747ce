/*
 * Counts the opponents that are off screen and splits them by the side of the view they are on.
 * Tick runs a countdown in battle rooms and calls UpdatePrompts, which sorts the opponents into
 * two counts and passes each to its Side to display. Created has to come first, since it finds the
 * arrows and squares the detection distance.
 */
#include "ui/hud/ui_battle_prompt.hpp"

#include "characters/entity/faction_manager.hpp"
#include "characters/player/player.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/widgets/text/label.hpp"
#include "foundation/util/math_helper.hpp"
#include "foundation/util/util_ex.hpp"
#include "render/camera/game_main_camera.hpp"
#include "rooms/room/room_static.hpp"
#include "ui/ui_parts.hpp"

namespace quillmoor {

ENGINE_TYPE(UIBattlePrompt, Component) {
  type.Field("detectDistance", &UIBattlePrompt::detectDistance)
      .Field("updateInterval", &UIBattlePrompt::updateInterval);
}

UIBattlePrompt::Side UIBattlePrompt::Side::On(Ref<SceneObject> arrow) {
  UIParts::Show(arrow, false);
  return {arrow, UIParts::Find<Label>(arrow, "Amount")};
}

void UIBattlePrompt::Side::Apply(int count) const {
  UIParts::Show(arrow, count > 0);
  if (count == 0 || !label) return;
  // One opponent gets the bare arrow; from two on the number is shown as well.
  UIParts::ShowObjectOf(label, count > 1);
  if (count > 1) label->SetText(UtilEx::ConvertIntToStringNoGC_x0_To_x100(count));
}

void UIBattlePrompt::Created() {
  left_ = Side::On(UIParts::Find(GetObject(), "Frame/Left"));
  right_ = Side::On(UIParts::Find(GetObject(), "Frame/Right"));
  // Squared once, so a later change of detectDistance has no effect by itself.
  sqrDetectDistance_ = detectDistance * detectDistance;
}

void UIBattlePrompt::Tick() {
  if (!RoomStatic::IsInBattleRoom()) return;
  updateRemainTime_ -= Time::Delta();
  if (updateRemainTime_ > 0.0f) return;
  // The overshoot is dropped: at an interval of 0.1 and frames of 0.04 the rest runs 0.06, 0.02,
  // -0.02, so each third frame updates.
  updateRemainTime_ = updateInterval;
  UpdatePrompts();
}

bool UIBattlePrompt::IsVisible(const Camera& camera, const FightableCharacter& character) {
  const Vector3 point = camera.WorldToViewportPoint(character.GetTransform().GetPosition());
  return point.x >= 0.0f && point.x <= 1.0f && point.y >= 0.0f && point.y <= 1.0f;
}

void UIBattlePrompt::UpdatePrompts() {
  const Ref<Camera> camera = GameMainCamera::Instance().camera();
  const Ref<Player> self = RoomStatic::GetSelfPlayer();
  if (!camera || !self || self->isDead) return;

  const Transform& view = camera->GetTransform();
  int onLeft = 0, onRight = 0;
  FactionManager::GetOpponents(self, opponents_, true);
  for (const Ref<FightableCharacter>& opponent : opponents_) {
    if (!opponent->IsValid() || IsVisible(*camera, *opponent)) continue;
    const Vector3 position = opponent->GetTransform().GetPosition();
    if ((position - self->GetTransform().GetPosition()).SqrMagnitude() > sqrDetectDistance_) continue;
    // Nearness is measured from the player, but the side is judged from the camera. A dot product
    // of exactly zero counts as right.
    const Vector3 direction = CommonExtern::ClearYAndNormalize(position - view.GetPosition());
    ++(Dot(direction, view.Right()) < 0.0f ? onLeft : onRight);
  }
  left_.Apply(onLeft);
  right_.Apply(onRight);
  opponents_.clear();
}

}  // namespace quillmoor
