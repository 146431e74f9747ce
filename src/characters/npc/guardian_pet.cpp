/*
 * Ties a pet to its owner, places it at a random spot around that owner and undoes the tie when
 * either goes. Setup has to run before ResetPosition, because it supplies the transform that
 * positions are measured from. The owner's death leads to Kill, which prefers the pool over
 * destruction, and LeaveOwner is called on despawning and on destruction alike.
 */
#include "characters/npc/guardian_pet.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "characters/npc/pooled_release.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math/random.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/util/component_util.hpp"
#include "rooms/room/room_static.hpp"

namespace quillmoor {

ENGINE_RECORD(GuardianPetPointProvider) {
  type.Field("radiusMin", &GuardianPetPointProvider::radiusMin)
      .Field("radiusMax", &GuardianPetPointProvider::radiusMax)
      .Field("heightMin", &GuardianPetPointProvider::heightMin)
      .Field("heightMax", &GuardianPetPointProvider::heightMax);
}

ENGINE_TYPE(GuardianPet, Character) { type.Field("bornPoint", &GuardianPet::bornPoint); }

void GuardianPetPointProvider::Setup(const GuardianPet& pet, const Character& target) {
  selfTr = pet.GetTransform();
  targetTr = target.GetTransform();
}

Vector3 GuardianPetPointProvider::CalcPoint() const {
  // Turning forward about the up axis keeps the direction level, so radius and height are
  // independent. Radius 1.5 and height 2 put the pet 2.5 away from the target's origin.
  const Vector3 direction = Quaternion::AngleAxis(Random::Range(0.0f, 360.0f), Vector3::up) * Vector3::forward;
  const float radius = Random::Range(radiusMin, radiusMax);
  return direction * radius + Vector3::up * Random::Range(heightMin, heightMax);
}

void GuardianPet::Setup(Ref<FightableCharacter> newOwner, const ScriptTable& gpetDataRaw) {
  // Without an owner nothing has been touched yet, so the pet joins neither an owner nor the room.
  if (!newOwner) {
    return Log::Error("Cannot find {0} for {1} from its owner object [{2}]", TypeOf<FightableCharacter>().name,
                      GetType().name, "");
  }
  owner = newOwner;
  owner->AddSubordinate(this);
  owner->onDead += {this, &GuardianPet::OnOwnerDead};
  guardianPetData.From(gpetDataRaw);
  BuildCommandTransInfos();
  // Must come before ResetPosition, which reads targetTr.
  bornPoint.Setup(*this, *owner);
  ResetPosition();
  RoomStatic::AddCharacter(this);
}

void GuardianPet::BuildCommandTransInfos() {
  const auto& local = guardianPetData.local;
  // One source command is enough to add the translator; both pairs are then passed on, even if one
  // is empty.
  if (!local || (local->srcCharacterCmd1.empty() && local->srcCharacterCmd2.empty())) return;
  cmdTranslator = CommonExtern::AddComponentSafe<CharacterCommandTranslator>(GetObject());
  cmdTranslator->infos = {{local->srcCharacterCmd1, local->dstCharacterCmd1},
                          {local->srcCharacterCmd2, local->dstCharacterCmd2}};
}

void GuardianPet::ResetPosition() {
  GetTransform().SetPosition(bornPoint.targetTr->GetPosition() + bornPoint.CalcPoint());
}

void GuardianPet::Kill() {
  // When the pool takes the pet nothing more is done here; OnDespawned holds the same two clean-up
  // steps.
  if (ReturnToPool("GuardianPet", GetObject())) return;
  LeaveOwner();
  RoomStatic::RemoveCharacter(this);
  Destroy(GetObject());
}

void GuardianPet::OnDespawned() {
  Character::OnDespawned();
  LeaveOwner();
  RoomStatic::RemoveCharacter(this);
}

void GuardianPet::Destroyed() {
  LeaveOwner();
  Character::Destroyed();
}

void GuardianPet::LeaveOwner() {
  // A pet whose Setup failed has nothing to undo.
  if (!owner) return;
  owner->RemoveSubordinate(this);
  owner->onDead -= {this, &GuardianPet::OnOwnerDead};
}

}  // namespace quillmoor
