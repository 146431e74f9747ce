/*
 * Turns the open, close and destroy events of 3D dialogues into bubbles under the HUD root, held
 * in a map by the object that speaks. An open event is resolved to a list of texts for
 * ShowDialogue3D, which makes the bubble on first use and starts the texts in it. Closing merely
 * hides the bubble, so that the next opening finds it again; destroying ends the object and gives
 * its record back to the pool.
 */
#include "ui/hud/ui_dialogue_3d_handler.hpp"

#include "engine/widgets/base/widget_tools.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/pools/object_pool.hpp"
#include "rooms/story/dialogue_3d_handler.hpp"
#include "rooms/story/dialogue_manager.hpp"
#include "ui/follow/ui_follow_target.hpp"
#include "ui/hud/hud_root.hpp"
#include "ui/ui_parts.hpp"

namespace quillmoor {

using namespace MessengerEvents;

void UIDialogue3DHandler::Init(Ref<SceneObject> bubbleTemplate) {
  prefab_ = bubbleTemplate;
  Messenger::AddListener(ON_OPEN_DIALOGUE3D, this, &UIDialogue3DHandler::OnOpenDialogue3D);
  Messenger::AddListener(ON_CLOSE_DIALOGUE3D, this, &UIDialogue3DHandler::OnCloseDialogue3D);
  Messenger::AddListener(ON_DESTROY_DIALOGUE3D, this, &UIDialogue3DHandler::OnDestroyDialogue3D);
}

void UIDialogue3DHandler::Uninit() {
  // Without a template, OnOpenDialogue3D and ShowDialogue3D both return early.
  prefab_ = nullptr;
  Messenger::RemoveListener(ON_OPEN_DIALOGUE3D, this, &UIDialogue3DHandler::OnOpenDialogue3D);
  Messenger::RemoveListener(ON_CLOSE_DIALOGUE3D, this, &UIDialogue3DHandler::OnCloseDialogue3D);
  Messenger::RemoveListener(ON_DESTROY_DIALOGUE3D, this, &UIDialogue3DHandler::OnDestroyDialogue3D);
}

void UIDialogue3DHandler::OnOpenDialogue3D(const OpenDialogueEventArgs& args) {
  using TextType = OpenDialogueEventArgs::TextType;
  if (!args.isValid() || !prefab_) return;
  // Literal text travels as a span over this one string. An ID can stand for several texts, which
  // are never treated as rich; one without valid data shows nothing.
  if (args.textType != TextType::DialogueID) {
    return ShowDialogue3D(*args.go, args.target, std::span(&args.text, 1), args.textType == TextType::RichText);
  }
  const auto dialogue = DialogueManager::GetDialogue3DData(args.text);
  if (dialogue && dialogue->valid()) ShowDialogue3D(*args.go, args.target, dialogue->texts(), false);
}

void UIDialogue3DHandler::ShowDialogue3D(SceneObject& go, Ref<Transform> target, std::span<const std::string> texts,
                                         bool isRichText) {
  if (!prefab_) return;
  // A reference into the map: a new key starts out null, and the assignment below fills the entry
  // in place.
  std::shared_ptr<Dialogue3DInfo>& bubble = container_[go];
  if (!bubble) bubble = CreateBubble(target);
  if (!bubble->handler) return;
  bubble->handler->Begin(texts, isRichText, target);
  bubble->followTarget->UpdateOnce(true);
}

auto UIDialogue3DHandler::CreateBubble(Ref<Transform> target) const -> std::shared_ptr<Dialogue3DInfo> {
  const auto bubble = ObjectPool<Dialogue3DInfo>::Claim();
  bubble->instance = WidgetTools::AddChild(HUDRoot::go, prefab_);
  bubble->followTarget = WidgetTools::GetOrAdd<UIFollowTarget>(*bubble->instance);
  bubble->followTarget->target = target;
  bubble->handler = bubble->instance->GetComponent<Dialogue3DHandler>();
  if (bubble->handler) {
    bubble->followTarget->visibleStatusHandler = {bubble->handler.Get(), &Dialogue3DHandler::UpdateVisibleStatus};
  }
  return bubble;
}

void UIDialogue3DHandler::OnCloseDialogue3D(Ref<SceneObject> go) {
  if (const auto found = container_.find(go); found != container_.end()) UIParts::Show(found->second->instance, false);
}

void UIDialogue3DHandler::OnDestroyDialogue3D(Ref<SceneObject> go) {
  // The entry leaves the map before its object is destroyed, and the extracted node keeps the
  // record alive until the function ends. A second event for the same object finds nothing and
  // returns.
  const auto entry = container_.extract(go);
  if (!entry) return;
  Destroy(entry.mapped()->instance);
  ObjectPool<Dialogue3DInfo>::Release(entry.mapped());
}

}  // namespace quillmoor
