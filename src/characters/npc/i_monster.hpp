#pragma once

#include <memory>
#include <optional>

#include "content/tables/monster_data.hpp"

namespace quillmoor {

class FightableCharacter;
class MonsterSpawner;
struct MonsterSpawnInfo;

/// Whatever a room spawns as a monster: a `Monster`, or the `MonsterPlayer` beside a hero.
class IMonster {
 public:
  /// Sets it up from a spawn record; nothing happens without a spawner.
  virtual void Init(Ref<MonsterSpawner> spawner, std::shared_ptr<MonsterSpawnInfo> info,
                    std::optional<MonsterBonusInfo> bonusInfo) = 0;
  /// Sets it up outside a room's waves, with no spawner and no rewards.
  virtual void InitLocally(std::shared_ptr<MonsterData> data, int level, int strategyLevel) = 0;
  virtual void Release() = 0;

  virtual Ref<FightableCharacter> GetCharacter() = 0;
  virtual int GetNetworkID() const = 0;
  virtual int GetMonsterID() const = 0;
  virtual int GetLevel() const = 0;
  virtual bool IsBoss() const = 0;

 protected:
  ~IMonster() = default;
};

}  // namespace quillmoor
