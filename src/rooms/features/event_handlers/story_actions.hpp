/*
 * Gives the event handlers their actions for dialogues, tips, task aims and tutorial events.
 * `ShowDialogueActionBase` holds the shared flow of waiting, testing and then opening or closing,
 * and its two derived classes fill in the pure virtual steps. The other actions derive from
 * `BaseAction` directly and have no open condition.
 */
#pragma once

#include "engine/core/types/enum.hpp"
#include "rooms/features/event_handlers/event_handler.hpp"

/// The actions that tell the player something, through the scripts. Times are in seconds.
namespace quillmoor::EventHandler {

class ShowDialogueActionBase : public BaseAction {
 public:
  enum class Mode { Open, Close };
  enum class CoditionType { None, StageNotCompleted, NeverTriggered };

  void Execute(EventHandlerHandler& handler) override { StartTask(Run()); }

  Mode mode = Mode::Open;
  CoditionType openCondition = CoditionType::None;  ///< Tested after the delay.
  float delay = 0.0f;

 protected:
  // `Run` calls at most one of these two: `OnClose` in `Close` mode, otherwise `OnOpen` once the
  // condition holds.
  virtual void OnOpen() = 0;
  virtual void OnClose() = 0;
  // Asked for `NeverTriggered` alone, as the other conditions do not depend on earlier showings.
  virtual bool IsTriggered() const = 0;
  virtual bool CheckCondition() const;

  /// The scripts are to remember that it was shown.
  bool IsRecorded() const { return openCondition == CoditionType::NeverTriggered; }

 private:
  Task<> Run();
};
ENGINE_ENUM(ShowDialogueActionBase::Mode, Open, Close)
ENGINE_ENUM(ShowDialogueActionBase::CoditionType, None, StageNotCompleted, NeverTriggered)

class ShowDialogueAction : public ShowDialogueActionBase {
 public:
  std::string dialogueID;

 private:
  void OnOpen() override;
  void OnClose() override;
  bool IsTriggered() const override;
};

class ShowTipAction : public ShowDialogueActionBase {
 public:
  std::string tipID;
  bool blocked = false;

 private:
  void OnOpen() override;
  void OnClose() override;
  bool IsTriggered() const override;
};

class ShowGameTipAction : public BaseAction {
 public:
  void Execute(EventHandlerHandler& handler) override;

  std::string locID;
  float duration = 1.0f;
  // At 0 or below the tip opens within `Execute`, without a task.
  float delay = 0.0f;

 private:
  Task<> ShowLater();
  void Show() const;
};

class ShowTaskAimAction : public BaseAction {
 public:
  void Execute(EventHandlerHandler& handler) override;

  std::string locID;
  float duration = 0.0f;
};

/// Raises "TutorialEvent".
class TutorialEventAction : public BaseAction {
 public:
  void Execute(EventHandlerHandler& handler) override;

  std::string eventID;
};

}  // namespace quillmoor::EventHandler
