/*
 * Loads what a stage needs before play starts. The run begins once both the preload data and the
 * completion callback are there, in whichever order they arrive. Five steps then follow one
 * another, sharing the characters and rewards cached by template name, while audio is ignored. At
 * the end the audio is restored and the callback is called.
 */
#include "characters/entity/character.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "foundation/flow/async.hpp"
#include "foundation/util/safe_call.hpp"
#include "foundation/util/util_ex.hpp"
#include "rooms/behaviours/stage_behaviors.hpp"
#include "rooms/preloading/fx_preloader.hpp"
#include "rooms/preloading/preloaders.hpp"
#include "rooms/room/room.hpp"
#include "ui/audio/sound_manager.hpp"

namespace quillmoor {
namespace {

void LogDuration(const char* step, double since) {
  Log::Info("[RoomPreload] {0} use {1}s", step, static_cast<float>(Time::Monotonic() - since));
}

/// The first of each name stays.
template <class T, class Entry>
void AddByTemplateName(KeyedList<T>& map, Entry& entry) {
  // Without its clone postfix, an instance has the same key as its template, so several copies of
  // one prefab take a single entry.
  const std::string name = UtilEx::RemoveClonePostfix(entry.GetName());
  if (!map.Find(name)) map.Set(name, Ref(&entry));
}

}  // namespace

void Room::CacheCharacterToPreload(Character& character) {
  // Caching ends with loading; characters that appear during play leave the map unchanged.
  if (!loadingCompleted()) AddByTemplateName(charToPreload_, character);
}

void Room::CacheRewardToPreload(Ref<SceneObject> reward) {
  if (reward && !loadingCompleted()) AddByTemplateName(*rewardToPreload_, *reward);
}

void Room::Preload(Delegate<void()> onCompleted) {
  // Stored before HandlePreload, which tests it. A second call before completion replaces the
  // earlier callback.
  onPreloadCompleted_ = std::move(onCompleted);
  HandlePreload();
}

void Room::OnReceiveRoomPreloadData(const ScriptTable& rawData) {
  // A fresh record is built for each delivery, because From appends and would otherwise add the
  // new monsters to the old ones.
  roomPreloadData_.emplace().From(rawData);
  HandlePreload();
}

void Room::HandlePreload() {
  // Whichever of Preload and OnReceiveRoomPreloadData comes first stops here; the second one finds
  // both parts and starts the run.
  if (!roomPreloadData_ || !onPreloadCompleted_) return;
  // The callback is taken out of the member before it is called, so it runs once and may itself
  // call Preload with a new one.
  HandlePreloadImpl([this] { CommonExtern::SafeCall(std::exchange(onPreloadCompleted_, nullptr)); });
}

void Room::HandlePreloadImpl(Delegate<void()> onCompleted) {
  struct Step {
    const char* name;
    void (Room::*run)(Delegate<void()> done);
  };
  // Each step loads what the later ones look into: monsters name puppets, and both, like rewards, name effects.
  static constexpr Step kSteps[] = {{"Robot", &Room::PreloadRobots},
                                    {"Monster", &Room::PreloadMonsters},
                                    {"Puppet", &Room::PreloadPuppets},
                                    {"Reward", &Room::PreloadRewards},
                                    {"FX", &Room::PreloadEffects}};

  // The start time is taken as the step's callback is built, just before the step runs. A step has
  // to call done even when it has nothing to load: otherwise the chain stops, finish is not
  // reached and audio stays ignored.
  const auto runStep = [this](const Step& step, Async::Done next) {
    (this->*step.run)(Guarded(this, [name = step.name, start = Time::Monotonic(), next] {
      LogDuration(name, start);
      next({});
    }));
  };
  // The counter and the audio are put back before onCompleted, so the callback already sees this
  // run as over and can play sounds.
  const auto finish = [this, onCompleted](const Value&) {
    --runningPreloads_;
    SoundManager::ignoreAudio = false;
    onCompleted();
  };

  // The instances that warm the pools must not be heard.
  ++runningPreloads_;
  SoundManager::ignoreAudio = true;
  Async::Waterfall(std::span(kSteps), Guarded(this, runStep), Guarded(this, finish));
}

void Room::PreloadRobots(Delegate<void()> done) {
  // A set, so two behaviours with the same robot ID load it once.
  std::set<int> robotIDs;
  for (const Ref<RoomBehavior>& behavior : roomBehaviors_) {
    if (const auto robot = Cast<RoomRobotBehavior>(behavior)) robotIDs.insert(robot->localRobotID);
  }
  RobotPreloader(std::move(robotIDs)).Execute(std::move(done));
}

void Room::PreloadMonsters(Delegate<void()> done) {
  // The data can be read without a check because HandlePreload does not start the steps without
  // it.
  MonsterPreloader(roomPreloadData_->preloadMonsterInfos).Execute(std::move(done));
}

void Room::PreloadPuppets(Delegate<void()> done) {
  std::set<int> puppetIDs;
  for (const auto& [name, character] : charToPreload_) {
    if (character) character->CollectPreloadPuppetInfos(puppetIDs);
  }
  PuppetPreloader(std::move(puppetIDs)).Execute(std::move(done));
}

void Room::PreloadRewards(Delegate<void()> done) { RewardPreloader(rewardToPreload_).Execute(std::move(done)); }

void Room::PreloadEffects(Delegate<void()> done) {
  // Times the collection apart from the loading; the "FX" entry of the step covers both.
  const double start = Time::Monotonic();
  FXNames names;
  FXPreloadHelper::CollectPreloadFXInfos(names, &charToPreload_, rewardToPreload_.get());
  LogDuration("Collect FX", start);
  FXPreloader(std::move(names)).Execute(std::move(done));
}

}  // namespace quillmoor
