#include "rooms/story/dialogue_manager.hpp"

#include "content/tables/data_table.hpp"
#include "content/tables/row_reader.hpp"
#include "engine/core/log.hpp"
#include "foundation/collections/list_util.hpp"

namespace quillmoor::DialogueManager {
namespace {

DataTable<std::string_view, Dialogue3DData> dialogue3DMap;

/// Takes a copy of the slot, which the script may assign while it runs.
template <class Slot, class... Args>
bool Ask(Slot slot, Args&&... args) {
  return slot && slot(std::forward<Args>(args)...);
}

}  // namespace

void Dialogue3DData::From(const ScriptTable& table) {
  const RowReader row(table);
  dialogueID = row.Text("dialogueID");
  randomly = row.Bool("randomly");
  allTexts.clear();
  for (int number = 1;; ++number) {
    std::string text = row.Text(TEXT_ROOT + std::to_string(number));
    if (text.empty()) break;
    allTexts.push_back(std::move(text));
  }
}

const std::vector<std::string>& Dialogue3DData::texts() {
  if (!randomly || allTexts.empty()) return allTexts;
  randTexts_.assign(1, CommonExtern::Sample(allTexts));
  return randTexts_;
}

void ShowDialogue(std::string_view dialogueID, bool record, Delegate<void()> onClosed) {
  if (Ask(showDialogueAction, dialogueID, std::move(onClosed)) && record)
    Ask(recordTriggeredDialogueAction, dialogueID);
}

void CloseDialogue(std::string_view dialogueID) { Ask(closeDialogueAction, dialogueID); }

bool IsDialogueTriggered(std::string_view dialogueID) { return Ask(isDialogueTriggeredAction, dialogueID); }

void ShowTip(std::string_view tipID, bool blocked, bool record, Delegate<void()> onClosed) {
  if (Ask(showTipAction, tipID, blocked, std::move(onClosed)) && record) Ask(recordTriggeredTipAction, tipID);
}

void CloseTip(std::string_view tipID) { Ask(closeTipAction, tipID); }

bool IsTipTriggered(std::string_view tipID) { return Ask(isTipTriggeredAction, tipID); }

void InitDialogue3D(const ScriptTable& table) {
  dialogue3DMap.Fill(table, &Dialogue3DData::dialogueID, [](const Dialogue3DData& row) {
    Log::Error("Duplicated dialogue 3D data [{0}]", row.dialogueID);
  });
}

std::shared_ptr<Dialogue3DData> GetDialogue3DData(std::string_view dialogueID) {
  return dialogue3DMap.Find(dialogueID);
}

void ClearData() { dialogue3DMap.Clear(); }

}  // namespace quillmoor::DialogueManager
