/*
 * Small components that turn widget callbacks into game actions. Three of them look up a toggle,
 * button or text input on their own object and subscribe to it, while LoadRuleUIOnClick receives
 * its click as a message. UIMoveToNpc alone defers its work: Run sets a flag, and LateTick turns
 * it into one call of RunImmediately.
 */
#include "ui/input/control_helpers.hpp"

#include "app/facades/character_helper.hpp"
#include "characters/player/player.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/widgets/controls/button.hpp"
#include "engine/widgets/controls/text_input.hpp"
#include "engine/widgets/controls/toggle.hpp"
#include "engine/widgets/input/widget_events.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/util/safe_call.hpp"
#include "framework/lua_function_helper.hpp"
#include "rooms/room/room_static.hpp"

namespace quillmoor {
namespace {

void SetAllEnabled(const std::vector<Ref<Component>>& colliders, bool enabled) {
  for (const Ref<Component>& collider : colliders) {
    // Null entries are skipped, so the lists may have gaps.
    if (collider) collider->SetEnabled(enabled);
  }
}

}  // namespace

ENGINE_TYPE(UIToggledCollider, Component) {
  type.Field("activate", &UIToggledCollider::activate).Field("deactivate", &UIToggledCollider::deactivate);
}

ENGINE_TYPE(UIMoveToNpc, Component) {
  type.Field("npcName", &UIMoveToNpc::npcName)
      .Field("enableUIName", &UIMoveToNpc::enableUIName)
      .Field("autoBindButton", &UIMoveToNpc::autoBindButton);
}

ENGINE_TYPE(UIInputHelper, Component) {}

ENGINE_TYPE(LoadRuleUIOnClick, Component) {
  type.Field("ruleID", &LoadRuleUIOnClick::ruleID).Message(WidgetEvent::click, &LoadRuleUIOnClick::OnClick);
}

void UIToggledCollider::Created() {
  if (const Ref<Toggle> toggle = GetComponent<Toggle>()) toggle->onChange += {this, &UIToggledCollider::OnToggled};
}

void UIToggledCollider::OnToggled() {
  // The subscription outlives a disabling of this component, so the state is tested at each call.
  if (!IsEnabled()) return;
  const bool on = GetComponent<Toggle>()->GetValue();
  SetAllEnabled(activate, on);
  SetAllEnabled(deactivate, !on);
}

void UIMoveToNpc::Created() {
  const Ref<Button> button = GetComponent<Button>();
  if (autoBindButton && button) button->onClick += {this, &UIMoveToNpc::Run};
}

void UIMoveToNpc::LateTick() {
  if (isDirty_) RunImmediately();
}

void UIMoveToNpc::RunImmediately() {
  // Cleared first: a direct call also settles a Run that is still waiting, and a Run made by a
  // listener during the broadcast stays set for a later LateTick.
  isDirty_ = false;
  if (const Ref<Player> hero = RoomStatic::GetSelfPlayer()) CharacterHelper::StopMove(hero->GetName());
  Messenger::Broadcast(MessengerEvents::ON_MOVE_TO_NPC, enableUIName, npcName);
}

void UIInputHelper::FirstTick() {
  if (const Ref<TextInput> input = GetComponent<TextInput>()) {
    // The delegate is read when the input submits, so one assigned after FirstTick is used too.
    input->onSubmit += Guarded(this, [this] { CommonExtern::SafeCall(onSubmit); });
  }
}

void LoadRuleUIOnClick::OnClick() {
  if (!ruleID.empty()) CommonExtern::SafeCall(LuaFunctionHelper::OpenRuleUI, ruleID);
}

}  // namespace quillmoor
