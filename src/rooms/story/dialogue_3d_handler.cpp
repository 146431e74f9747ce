#include "rooms/story/dialogue_3d_handler.hpp"

#include "characters/player/player.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/widgets/text/label.hpp"
#include "engine/widgets/text/rich_text.hpp"
#include "rooms/room/room_static.hpp"

namespace quillmoor {
namespace {

void Show(Ref<SceneObject> part, bool shown) {
  if (part) part->SetActive(shown);
}

}  // namespace

ENGINE_TYPE(Dialogue3DHandler, Component) {
  type.Field("textInverval", &Dialogue3DHandler::textInverval)
      .Field("visibleDiatance", &Dialogue3DHandler::visibleDiatance)
      .Field("plainTextRoot", &Dialogue3DHandler::plainTextRoot)
      .Field("richTextRoot", &Dialogue3DHandler::richTextRoot);
}

void Dialogue3DHandler::Created() {
  if (plainTextRoot) plainText_ = GetComponentInChildren<Label>(Inactive::Include);
  if (richTextRoot) richText_ = GetComponentInChildren<RichText>(Inactive::Include);
  sqrVisDis_ = visibleDiatance * visibleDiatance;
}

void Dialogue3DHandler::Begin(std::span<const std::string> texts, bool isRichText, Ref<Transform> owner) {
  if (texts.empty()) return;
  texts_.assign(texts.begin(), texts.end());
  owner_ = owner;
  isRichText_ = isRichText;
  isRunning_ = true;
  ticker_ = 0.0f;
  textIndex_ = 0;
  GetObject().SetActive(true);
  Tick();
}

void Dialogue3DHandler::Tick() {
  if (!isRunning_) return;
  ticker_ -= Time::Delta();
  if (ticker_ > 0.0f) return;

  ticker_ += textInverval;
  if (textIndex_ < texts_.size()) return ShowText(texts_[textIndex_++]);
  isRunning_ = false;
  GetObject().SetActive(false);
}

void Dialogue3DHandler::ShowText(const std::string& text) {
  Show(isRichText_ ? plainTextRoot : richTextRoot, false);
  if (isRichText_ && richText_) {
    Show(richTextRoot, IsInVisibleDistance());
    richText_->SetText(text);
    richText_->LayOut();
  } else if (!isRichText_ && plainText_) {
    Show(plainTextRoot, IsInVisibleDistance());
    plainText_->SetText(text);
  }
}

bool Dialogue3DHandler::IsInVisibleDistance() const {
  const Ref<Player> hero = RoomStatic::GetSelfPlayer();
  if (!owner_ || !hero) return true;
  return (hero->GetTransform().GetPosition() - owner_->GetPosition()).SqrMagnitude() <= sqrVisDis_;
}

void Dialogue3DHandler::UpdateVisibleStatus(bool vis) { Show(isRichText_ ? richTextRoot : plainTextRoot, vis); }

}  // namespace quillmoor
