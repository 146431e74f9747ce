#pragma once

#include <set>

#include "characters/entity/character_command.hpp"
#include "characters/entity/character_move_agent.hpp"
#include "characters/entity/net_object.hpp"
#include "content/tables/status_effect_data.hpp"
#include "engine/core/math/color.hpp"
#include "foundation/vocabulary/dialogue_args.hpp"
#include "foundation/vocabulary/effect_records.hpp"
#include "foundation/vocabulary/status_effect_kinds.hpp"
#include "statemachine/support/blackboard.hpp"
#include "ui/audio/sound_player.hpp"

namespace engine {
class Material;
}

namespace quillmoor {

class AIBehaviorManager;
class FaceController;
class RendererHolder;
class Shadow;
class StatusController;
class StatusEffect;
class StatusEffectRepository;

/// Every actor with a body: heroes, monsters, puppets, guardian pets and NPCs. It gathers the components of its object
/// and offers what states, scripts and the room ask of any actor. Pools reuse characters many times.
class Character : public NetObject, public ISoundPlayer {
 public:
  static constexpr char GlowColor[] = "_GlowColor";

  Character();
  ~Character() override;

  /// While false, status effects can be neither added nor removed.
  virtual bool interactive() const { return true; }
  virtual bool autoMovable() const { return true; }
  bool isBuilding() const override;

  bool locked() const { return locked_; }
  /// Freezes the machine and pauses its state, in any role.
  void LockCharacter(bool lock);
  /// Stops the character without touching its machine. A replica is never locked this way.
  virtual void LockCharacterAI(bool lock);
  void ResetNetworkRole() override;

  /// Where it was at its first frame, unless it has been told otherwise.
  Vector3 initialPosition() const { return initialPosition_.value_or(Vector3::zero); }
  void SetInitialPosition(Vector3 position) { initialPosition_ = position; }

  // Looks.

  /// Of its own object; the children keep theirs.
  virtual void SetLayer(int layer) { GetObject().SetLayer(layer); }
  void EnableRender(bool enabled) override;
  void EnableShadow(bool enabled);
  void SetShadowAvailable(bool available);

  /// Of all body renderers, in order.
  const std::vector<AssetRef<Material>>& materials() const { return materials_; }
  const std::vector<AssetRef<Material>>& originMaterials() const { return originMaterials_; }
  const std::vector<Ref<Material>>& glowColorMaterials() const { return glowColorMaterials_; }
  const std::vector<Ref<Renderer>>& characterRenderers() const { return characterRenderers_; }
  static bool IsGlowColorMaterial(Ref<Material> material);
  /// One material for each slot of each body renderer. Any other count is refused with an error.
  void SetMaterials(std::vector<AssetRef<Material>> mats);
  void ResetMaterials() { SetMaterials(originMaterials_); }
  void ResetMatGlowColors();

  /// Stiffens the spring bones and lets them recover, so that they do not fly about when the hero is put on show.
  void HandleSpringMangers();
  void IgnoreNextAnimBlend();

  // Status effects. A replica adds and removes them only when `isSyncing`.

  /// An `effectTime` above 0 replaces the effect's duration.
  bool AddStatusEffect(std::string_view effectName, float effectTime, std::shared_ptr<StatusEffectData> data,
                       Ref<SceneObject> maker, std::string_view triggerBuffName, bool isSyncing);
  bool AddStatusEffect(std::string_view effectName, Ref<SceneObject> maker, std::string_view triggerBuffName = {});
  bool AddStatusEffect(std::string_view effectName, float effectTime, Ref<SceneObject> maker,
                       std::string_view triggerBuffName = {});
  bool AddStatusEffect(const std::shared_ptr<StatusEffectData>& data, Ref<SceneObject> maker,
                       std::string_view triggerBuffName = {});
  /// By its table row. Without a row it is an error, unless `loosely`: then it is added by name, for `time`.
  bool AddBuff(std::string_view name, int level, float time, BuffType type, Ref<SceneObject> goMaker,
               std::string_view triggerBuffName = {}, bool loosely = false);
  bool AddBuff(std::string_view name, int level, BuffType type, Ref<SceneObject> goMaker,
               std::string_view triggerBuffName = {}, bool loosely = false);

  void RemoveStatusEffect(std::string_view effectName, bool removeRemotely = false, bool isSyncing = false);
  void RemoveAllStatusEffects(bool isSyncing = false);
  void RemoveAllDebuffs(bool isSyncing = false);
  void RemoveBuffs(BuffType type);

  Ref<StatusEffect> GetStatusEffect(std::string_view effectName) const;
  bool ContainsStatusEffect(std::string_view effectName) const;
  bool ContainsDebuff() const;
  bool IsBuffAvailable(std::string_view buffName) const;
  /// Appends to `names`.
  void GetAllStatusEffectNames(std::vector<std::string>& names) const;
  /// Whether adding the effect would be news: it is absent, or can stack further.
  bool IsStatusTextAvailabled(std::string_view buffName) const;
  bool IsStatusEffectValidInScene() const;

  // Superior, subordinates and commands.

  /// Itself when it has none.
  Ref<Character> GetSuperior() { return superior_ ? superior_ : Ref<Character>(this); }
  virtual void SetSuperior(Ref<Character> superior) { superior_ = superior; }
  virtual void AddSubordinate(Ref<Character> subordinate);
  virtual void RemoveSubordinate(Ref<Character> subordinate);
  const std::vector<Ref<Character>>& subordinates() const { return subordinates_; }
  int GetSubordinateCount() const { return static_cast<int>(subordinates_.size()); }
  void SendCharacterCommand(const CharacterCommand& cmd);
  void SendCharacterCommand(Ref<Character> target, const std::string& cmd);

