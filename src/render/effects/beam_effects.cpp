/*
 * Stretches beams by turning them towards a point and setting their z scale from the distance.
 * ConnectionEffect finds its owner on the first Tick of each life, picks a target and aims at it
 * for as long as it is valid; without an owner or a valid target it has the FXManager stop its own
 * object. TeslaSkillEffect is given both ends and merely follows them.
 */
#include "render/effects/beam_effects.hpp"

#include "characters/entity/faction_manager.hpp"
#include "characters/npc/monster.hpp"
#include "characters/npc/puppet.hpp"
#include "characters/player/player.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/collections/list_util.hpp"
#include "foundation/collections/scratch_list.hpp"
#include "render/effects/fx_manager.hpp"

namespace quillmoor {
namespace {

bool IsOfKind(FightableCharacter& character, ConnectionEffect::TargetFindType kind) {
  switch (kind) {
    case ConnectionEffect::TargetFindType::Monster: return Cast<Monster>(&character) != nullptr;
    case ConnectionEffect::TargetFindType::Puppet: return Cast<Puppet>(&character) != nullptr;
    case ConnectionEffect::TargetFindType::Player: return Cast<Player>(&character) != nullptr;
    // None sets no condition, so a character of any kind passes.
    default: return true;
  }
}

}  // namespace

ENGINE_TYPE(ConnectionEffect, Component) {
  type.Field("targetFindCamp", &ConnectionEffect::targetFindCamp)
      .Field("targetFindType", &ConnectionEffect::targetFindType)
      .Field("targetFindMode", &ConnectionEffect::targetFindMode)
      .Field("targetFindRadius", &ConnectionEffect::targetFindRadius)
      .Field("buffNeme", &ConnectionEffect::buffNeme)
      .Field("ignoreTargetHigh", &ConnectionEffect::ignoreTargetHigh)
      .Field("owner", &ConnectionEffect::owner);
}

void ConnectionEffect::FindOwner() {
  if (const Ref<FXInfo> request = FXManager::Instance().GetFxPlayFXInfo(GetObject())) {
    const Ref<ResourceOwner> resOwner = request->GetOwner();
    // A request overrules a preset owner, even with null when its resource owner has no such
    // character. The field's own value counts only when there is no request.
    owner = resOwner ? resOwner->GetComponent<FightableCharacter>() : nullptr;
  }
  if (!owner) FXManager::Instance().Stop(GetObject());
}

void ConnectionEffect::OnDespawned() {
  // The next Tick then looks up the owner anew, and the empty target makes it search again.
  started_ = false;
  target_ = nullptr;
}

void ConnectionEffect::Tick() {
  if (!std::exchange(started_, true)) FindOwner();
  if (!owner) return;
  // Camp, kind, status effect and radius matter only in this search. A target that later leaves
  // the radius keeps the beam while it stays valid.
  if (!target_) target_ = FindTarget();
  target_ && target_->IsValid() ? Aim() : FXManager::Instance().Stop(GetObject());
}

Ref<FightableCharacter> ConnectionEffect::FindTarget() const {
  ScratchList<Ref<FightableCharacter>> candidates;
  if (targetFindCamp == TargetFindCamp::Friend) {
    FactionManager::GetFriends(owner, candidates);
  } else {
    FactionManager::GetOpponents(owner, candidates);
  }
  std::erase_if(candidates, [this](const Ref<FightableCharacter>& each) { return !Qualifies(*each); });
  if (candidates.empty()) return nullptr;

  // Searched from the back, so that of two at one distance the later wins.
  const auto distance = [this](const Ref<FightableCharacter>& each) { return SquareDistanceTo(*each); };
  switch (targetFindMode) {
    case TargetFindMode::Closet: return *std::ranges::min_element(candidates.rbegin(), candidates.rend(), {}, distance);
    case TargetFindMode::Farst: return *std::ranges::max_element(candidates.rbegin(), candidates.rend(), {}, distance);
    case TargetFindMode::Random: return CommonExtern::Sample(candidates);
  }
  return nullptr;
}

bool ConnectionEffect::Qualifies(FightableCharacter& candidate) const {
  // Squares are compared, which saves the root. With a radius of 10 the limit is 100, and a
  // candidate 6 away in x and 8 in z gives 36 + 64 = 100 and still qualifies.
  return IsOfKind(candidate, targetFindType) && (buffNeme.empty() || candidate.IsBuffAvailable(buffNeme)) &&
         SquareDistanceTo(candidate) <= targetFindRadius * targetFindRadius;
}

float ConnectionEffect::SquareDistanceTo(const FightableCharacter& candidate) const {
  return (candidate.GetTransform().GetPosition() - owner->GetTransform().GetPosition()).SqrMagnitude();
}

void ConnectionEffect::Aim() {
  Vector3 point = target_->GetTransform().GetPosition();
  // A controller 2 units high raises the point by 1. A target without a controller is aimed at by
  // its plain position.
  if (!ignoreTargetHigh && target_->characterController) point.y += target_->characterController->GetHeight() * 0.5f;
  Transform& beam = GetTransform();
  beam.LookAt(point);
  // A target 7 units away gives a z scale of 7. The width is forced to 1 here, while
  // TeslaSkillEffect keeps the beam's own x and y. The beam is not moved, so its position has to
  // come from whatever placed it.
  beam.SetLocalScale({1.0f, 1.0f, Distance(beam.GetPosition(), point)});
}

ENGINE_TYPE(TeslaSkillEffect, Component) {
  type.Field("src", &TeslaSkillEffect::src)
      .Field("tar", &TeslaSkillEffect::tar)
      .Field("scaleSize", &TeslaSkillEffect::scaleSize);
}

void TeslaSkillEffect::Tick() {
  if (!src || !tar) return;
  const Vector3 srcPos = src->GetPosition(), tarPos = tar->GetPosition();
  Transform& beam = GetTransform();
  const Vector3 scale = beam.GetLocalScale();
  // The beam has to stand at the source before LookAt, which takes the direction from the beam's
  // own position.
  beam.SetPosition(srcPos);
  // Ends 4 units apart with a scaleSize of 0.5 give a z scale of 2, so the beam covers half the
  // way.
  beam.SetLocalScale({scale.x, scale.y, Distance(srcPos, tarPos) * scaleSize});
  beam.LookAt(tarPos);
}

}  // namespace quillmoor
