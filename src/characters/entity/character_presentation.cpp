/*
 * Handles what a player sees and hears of a character: rendering, shadow, materials, spring bones,
 * dialogue, effects and sounds. CollectMaterials flattens the child renderers' materials into
 * lists, and SetMaterials and ResetMatGlowColors later work by position in them, so collecting has
 * to come first. Dialogue leaves as broadcast events that carry the character's scene object,
 * while effects and sounds go straight to their managers.
 */
#include "characters/entity/character.hpp"
#include "engine/animation/spring_bones.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/renderers/renderer.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/instantiate.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/settings/game_consts.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "foundation/util/collider_util.hpp"
#include "foundation/util/hierarchy_util.hpp"
#include "foundation/util/math_helper.hpp"
#include "render/camera/game_main_camera.hpp"
#include "render/effects/fx_manager.hpp"
#include "render/effects/renderer_holder.hpp"
#include "render/shadows/shadow.hpp"
#include "ui/audio/sound_manager.hpp"

namespace quillmoor {

void Character::EnableRender(bool enabled) {
  NetObject::EnableRender(enabled);
  EnableShadow(enabled);
}

void Character::EnableShadow(bool enabled) {
  if (shadow && shadowAvaiable_) shadow->GetObject().SetActive(enabled);
}

// Making the shadow available again does not show it; that takes another EnableShadow(true). Calls
// to EnableShadow in the meantime are dropped, not remembered.
void Character::SetShadowAvailable(bool available) {
  shadowAvaiable_ = available;
  if (!available && shadow) shadow->GetObject().SetActive(false);
}

// Without a Shadow component on the prefab the instance stays attached but `shadow` is null, and
// the calls that show or hide it do nothing.
void Character::CreateBlobShadow() {
  const Ref<SceneObject> blob = Instantiate(shadowPrefab);
  CommonExtern::AttachToParent(blob->GetTransform(), GetTransform());
  shadow = blob->GetComponent<Shadow>();
  if (shadow) shadow->Setup(*this, shadowOffset, shadowScale);
}

void Character::UpdateRenderingRelevant() {
  if (enablePlanarShadow) UpdatePlannerShadow();
}

bool Character::IsGlowColorMaterial(Ref<Material> material) { return material && material->HasProperty(GlowColor); }

// Lists the slots renderer by renderer, the order in which SetMaterials deals them out again. It
// appends without clearing, so a second call would list the slots twice.
void Character::CollectMaterials() {
  characterRenderers_ = GetComponentsInChildren<Renderer>();
  for (const Ref<Renderer>& renderer : characterRenderers_) {
    for (const AssetRef<Material>& material : renderer->GetMaterials()) {
      // An empty slot is listed too, which keeps one entry per slot. The check below then leaves
      // it out of the glow lists, since a null material never counts as glowing.
      materials_.push_back(material);
      if (!IsGlowColorMaterial(material)) continue;
      glowColorMaterials_.push_back(material);
      originMatColors_.push_back(material->GetColor(GlowColor));
    }
  }
  originMaterials_ = materials_;
}

void Character::SetMaterials(std::vector<AssetRef<Material>> mats) {
  // A renderer may have gained slots since the materials were counted.
  std::size_t slots = 0;
  // A renderer that is gone counts no slots. More slots than materials would carry the loop below
  // past the end of `mats`, so that is refused here, before anything has changed.
  for (const Ref<Renderer>& renderer : characterRenderers_) slots += renderer ? renderer->sharedMaterials.size() : 0;
  if (mats.size() != materials_.size() || slots > mats.size()) {
    return Log::Error("Materials count does not match character's materials count");
  }

  GameMainCamera::Instance().OnSetCharacterMaterials(characterCollider);
  auto next = mats.begin();
  for (const Ref<Renderer>& renderer : characterRenderers_) {
    if (!renderer) continue;
    // Each renderer takes as many materials as it has slots. With 2 slots and then 1, the first
    // gets entries 0 and 1 and moves `next` to 2, and the second gets entry 2.
    const auto first = std::exchange(next, next + std::ssize(renderer->sharedMaterials));
    renderer->SetMaterials({first, next});
  }
  // Only what the renderers now wear counts, should they have lost slots.
  materials_.assign(mats.begin(), next);
  glowColorMaterials_.clear();
  std::ranges::copy_if(materials_, std::back_inserter(glowColorMaterials_), &IsGlowColorMaterial);
  rendererHolder->RefreshRenderData();
}

// Materials and recorded colors are paired by index. The two lists can differ in length once
// SetMaterials has rebuilt the first, so the loop ends with the shorter.
void Character::ResetMatGlowColors() {
  for (std::size_t i = 0; i < std::min(glowColorMaterials_.size(), originMatColors_.size()); ++i) {
    if (glowColorMaterials_[i]) glowColorMaterials_[i]->SetColor(GlowColor, originMatColors_[i]);
  }
}

void Character::HandleSpringMangers() { StartTask(RecoverSprings()); }

// Stills the springs, then raises each back to the ratio it had, in proportion to the time passed.
// With a recovery time of 2 s and a ratio of 0.8, it stands at 0.2 after 0.5 s.
Task<> Character::RecoverSprings() {
  std::vector<std::pair<Ref<SpringBones>, float>> springs;
  for (const Ref<SpringBones>& bones : GetComponentsInChildren<SpringBones>()) {
    springs.emplace_back(bones, std::exchange(bones->dynamicRatio, 0.0f));
  }

  const float recoveryTime = GameGlobalSettings::Instance->characterOptions.springDynamicRatioRecoveryTime;
  float time = 0.0f;
  // The body runs at least once, so even a recovery time of 0 gives the ratios back at the end of
  // a frame.
  do {
    co_await EndOfFrame();
    time += Time::Delta();
    for (const auto& [bones, ratio] : springs) {
      // Bones can be destroyed during the wait, hence the check. The comparison caps the factor at
      // 1 and keeps a recovery time of 0 from being divided by.
      if (bones) bones->dynamicRatio = ratio * (recoveryTime > time ? time / recoveryTime : 1.0f);
    }
  } while (time < recoveryTime);
}

void Character::OpenDiagloue3D(std::string_view dialogueID, std::optional<Dialogue3DOptions> options) {
  // The roll comes before the record of one-time dialogues, so a failed roll does not use up the
  // only showing.
  if (options && !MathHelper::TestRatio(options->probability)) return;
  if (options && options->triggerOnce) {
    if (std::ranges::count(triggeredDialogue3Ds_, dialogueID) > 0) return;
    triggeredDialogue3Ds_.emplace_back(dialogueID);
  }
  OpenDialouge3D(dialogueID, OpenDialogueEventArgs::TextType::DialogueID);
}

void Character::OpenDialouge3D(std::string_view text, OpenDialogueEventArgs::TextType textType) {
  Messenger::Broadcast(MessengerEvents::ON_OPEN_DIALOGUE3D,
                       OpenDialogueEventArgs{.go = GetObject(),
                                             .target = GetFloatingPivot(GameConsts::FLOATING_DIALOGUE3D_PIVOT),
                                             .text = std::string(text),
                                             .textType = textType});
}

void Character::OpenDialogue3DWithText(std::string_view text, bool isRichText) {
  using enum OpenDialogueEventArgs::TextType;
  OpenDialouge3D(text, isRichText ? RichText : PlainText);
}

void Character::CloseDialogue3D() { Messenger::Broadcast(MessengerEvents::ON_CLOSE_DIALOGUE3D, Ref(&GetObject())); }

Ref<Transform> Character::GetFloatingPivot(std::string_view name) {
  const auto& options = GameGlobalSettings::Instance->characterOptions;
  // Only the floating text pivot has an offset of its own; any other name gets the HUD one.
  const float offset = name == GameConsts::FLOATING_TEXT_PIVOT ? options.floatingPivotOffset : options.hudPivotOffset;
  return UtilEx::GetFloatingPivot(GetTransform(), name, offset);
}

void Character::PlayFX(std::string_view fxName, bool bindRotation) {
  PlayFX(fxName, FXBindType::Actor, {}, bindRotation, Vector3::zero, Vector3::zero, Vector3::one);
}

void Character::PlayFX(std::string_view fxName, FXBindType bindType, std::string_view boneName, bool bindRotation,
                       Vector3 offset, Vector3 rotation, Vector3 scale) {
  // Shared, so that its texts keep their storage; it is done with once it has been exported.
  static BaseFX fxData;
  // The object still holds the last effect's values, so even empty arguments have to be written: a
  // skipped bone name would leave the previous effect's bone in place.
  fxData.stateFXName = fxName;
  fxData.bindType = bindType;
  fxData.bindBoneName = boneName;
  fxData.bindRotation = true;
  fxData.translate = offset;
  fxData.rotation = rotation;
  fxData.scale = scale;
  FXManager::Instance().Play(fxData.ExportFXInfo(GetObject(), false));
}

void Character::PlaySound(std::string_view soundName, float volume) {
  SoundManager::Instance->PlaySound(audioSource, FmodAudioClip{std::string(soundName)}, volume);
}

void Character::PauseAllSound(bool pause) { SoundManager::PauseAllAudio(audioSource, pause); }

}  // namespace quillmoor
