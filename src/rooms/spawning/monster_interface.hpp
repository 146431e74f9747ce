#pragma once

#include <memory>

#include "engine/core/ref.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

class FightableCharacter;
class MonsterSpawner;
struct MonsterBonusInfo;
struct MonsterData;
struct MonsterSpawnInfo;

/// What a spawner spawns: a `Monster`, or the `MonsterPlayer` beside a hero.
class IMonster {
 public:
  virtual void Init(Ref<MonsterSpawner> spawner, std::shared_ptr<MonsterSpawnInfo> info,
                    const MonsterBonusInfo& bonusInfo) = 0;
  virtual Ref<FightableCharacter> GetCharacter() = 0;
  virtual int GetNetworkID() const = 0;
  virtual int GetMonsterID() const = 0;
  virtual int GetLevel() const = 0;
  /// Takes it out of the battle without a death.
  virtual void Release() = 0;
  virtual bool IsBoss() const = 0;
  /// For a monster that no spawner and no server knows of.
  virtual void InitLocally(std::shared_ptr<MonsterData> data, int level, int strategyLevel) = 0;

 protected:
  virtual ~IMonster() = default;
};

}  // namespace quillmoor
