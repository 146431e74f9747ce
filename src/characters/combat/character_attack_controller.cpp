/*
 * Opens and closes the attack boxes of one character and supplies what their hits need. `Created`
 * finds the owner, prepares the fallback hit effects and looks up the effect table, which objects
 * of one name share. `BeginAttack` has `SetupAttackBox` take a box from the pool, size it and
 * place it, and only then calls the box's `Setup`, which builds on that size. `EndAttack` gives
 * the box back, and `Destroyed` returns those still out. `CollisionAttackController` also gathers
 * the layers that its boxes touch.
 */
#include "characters/combat/character_attack_controller.hpp"

#include "characters/combat/attack_box_pool.hpp"
#include "characters/combat/attack_info.hpp"
#include "characters/combat/character_attack_box.hpp"
#include "characters/entity/faction_manager.hpp"
#include "characters/fighter/fightable_character.hpp"
#include "engine/assets/text_asset.hpp"
#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "foundation/settings/game_layer.hpp"

namespace quillmoor {
namespace {

/// By the name of the attacker's object. Nothing is removed while attackers live, so boxes and hits can point at rows.
std::map<std::string, AttackEffectGroup>& CharacterAttackEffects() {
  // Allocated and never deleted, so the tables outlast every static object at exit. A map does not
  // move its elements on insertion, so pointers to one table survive the loading of another.
  static auto& tables = *new std::map<std::string, AttackEffectGroup>;
  return tables;
}

// Both sizing functions give the way from the bottom and rear of the volume to its centre.

Vector3 SizeSphere(const SceneObject& box, const AttackInfo& info) {
  const float radius = info.sphereRadius;
  if (const auto sphere = box.GetComponent<SphereCollider>()) {
    sphere->SetRadius(radius);
    return {0.0f, radius, radius};
  }
  if (const auto capsule = box.GetComponent<CapsuleCollider>()) {
    // A capsule cannot be shorter than its two caps: radius 1 with height 1.5 becomes height 2,
    // and the way to the centre is then (0, 1, 1).
    const float height = std::max(info.sphereHeight, 2.0f * radius);
    capsule->SetRadius(radius);
    capsule->SetHeight(height);
    return {0.0f, height / 2.0f, radius};
  }
  Log::Error("Cannot find sphere/capsule collider in [{0}]", box.GetName());
  return {};
}

Vector3 SizeCube(const SceneObject& box, const AttackInfo& info) {
  if (const auto cube = box.GetComponent<BoxCollider>()) {
    cube->SetSize(info.boxSize);
    // A size of (2, 4, 6) gives (0, 2, 3). X is cleared because the volume stays centred sideways
    // on its attach point.
    return info.boxSize.WithX(0.0f) / 2.0f;
  }
  Log::Error("Cannot find box collider in [{0}]", box.GetName());
  return {};
}

Ref<SceneObject> SpawnBox(AttackBoxType type) {
  switch (type) {
    case AttackBoxType::Box: return AttackBoxPool::SpawnAttackBoxCube();
    case AttackBoxType::Sphere: return AttackBoxPool::SpawnAttackBoxSphere();
  }
  // For a value outside the enumerators; `BeginAttack` then opens nothing.
  return nullptr;
}

}  // namespace

ENGINE_TYPE(CharacterAttackController, Component) {
  type.Field("hitOnEffectProvider", &CharacterAttackController::hitOnEffectProvider)
      .Field("hitOnEffectOnParriedProvider", &CharacterAttackController::hitOnEffectOnParriedProvider)
      .Field("attackEffectsJsonData", &CharacterAttackController::attackEffectsJsonData);
}

ENGINE_TYPE(CollisionAttackController, CharacterAttackController) {}

void CharacterAttackController::Created() {
  owner = GetComponent<FightableCharacter>();
  fsm = GetComponent<AIBehaviors>();
  CharacterUtils::SetupHitOnInfo(hitOnInfo, hitOnEffectProvider);
  // Without a provider of its own, a parried hit uses the effects of an ordinary one.
  CharacterUtils::SetupHitOnInfo(hitOnInfoOnParried,
                                 hitOnEffectOnParriedProvider ? hitOnEffectOnParriedProvider : hitOnEffectProvider);
  if (const auto body = GetComponent<CapsuleController>()) characterHeightCenter.y = body->GetHeight() / 2.0f;
  LoadAttackEffects();
}

void CharacterAttackController::LoadAttackEffects() {
  auto& tables = CharacterAttackEffects();
  // The first object of a name to load decides the table; the JSON of later ones with that name is
  // not read.
  auto table = tables.find(GetName());
  if (table == tables.end()) {
    if (!attackEffectsJsonData) return;
    // `Parse` runs before the insertion, so if it throws, no empty table is left under the name.
    table = tables.emplace(GetName(), AttackEffectGroup::Parse(attackEffectsJsonData->Text())).first;
  }
  attackEffects_ = &table->second;
}

// Frees the rows that controllers and open boxes point at, so it may be called only when no
// attacker is left.
void CharacterAttackController::ClearAttackEffects() { CharacterAttackEffects().clear(); }

void CharacterAttackController::Destroyed() {
  // The list is emptied before the first box goes back. A returned box lands its queued hits,
  // which may call `EndAttack`; that finds nothing in the list, so no box is returned twice and
  // the loop's own list does not change.
  for (const Ref<SceneObject>& box : std::exchange(attackBoxList_, {})) AttackBoxPool::UnspawnAttackBox(box);
}

void CharacterAttackController::BeginAttack(AttackInfo& info) {
  if (const Ref<SceneObject> box = SetupAttackBox(info)) {
    box->GetComponent<CharacterAttackBox>()->Setup(*this, info, GetAttackEffect(info.effectID));
  }
}

Ref<SceneObject> CharacterAttackController::SetupAttackBox(AttackInfo& info) {
  const Ref<SceneObject> box = SpawnBox(info.attackBoxType);
  if (!box) return nullptr;
  info.attackBox = box;
  box->SetLayer(AttackBoxLayerToLayer::Get(info.attackBoxLayer));
  attackBoxList_.push_back(box);

  Transform& transform = box->GetTransform();
  transform.SetParent(info.targetToAttach ? *info.targetToAttach : GetTransform(), Keep::WorldPose);
  transform.SetLocalPosition(Vector3::zero);
  transform.SetLocalRotation(Quaternion::identity);
  const Vector3 toCenter = info.attackBoxType == AttackBoxType::Sphere ? SizeSphere(*box, info) : SizeCube(*box, info);
  // Moved before it is turned, so `boxRotation` turns the volume about its centre and has no part
  // in the offset. A cube of size (2, 2, 2) with the offset (0, 1, 0) moves by (0, 2, 1).
  transform.Translate(info.boxOffset + toCenter);
  transform.SetLocalEulerAngles(info.boxRotation);
  return box;
}

// The record lets go of the box, and the list drops it, before the pool gets it, because the hits
// that land then may lead here again. A record that never got a box passes null, which the list
// does not contain.
void CharacterAttackController::EndAttack(AttackInfo& info) {
  const Ref<SceneObject> box = std::exchange(info.attackBox, nullptr);
  if (std::erase(attackBoxList_, box) > 0) AttackBoxPool::UnspawnAttackBox(box);
}

// Null both without a table and without a row; the box's `Setup` then takes `DEFAULT_EFFECT`.
const AttackEffectItem* CharacterAttackController::GetAttackEffect(int effectID) const {
  if (!attackEffects_) return nullptr;
  const auto row = attackEffects_->attackEffectItems.find(effectID);
  return row != attackEffects_->attackEffectItems.end() ? &row->second : nullptr;
}

// The weapon's effects go before the character's own, which are the fallback, so the result is not
// null. `MakeContext` asks only when the record has none itself.
const HitOnInfo* CharacterAttackController::GetHitOnInfo() {
  const HitOnInfo* ofWeapon = owner ? GameGlobalSettings::Instance->GetHitOnInfo(owner->weaponType()) : nullptr;
  return ofWeapon ? ofWeapon : &hitOnInfo;
}

const HitOnInfo* CharacterAttackController::GetHitOnInfoOnParried() {
  const HitOnInfo* ofWeapon =
      owner ? GameGlobalSettings::Instance->GetHitOnInfoOnParried(owner->weaponType()) : nullptr;
  return ofWeapon ? ofWeapon : &hitOnInfoOnParried;
}

// This and the getters below need an owner. `MakeContext` calls them for a request whose attacker,
// taken from `owner`, still exists.
std::string_view CharacterAttackController::GetCurrentCharacterStateName() { return owner->GetCurrentStateName(); }

int CharacterAttackController::GetCurrentFuryIncReqID() { return owner->GetCurrentFuryIncReqID(); }

int CharacterAttackController::GetCurrentHitsIncReqID() { return owner->GetCurrentHitsIncReqID(); }

int CharacterAttackController::GetCurrentSPIncReqID() { return owner->GetCurrentSPIncReqID(); }

const EncryptedCharacterEnhancement& CharacterAttackController::GetAttackingEnhancement() {
  return owner->attackingEnhancement();
}

void CollisionAttackController::Reset() {
  CharacterAttackController::Reset();
  // The mask only gains bits between two calls of this.
  collisionMask = {};
}

// Hears of contacts before the box decides on a hit. Scenery therefore counts, while a fighter
// counts only as an opponent that attacks can detect.
void CollisionAttackController::OnAttackBoxTriggered(CharacterAttackBox& box, Collider& collider) {
  CharacterAttackController::OnAttackBoxTriggered(box, collider);
  if (const auto fighter = collider.GetComponentInParent<FightableCharacter>()) {
    if (fighter->ContainsStatus(CharacterStatusMask::IgnoreAttackDetection)) return;
    if (!owner || !FactionManager::IsAgainstFaction(*owner, *fighter)) return;
  }

  std::string_view layerName = Layers::NameOf(collider.GetObject().GetLayer());
  // The local player's own layer is counted as the common player layer, so one bit covers both.
  if (layerName == GameLayer::Name::SelfPlayer) layerName = GameLayer::Name::Player;
  // A layer whose name matches no enumerator adds nothing.
  if (const auto bit = ParseEnum<CollisionMask>(layerName)) collisionMask |= *bit;
}

}  // namespace quillmoor
