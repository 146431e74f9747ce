#pragma once

#include <optional>

#include "rooms/pickups/treasure_box.hpp"

namespace quillmoor {

/// The place of one treasure box, whose template the treasure-box table names.
class TreasureBoxSpawner : public Component {
 public:
  /// Forgets the box that it has, without destroying it.
  void Init(std::optional<TreasureBoxInfo> info, Delegate<void()> onOpened);
  /// Does nothing while it has a box or is loading one, or when the table has no row.
  void Spawn();
  void Release();

  Ref<TreasureBox> treasureBoxIns() const { return treasureBoxIns_; }

 private:
  void Place(Ref<SceneObject> source, const std::string& prefab);
  void OnBoxOpened();

  TreasureBoxInfo treasureBoxInfo_;
  Ref<TreasureBox> treasureBoxIns_;
  Delegate<void()> onTreasureBoxOpened_;
  bool isSpawning_ = false;
};

}  // namespace quillmoor
