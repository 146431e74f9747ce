#pragma once

#include <string>

#include "rooms/behaviours/room_behavior.hpp"

/// Behaviours that tell the player something, through the scripts' screens. Times are in seconds. One that finds its
/// script slot empty does nothing and stays activated, unless it says otherwise.
namespace quillmoor {

/// Ends when the dialogue is closed.
class RoomDialogueBehavior : public RoomBehavior {
 public:
  std::string dialogueID;

 protected:
  void OnActivatedInternal() override;
};

/// Ends when its tip is closed, and closes the tip when it is ended.
class RoomShowTipBehavoir : public RoomBehaviorRepeatable {
 public:
  std::string tipID;
  bool blocked = false;
  float delay = 0.0f;

 protected:
  void OnActivatedInternal() override;
  void OnFinishedInternal() override;

 private:
  Task<> ShowTip();
  void OnClosed();

  TaskHandle showing_;
  bool closed_ = false;
};

/// Ends when the scripts report the tip closed.
class RoomShowGameTipBehavoir : public RoomBehaviorRepeatable {
 public:
  std::string locID;
  float duration = 1.0f;
  float delay = 0.0f;

 protected:
  void OnActivatedInternal() override;
  void OnFinishedInternal() override;

 private:
  Task<> ShowTip();

  TaskHandle showing_;
};

class RoomCloseGameTipBehavoir : public RoomBehaviorRepeatable {
 public:
  float delay = 0.0f;

 protected:
  void OnActivatedInternal() override;
  void OnFinishedInternal() override { closing_.Stop(); }

 private:
  Task<> CloseTip();

  TaskHandle closing_;
};

/// Introduces a monster, and ends when the scripts report the tip closed.
class RoomShowMonsterTipBehavior : public RoomBehaviorRepeatable {
 public:
  int monsterID = 0;
  float duration = 1.0f;
  float delay = 0.0f;

 protected:
  void OnActivatedInternal() override;
  void OnFinishedInternal() override;

 private:
  Task<> ShowTip();

  TaskHandle showing_;
};

/// Always ends at once; a delayed aim is shown all the same.
class RoomShowTaskAimBehavoir : public RoomBehaviorRepeatable {
 public:
  std::string locID;
  float duration = 1.0f;
  float delay = 0.0f;

 protected:
  void OnActivatedInternal() override;

 private:
  Task<> ShowAim();
};

}  // namespace quillmoor
