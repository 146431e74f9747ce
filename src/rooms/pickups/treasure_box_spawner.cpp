/*
 * Loads the template that the table names for a treasure box and puts an instance under this
 * component. `Spawn` starts the load, `Place` runs in its callback and hands the box its ids, and
 * the box's opened callback is passed on to the owner. `Init` has to come first, since `Spawn`
 * ignores an id that is not positive.
 */
#include "rooms/pickups/treasure_box_spawner.hpp"

#include "content/resources/resource_manager.hpp"
#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/scene/instantiate.hpp"
#include "foundation/util/hierarchy_util.hpp"
#include "foundation/util/safe_call.hpp"
#include "rooms/pickups/reward_manager.hpp"

namespace quillmoor {

ENGINE_TYPE(TreasureBoxSpawner, Component) {}

void TreasureBoxSpawner::Init(std::optional<TreasureBoxInfo> info, Delegate<void()> onOpened) {
  // No info becomes a default one with id 0, which `Spawn` treats as nothing to place.
  treasureBoxInfo_ = info.value_or(TreasureBoxInfo());
  isSpawning_ = false;
  treasureBoxIns_ = nullptr;
  onTreasureBoxOpened_ = std::move(onOpened);
}

void TreasureBoxSpawner::Spawn() {
  if (!treasureBoxInfo_.IsValid() || treasureBoxIns_ || isSpawning_) return;
  const auto row = RewardManager::GetTreasureBoxData(treasureBoxInfo_.treasureBoxID);
  if (!row) return;

  // Set before the load, because the callback clears it. Set afterwards, it would stay true if the
  // callback ran at once, and block later spawns.
  isSpawning_ = true;
  const auto place = [this, prefab = row->prefab](ResourcePtr resource) {
    Place(resource ? resource->Template() : nullptr, prefab);
    isSpawning_ = false;
  };
  ResourceManager::Instance()->LoadTreasureBox(row->prefab, ResourceCallback(Guarded(this, place)));
}

void TreasureBoxSpawner::Place(Ref<SceneObject> source, const std::string& prefab) {
  if (!source) {
    return Log::Error("Cannot find prefab [{0}] for treasure box [{1}]", prefab, treasureBoxInfo_.treasureBoxID);
  }
  const Ref<SceneObject> box = Instantiate(source);
  CommonExtern::AttachToParent(box->GetTransform(), GetTransform(), AttachScaleMode::KeepSelfScale);
  treasureBoxIns_ = box->GetComponent<TreasureBox>();
  if (treasureBoxIns_) treasureBoxIns_->Init(treasureBoxInfo_, {this, &TreasureBoxSpawner::OnBoxOpened});
}

void TreasureBoxSpawner::OnBoxOpened() { CommonExtern::SafeCall(onTreasureBoxOpened_); }

void TreasureBoxSpawner::Release() {
  if (const Ref<TreasureBox> box = std::exchange(treasureBoxIns_, nullptr)) Destroy(box->GetObject());
}

}  // namespace quillmoor
