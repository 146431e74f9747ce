/*
 * Runs an actor from its creation through its lives in a pool to its destruction, and passes
 * locks, commands and early network records on to its components. Created gathers the components,
 * FirstTick completes the setup, and OnSpawned and OnDespawned clear what belongs to a single
 * life. The flag locked_ is shared by Tick and both lock methods. The flags initialized_ and
 * aiLoaded_ together hold back a replica's pending records until both are set.
 */
#include "characters/entity/character.hpp"

#include "characters/appearance/face_controller.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/physics/capsule_controller.hpp"
#include "foundation/collections/scratch_list.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/util/collider_util.hpp"
#include "foundation/util/component_util.hpp"
#include "foundation/util/hierarchy_util.hpp"
#include "render/effects/renderer_holder.hpp"
#include "replication/character_sync_manager.hpp"
#include "rooms/preloading/fx_preloader.hpp"
#include "rooms/room/room_static.hpp"
#include "statemachine/ai/ai_behavior_manager.hpp"
#include "statemachine/animation/animation_receivers.hpp"
#include "statemachine/fighting/attack_state_ex.hpp"
#include "statuseffects/status_controller.hpp"
#include "statuseffects/status_effect_repository.hpp"
#include "ui/audio/fmod_audio_source.hpp"

namespace quillmoor {

ENGINE_TYPE(Character, NetObject) {
  type.Field("shadowPrefab", &Character::shadowPrefab)
      .Field("shadowOffset", &Character::shadowOffset)
      .Field("shadowScale", &Character::shadowScale)
      .Field("enablePlanarShadow", &Character::enablePlanarShadow)
      .Field("projectileLaunchPoint", &Character::projectileLaunchPoint);
}

ENGINE_TYPE(NPC, Character) {}

Character::Character() = default;

Character::~Character() = default;

void Character::Created() {
  NetObject::Created();
  SceneObject& object = GetObject();
  bodyRadius = CommonExtern::GetColliderRadius(object);
  bodyHeight = CommonExtern::GetColliderHeight(object);
  effectRepository = std::make_unique<StatusEffectRepository>(GetTransform());

  aiBehaviorManager = GetComponent<AIBehaviorManager>();
  if (aiBehaviorManager) aiBehaviorManager->onAIRefreshed += {this, &Character::OnAIRefreshed};
  statusController = GetComponent<StatusController>();
  characterController = GetComponent<CapsuleController>();
  rendererHolder = CommonExtern::AddComponentSafe<RendererHolder>(object);
  faceController = GetComponentInChildren<FaceController>();
  moveAgent = GetComponent<CharacterMoveAgent>();
  audioSource = FmodAudioSource::On(object);
  characterCollider = GetComponent<Collider>();

  CollectMaterials();
  if (!enablePlanarShadow && shadowPrefab) CreateBlobShadow();
  // Setup comes last because it receives the whole character, whose component references and
  // effectRepository are filled by then.
  if (statusController) statusController->Setup(this);
}

void Character::FirstTick() {
  cmdTranslator = GetComponent<CharacterCommandTranslator>();
  // The optional tells "not set" from the origin, so a position given before the first frame is
  // kept, even if it is zero.
  if (!initialPosition_) initialPosition_ = GetTransform().GetPosition();
  CommonExtern::SetLayerIncludeChildren(GetObject(), GetObject().GetLayer());
  InitUI();
}

void Character::Tick() {
  UpdateRenderingRelevant();
  // The speed is in units per second: at 4 and a frame of 0.02 s, the step is 0.08 along the
  // character's forward direction.
  if (!locked_ && simulateMove) moveAgent->Move(GetTransform().Forward() * movementSpeed * Time::Delta());
}

void Character::OnSpawned() {
  NetObject::OnSpawned();
  // Raised before onSpawned fires, so listeners already see the new number. Code that stored an
  // earlier life() can compare the two to notice that the object has been reused.
  ++life_;
  locked_ = false;
  triggeredDialogue3Ds_.clear();
  onSpawned();
}

void Character::OnDespawned() {
  NetObject::OnDespawned();
  superior_ = nullptr;
  subordinates_.clear();
  // As if told by the network, or a replica would carry its effects into its next life.
  RemoveAllStatusEffects(true);
  CloseDialogue3D();
  ResetMaterials();
}

void Character::Destroyed() {
  RoomStatic::RemoveCharacter(this);
  UnintUI();
  // With true, as on despawning, a replica may clear its effects as well. The base is torn down
  // after this, in the reverse order of Created.
  RemoveAllStatusEffects(true);
  NetObject::Destroyed();
}

void Character::UnintUI() { Messenger::Broadcast(MessengerEvents::ON_DESTROY_DIALOGUE3D, Ref(&GetObject())); }

// An AI manager that is still dirty counts as building too; without a manager the base alone
// decides.
bool Character::isBuilding() const {
  return NetObject::isBuilding() || (aiBehaviorManager && aiBehaviorManager->isDirty());
}

void Character::LockCharacter(bool lock) {
  locked_ = lock;
  fsm->SetActive(!lock);
  // The state is paused first, or it would take its cancelled walk for a finished one and skip a waypoint.
  if (const auto state = GetCurrentState<GameObjectBaseState>(); state && lock) state->Pause();
  // This runs on unlocking as well, so timed moves left in the agent are dropped before the state
  // resumes.
  if (moveAgent) moveAgent->Stop();
  if (const auto state = GetCurrentState<GameObjectBaseState>(); state && !lock) state->Resume();
}

void Character::LockCharacterAI(bool lock) {
  // On a slave this gives false whatever `lock` says, so Tick goes on simulating its walk. The
  // agent's timed moves are dropped either way.
  locked_ = lock && !syncAgent.isSlave();
  if (moveAgent) moveAgent->Stop();
}

void Character::ResetNetworkRole() {
  NetObject::ResetNetworkRole();
  // A character that ends up as a slave loses any lock from its former role, which also switches
  // its machine on and resumes its state.
  if (syncAgent.isSlave()) LockCharacter(false);
}

void Character::AddSubordinate(Ref<Character> subordinate) {
  // Null and repeated entries are ignored, so a command to the subordinates reaches each of them
  // once.
  if (!subordinate || std::ranges::count(subordinates_, subordinate) > 0) return;
  subordinates_.push_back(subordinate);
  subordinate->SetSuperior(this);
}

void Character::RemoveSubordinate(Ref<Character> subordinate) {
  std::erase(subordinates_, subordinate);
  // The link is cut only if it still points here. If A and then B add the same subordinate and A
  // removes it, it stays under B.
  if (subordinate && subordinate->GetSuperior() == this) subordinate->SetSuperior(nullptr);
}

void Character::SendCharacterCommand(const CharacterCommand& cmd) {
  // GetSuperior returns the character itself when it has no superior, so the command then comes
  // back to the sender.
  if (cmd.target == CharacterCommand::Target::Superior) return SendCharacterCommand(GetSuperior(), cmd.command);
  // The loop does not walk subordinates_ itself, because a receiver's handler may add or remove
  // subordinates and so invalidate the iteration.
  for (const Ref<Character>& subordinate : ScratchList(subordinates_)) SendCharacterCommand(subordinate, cmd.command);
}

void Character::SendCharacterCommand(Ref<Character> target, const std::string& cmd) {
  Character* receiver = target.Get();
  if (!receiver || !receiver->onCharacterCommand) return;
  // The receiver's translator is used, not the sender's, so two subordinates can take the same
  // word differently. Before the receiver's first frame it has no translator and hears the raw
  // command.
  const std::string finalCmd = receiver->cmdTranslator ? receiver->cmdTranslator->Translate(cmd) : cmd;
  receiver->onCharacterCommand(finalCmd);
  Log::Info("Character command. target: {0}, rawCmd: {1}, finalCmd: {2}", receiver->GetName(), cmd, finalCmd);
}

void Character::IgnoreNextAnimBlend() {
  if (const auto callback = GetComponent<LegacyAnimationCallback>()) callback->ignoreTransTimeOnce = true;
}

int Character::GetCurrentStateAnimationFrameDiff() const {
  const auto state = GetCurrentState<AnimationBasedState>();
  return state ? state->GetAnimationFrameDiff() : 0;
}

int Character::GetCurrentFuryIncReqID() const {
  const auto attack = GetCurrentState<AttackStateEx>();
  return attack ? attack->furyIncReqID : 0;
}

int Character::GetCurrentHitsIncReqID() const {
  const auto attack = GetCurrentState<AttackStateEx>();
  return attack ? attack->hitsIncReqID : 0;
}

int Character::GetCurrentSPIncReqID() const {
  const auto attack = GetCurrentState<AttackStateEx>();
  return attack ? attack->spIncReqID : 0;
}

void Character::CollectPreloadFXInfos(std::set<std::string>& preloadFXInfos) {
  FXPreloadHelper::CollectPreloadFXInfos(preloadFXInfos, GetComponent<AIBehaviors>());
}

void Character::CollectPreloadPuppetInfos(std::set<int>& puppetIDs) {
  // The machine is looked up anew because preloading also asks templates, which have had no `Created`.
  for (const Ref<AttackStateEx>& attack : GetComponent<AIBehaviors>()->GetStates<AttackStateEx>()) {
    // The set keeps a single entry for a puppet that several attacks name.
    for (const auto& puppet : attack->puppets) puppetIDs.insert(puppet.puppetID);
  }
}

void Character::OnCharacterInitialized() {
  initialized_ = true;
  // Without a manager no refresh will ever report the AI as loaded, and a replica's records would
  // wait for good.
  if (!aiBehaviorManager) aiLoaded_ = true;
  ApplyPendingNetEvents();
}

void Character::OnAIRefreshed() {
  aiLoaded_ = true;
  ApplyPendingNetEvents();
}

void Character::ApplyPendingNetEvents() {
  // Initialisation and the AI refresh may come in either order; whichever comes second passes this
  // test. A later refresh passes it again.
  if (initialized_ && aiLoaded_ && syncAgent.isSlave()) CharacterSyncManager::Instance().ApplyPendingEvents(*this);
}

}  // namespace quillmoor
