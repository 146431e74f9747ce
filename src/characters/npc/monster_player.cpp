/*
 * Turns a hero into a monster for one life. Init, for a spawner, and InitLocally, for data handed
 * in directly, both hook the Player's events first and then pass the monster's numbers to the
 * scripts through BuildPlayerInfo. From there the Player's events drive it: death asks for the
 * reward and is reported through `life_`, and the end of the dead state gives the object back.
 * OnDespawned unhooks the events, so that a reused object does not carry handlers over from its
 * last life.
 */
#include "characters/npc/monster_player.hpp"

#include "characters/npc/monster.hpp"
#include "characters/npc/pooled_release.hpp"
#include "characters/player/player.hpp"
#include "content/tables/monster_data_manager.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/vocabulary/combat/targeting.hpp"
#include "framework/lua_manager.hpp"
#include "rooms/room/room_static.hpp"
#include "rooms/spawning/monster_spawn_info.hpp"
#include "rooms/spawning/monster_spawner.hpp"

namespace quillmoor {

ENGINE_TYPE(MonsterPlayer, Component) {}

void MonsterPlayer::Created() { player = GetComponent<Player>(); }

void MonsterPlayer::OnDespawned() {
  UnbindPlayerEvents();
  life_.ForgetBaseFXs();
}

Ref<FightableCharacter> MonsterPlayer::GetCharacter() { return player; }

// Without a spawner only the events are bound. With one, `info` must not be null. The ids and the
// level are stored before the table lookup, so they are set even when no data is found; no player
// is built then, and nothing is broadcast.
void MonsterPlayer::Init(Ref<MonsterSpawner> spawner, std::shared_ptr<MonsterSpawnInfo> info,
                         std::optional<MonsterBonusInfo> bonusInfo) {
  BindPlayerEvents();
  if (!spawner) return;
  life_.Begin(spawner, info);
  networkID = info->networkID;
  monsterID = info->monsterID;
  level = info->level;

  const auto data = MonsterDataManager::GetMonsterData(monsterID, level);
  if (!data) return;
  life_.ForgetBaseFXs();
  life_.PlayBaseFXs(*data, GetObject(), nullptr);
  player->race = data->race;
  player->fxClass = data->fxClass;
  player->fxScale = data->fxScale;
  BuildPlayerInfo(*data, level, info->faction, info->strategyLevel);
  Messenger::Broadcast(MessengerEvents::ON_MONSTER_PLAYER_INIT, info->faction, GetName(), Ref(this));
}

// Leaves `networkID` and the spawner alone, fixes the faction to Monster and does not broadcast
// ON_MONSTER_PLAYER_INIT.
void MonsterPlayer::InitLocally(std::shared_ptr<MonsterData> data, int monsterLevel, int strategyLevel) {
  if (!data) ThrowNullReference();
  BindPlayerEvents();
  monsterID = data->monsterID;
  level = monsterLevel;
  BuildPlayerInfo(*data, level, Faction::Monster, strategyLevel);
}

void MonsterPlayer::BuildPlayerInfo(const MonsterData& data, int monsterLevel, int faction, int strategyLevel) {
  double hp = data.basicHP;
  float attack = data.basicAttack;
  // The hero's correction, if it has one, comes before the floor of 1 below: 500 basic HP with a
  // factor of 0.5 gives 250, while 0 basic HP gives 1.
  if (const auto correction = MonsterDataManager::GetMonsterHeroCorrectionData(data.heroID)) {
    hp *= correction->hpFactor;
    attack *= correction->attackFactor;
  }
  monsterType = data.monsterType;

  const std::pair<const char*, Value> entries[] = {
      {"playerID", RoomStatic::GenerateNextMonsterPlayerID()},
      {"name", data.name},
      {"level", monsterLevel},
      {"faction", faction},
      {"strategyLevel", strategyLevel},
      {"maxHP", std::max(1.0, hp)},
      {"attack", std::max(1.0f, attack)},
      {"isMonster", true},
      {"currentHeroID", data.heroID},
      {"moveSpeed", data.heroMoveSpeed},
      {"armor", data.basicArmor},
      {"armorRecoveryTime", data.armorRecoveryTime},
      {"armorDamageCoefficient", ARMOR_DAMAGE_COEFFICIENT},
      {"property", data.property},
  };
  const ScriptTable table = LuaManager::Find()->NewTable();
  for (const auto& [key, value] : entries) table.Set(key, value);
  MonsterDataManager::SetupMonsterPlayer(GetObject(), table);
}

void MonsterPlayer::BindPlayerEvents() {
  UnbindPlayerEvents();  // Setting it up twice in one life must not report its death twice.
  player->onDead += {this, &MonsterPlayer::OnDead};
  player->onDeadStateEnd += {this, &MonsterPlayer::OnDeadStateEnd};
  player->onEnableBaseFXs += {this, &MonsterPlayer::OnEnableBaseFXs};
  player->onCalcNetworkRole = {this, &MonsterPlayer::OnCalcNewworkRole};
  player->onAttacked += {this, &MonsterPlayer::OnAttacked};
}

void MonsterPlayer::UnbindPlayerEvents() {
  player->onDead -= {this, &MonsterPlayer::OnDead};
  player->onDeadStateEnd -= {this, &MonsterPlayer::OnDeadStateEnd};
  player->onEnableBaseFXs -= {this, &MonsterPlayer::OnEnableBaseFXs};
  // This event holds a single handler, which is why it is assigned and cleared where the others
  // are added and removed.
  player->onCalcNetworkRole = nullptr;
  player->onAttacked -= {this, &MonsterPlayer::OnAttacked};
}

void MonsterPlayer::RequestReward() { life_.RequestReward(GetTransform().GetPosition()); }

void MonsterPlayer::OnDead(Ref<FightableCharacter> attacker, Ref<FightableCharacter> defender) {
  // The reward is asked for at the place of death. If a script has already called RequestReward in
  // this life, this call adds nothing.
  RequestReward();
  life_.ReportDeath(*this, attacker);
}

void MonsterPlayer::OnDeadStateEnd() {
  // An object that the pool did not spawn cannot go back to it and is destroyed instead.
  if (!ReturnToPool("Monster", GetObject())) Destroy(GetObject());
}

CharacterSyncAgent::Role MonsterPlayer::OnCalcNewworkRole() { return Monster::StaticCalcNetworkRole(); }

void MonsterPlayer::OnAttacked(const FightContext& context) {
  // The battle UI follows only what the self player hits, so blows from others are not announced.
  if (!RoomStatic::IsSelfPlayer(Cast<Player>(context.character))) return;
  Messenger::Broadcast(MessengerEvents::ON_BATTLE_UI_MONSTER_ATTACKED, player, player->isDead);
}

}  // namespace quillmoor