  // Speech bubbles, effects and sounds.

  void OpenDiagloue3D(std::string_view dialogueID, std::optional<Dialogue3DOptions> options = std::nullopt);
  void OpenDialouge3D(std::string_view text, OpenDialogueEventArgs::TextType textType);
  void OpenDialogue3DWithText(std::string_view text, bool isRichText);
  void CloseDialogue3D();
  /// What the character says on entering that state; empty for nothing.
  virtual std::string GetStateDialogueText(std::string_view stateName) { return {}; }
  /// A child above the body, which is made when it is first asked for.
  Ref<Transform> GetFloatingPivot(std::string_view name);

  /// The effect always turns with the character, whatever `bindRotation` says.
  void PlayFX(std::string_view fxName, bool bindRotation);
  void PlayFX(std::string_view fxName, FXBindType bindType, std::string_view boneName, bool bindRotation,
              Vector3 offset, Vector3 rotation, Vector3 scale);
  void PlaySound(std::string_view soundName, float volume);
  void PauseAllSound(bool pause);
  Ref<FmodAudioSource> GetAudioSource() override { return audioSource; }

  // Of the current state; 0 when it is not of the kind that has them.
  int GetCurrentStateAnimationFrameDiff() const;
  int GetCurrentFuryIncReqID() const;
  int GetCurrentHitsIncReqID() const;
  int GetCurrentSPIncReqID() const;

  virtual void CollectPreloadFXInfos(std::set<std::string>& preloadFXInfos);
  virtual void CollectPreloadPuppetInfos(std::set<int>& puppetIDs);

  /// A replica applies the records that came early once it has been initialised and has its AI.
  virtual void OnCharacterInitialized();
  void OnAIRefreshed();
  void ApplyPendingNetEvents();

  void Created() override;
  void FirstTick() override;
  void Tick() override;
  void Destroyed() override;
  void OnSpawned() override;
  void OnDespawned() override;
  /// Changes each time that a pool hands the object out, as a different character.
  int life() const { return life_; }

  AssetRef<SceneObject> shadowPrefab;  ///< A blob shadow, for a character without a planar one.
  Vector3 shadowOffset;
  float shadowScale = 1.0f;
  bool enablePlanarShadow = true;
  Ref<Transform> projectileLaunchPoint;

  // Found or made on creation. The first five are always there.
  Ref<CharacterMoveAgent> moveAgent;
  Ref<CapsuleController> characterController;
  Ref<Collider> characterCollider;
  Ref<RendererHolder> rendererHolder;
  Ref<FmodAudioSource> audioSource;
  Ref<AIBehaviorManager> aiBehaviorManager;
  Ref<StatusController> statusController;
  Ref<FaceController> faceController;
  Ref<Shadow> shadow;
  Ref<CharacterCommandTranslator> cmdTranslator;  ///< Found at the first frame.
  std::unique_ptr<StatusEffectRepository> effectRepository;

  float bodyRadius = 0.0f;  ///< Measured on creation.
  float bodyHeight = 0.0f;
  Vector3 fxScale = Vector3::one;  ///< Of the effects that are played on it.
  std::string fxClass;
  float movementSpeed = 0.0f;  ///< The current state sets these two.
  float rotationSpeed = 0.0f;
  bool simulateMove = false;  ///< Walks straight ahead every frame, as a replica does between records.
  BloackboardMemoryNoGC sharedData;

  Event<> onSpawned;
  Event<const std::string&> onCharacterCommand;

 protected:
  void InitNetwork() override;

  virtual void UpdateRenderingRelevant();
  virtual void UpdatePlannerShadow() {}
  virtual void InitUI() {}
  virtual void UnintUI();

  virtual void OnBuffAdding(Ref<SceneObject> maker, const std::string& buffName, StatusEffectType type,
                            std::string_view triggerBuffName) {}
  virtual void OnBuffAdded(Ref<SceneObject> maker, const std::string& buffName, StatusEffectType type,
                           std::string_view triggerBuffName, bool availableFloatingText) {}
  virtual void OnBuffRemoved(const std::string& buffName, StatusEffectType type) {}

  bool locked_ = false;
  bool initialized_ = false;
  bool aiLoaded_ = false;

 private:
  void CollectMaterials();
  void CreateBlobShadow();
  Task<> RecoverSprings();

  bool CanChangeStatusEffects(bool isSyncing) const;
  void OnStatusEffectAdded(StatusEffect& effect, Ref<SceneObject> maker, std::string_view triggerBuffName);
  void OnStatusEffectRemoved(StatusEffect& effect, bool removeRemotely);
  void OnAddStatusEffectRemotely(const CharacterSyncAgent::UserEvent& event);
  void OnRemoveStatusEffectRemotely(const CharacterSyncAgent::UserEvent& event);

  std::optional<Vector3> initialPosition_;
  bool shadowAvaiable_ = true;
  std::vector<std::string> triggeredDialogue3Ds_;
  Ref<Character> superior_;
  std::vector<Ref<Character>> subordinates_;

  std::vector<Ref<Renderer>> characterRenderers_;
  std::vector<AssetRef<Material>> materials_;
  std::vector<AssetRef<Material>> originMaterials_;
  std::vector<Ref<Material>> glowColorMaterials_;
  std::vector<Color> originMatColors_;
  int life_ = 0;
};

/// A character that neither fights nor follows.
class NPC : public Character {};

}  // namespace quillmoor
