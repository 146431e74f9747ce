#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/delegate.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class ScriptTable;
}

/// The way to the scripts' dialogue and tip screens, and the table of speech-bubble texts. An empty slot does nothing
/// and answers false.
namespace quillmoor::DialogueManager {

/// A bubble's texts are the columns "text1", "text2" and so on, up to the first empty one.
inline constexpr char TEXT_ROOT[] = "text";

class Dialogue3DData {
 public:
  void From(const ScriptTable& row);

  bool valid() const { return !allTexts.empty(); }
  /// All texts, or with `randomly` one of them, in a list that the next call refills.
  const std::vector<std::string>& texts();

  std::string dialogueID;
  bool randomly = false;
  std::vector<std::string> allTexts;

 private:
  std::vector<std::string> randTexts_;
};

// The two that show answer whether they did. A blocked tip stops the game while it is open.
inline Delegate<bool(std::string_view dialogueID, Delegate<void()> onClosed)> showDialogueAction;
inline Delegate<bool(std::string_view dialogueID)> closeDialogueAction;
inline Delegate<bool(std::string_view dialogueID)> isDialogueTriggeredAction;
inline Delegate<bool(std::string_view dialogueID)> recordTriggeredDialogueAction;
inline Delegate<bool(std::string_view tipID, bool blocked, Delegate<void()> onClosed)> showTipAction;
inline Delegate<bool(std::string_view tipID)> closeTipAction;
inline Delegate<bool(std::string_view tipID)> isTipTriggeredAction;
inline Delegate<bool(std::string_view tipID)> recordTriggeredTipAction;

/// With `record`, the scripts remember one that they have shown as triggered.
void ShowDialogue(std::string_view dialogueID, bool record, Delegate<void()> onClosed);
void CloseDialogue(std::string_view dialogueID);
bool IsDialogueTriggered(std::string_view dialogueID);

void ShowTip(std::string_view tipID, bool blocked, bool record, Delegate<void()> onClosed);
void CloseTip(std::string_view tipID);
bool IsTipTriggered(std::string_view tipID);
/// The scripts may report it; the room learns of it from "OnFinishTip" instead.
inline void OnTipFinished(std::string_view tipID) {}

void InitDialogue3D(const ScriptTable& table);
/// Null for an unknown id.
std::shared_ptr<Dialogue3DData> GetDialogue3DData(std::string_view dialogueID);
/// Empties the table and leaves the slots.
void ClearData();

}  // namespace quillmoor::DialogueManager
