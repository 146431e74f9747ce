#pragma once

#include <memory>
#include <string>

#include "engine/core/math/vector.hpp"
#include "foundation/prelude.hpp"
#include "foundation/vocabulary/character_kinds.hpp"

namespace engine {
class ScriptTable;
}

// The tables of puppets and guardian pets. A lookup gives the shared row, or null without a message.
namespace quillmoor {

struct PuppetData {
  void From(const ScriptTable& table);

  int puppetID = 0;
  std::string prefab;
  std::string name;
  float hpOfOwner = 0.0f;  ///< These two are fractions of the owner's values.
  float attackOfOwner = 0.0f;
  CharacterWeight weight = CharacterWeight::Imm;
  int heroID = 0;  ///< When above 0, the scripts may supply a template of that hero's.
  Vector3 fxScale;
};

namespace PuppetDataManager {
void Init(const ScriptTable& rows);
std::shared_ptr<PuppetData> GetPuppetData(int puppetID);
void ClearData();
}  // namespace PuppetDataManager

struct GuardianPetLocalData {
  void From(const ScriptTable& table);

  int guardianPetID = 0;
  std::string prefab;
  float hideTime = 0.0f;  ///< Seconds that the pet hides for; 0 leaves it to its AI.

  // The pet takes its owner's source command for the destination command.
  std::string srcCharacterCmd1;
  std::string dstCharacterCmd1;
  std::string srcCharacterCmd2;
  std::string dstCharacterCmd2;
};

/// One pet in a battle.
struct GuardianPetData {
  /// Logs an error, and leaves `local` empty, for a pet that the table lacks.
  void From(const ScriptTable& table);

  std::shared_ptr<GuardianPetLocalData> local;
  int guardianPetID = 0;
};

namespace GuardianPetDataManager {
void InitPetLocalData(const ScriptTable& rows);
std::shared_ptr<GuardianPetLocalData> GetPetLocalData(int petID);
void ClearData();
}  // namespace GuardianPetDataManager

}  // namespace quillmoor
