#include "engine/script/binding.hpp"
#include "rooms/story/dialogue_manager.hpp"

namespace quillmoor {

using DialogueManager::Dialogue3DData;

SCRIPT_CLASS(Dialogue3DData) {
  type.Name("DialogueManager.Dialogue3DData")
      .Field("dialogueID", &Dialogue3DData::dialogueID)
      .Field("randomly", &Dialogue3DData::randomly)
      .Field("allTexts", &Dialogue3DData::allTexts)
      .Property("valid", &Dialogue3DData::valid)
      .Property("texts", &Dialogue3DData::texts);
}

SCRIPT_TABLE(DialogueManager) {
  using namespace DialogueManager;
  type.Function("ShowDialogue", &ShowDialogue, nullptr)
      .Function("CloseDialogue", &CloseDialogue)
      .Function("IsDialogueTriggered", &IsDialogueTriggered)
      .Function("ShowTip", &ShowTip, nullptr)
      .Function("CloseTip", &CloseTip)
      .Function("IsTipTriggered", &IsTipTriggered)
      .Function("OnTipFinished", &OnTipFinished)
      .Function("InitDialogue3D", &InitDialogue3D)
      .Function("GetDialogue3DData", &GetDialogue3DData)
      .Field("showDialogueAction", &showDialogueAction)
      .Field("closeDialogueAction", &closeDialogueAction)
      .Field("isDialogueTriggeredAction", &isDialogueTriggeredAction)
      .Field("recordTriggeredDialogueAction", &recordTriggeredDialogueAction)
      .Field("showTipAction", &showTipAction)
      .Field("closeTipAction", &closeTipAction)
      .Field("isTipTriggeredAction", &isTipTriggeredAction)
      .Field("recordTriggeredTipAction", &recordTriggeredTipAction);
}

}  // namespace quillmoor
