#pragma once

#include <array>

#include "content/resources/resource.hpp"
#include "content/tables/character_records.hpp"
#include "engine/scene/transform.hpp"
#include "render/effects/held_fx.hpp"

namespace engine {
class SkinnedMeshRenderer;
}

namespace quillmoor {

class AIBehaviorManager;
class Player;
class ResourceManager;
struct AILoadInfo;

/// Dresses a hero. The meshes of a head and a body are copied onto the hero's own skeleton; an ornament and the weapons
/// are attached. Once they are on, it loads the AIs that the weapon calls for, and with those the build is complete.
/// A part that is missing never holds the build up.
class CharacterCustomization : public Component {
 public:
  enum class EquipFXPos { Head, Body };
  using Done = Delegate<void()>;
  using PetCallback = Delegate<void(AssetRef<Object> prefab, Ref<SceneObject> instance)>;

  /// Gives the loads that this started.
  std::vector<ResourcePtr> Setup(const CustomizationConfig& config);
  bool isBuilding() const { return setup_; }

  /// These give the load, or null when none was needed. The callback comes when the part is on, which may be at once.
  /// Of several requests for one part, the last counts.
  ResourcePtr ChangeHead(const std::string& resName, Done callback);
  ResourcePtr ChangeBody(const std::string& resName, Done callback);
  ResourcePtr ChangeOrnament(const std::string& resName, Done callback);
  ResourcePtr ChangeWeapon(const std::string& resName, Done callback);

  void EnableWeapon(bool enabled);
  WeaponType GetWeaponType() const { return data.weapon.weaponType; }

  Ref<SceneObject> GetPet() const { return data.pet.resObj; }
  void DestroyPet();
  /// Makes a character beside the hero. It stays only if `buildPet` accepts it.
  void NewPet(const std::string& resName, Ref<SceneObject> resObj, Delegate<bool(Ref<SceneObject>)> buildPet,
              PetCallback callback);

  void Created() override;
  void Enabled() override { ShowEquipFXs(true); }
  void Disabled() override { ShowEquipFXs(false); }
  void Tick() override;
  void Destroyed() override;

  /// The first skinned mesh under each of these is replaced.
  Ref<SceneObject> headNode;
  Ref<SceneObject> bodyNode;
  Ref<Transform> ornamentRoot;
  Ref<Transform> mainWeaponRoot;
  Ref<Transform> secondaryWeaponRoot;

  CustomizationData data;  ///< What is being worn.
  Done onSetupCompleted;   ///< Runs once.

 private:
  struct EquipFX {
    HeldFX fx;
    int request = 0;  ///< Counts the changes, so that the effect of an earlier piece is known when it arrives.
  };

  using Loaded = Delegate<void(AssetRef<SceneObject>)>;
  using Loader = ResourcePtr (ResourceManager::*)(const std::string&, ResourceCallback);

  ResourcePtr LoadResource(Loader loader, const std::string& resName, Loaded loaded);
  /// Records the name in `part`, loads it as equipment, and wears it unless another has been asked for meanwhile.
  template <class Part>
  ResourcePtr LoadPart(Part& part, const std::string& resName, Loaded wear, Done callback);

  ResourcePtr ChangeSkin(ResInfo& part, Ref<SceneObject> node, EquipFXPos pos, const std::string& resName,
                         Done callback);
  void CopySkin(Ref<SceneObject> prefab, const std::string& resName, SkinnedMeshRenderer& target, EquipFXPos pos);
  Ref<SceneObject> Attach(Ref<SceneObject> prefab, Ref<Transform> root);
  void WearWeapon(AssetRef<SceneObject> prefab);
  void ApplyFlowLighting();
  void SetEquipFX(EquipFXPos pos, const SceneObject& source);
  void ShowEquipFXs(bool visible);

  void LoadCharacterAIs();
  void HandOverAI(const AILoadInfo& info, Ref<SceneObject> aiTemplate);
  void OnAILoaded(const std::string& aiName);
  void FinishWhenAIsAreIn();
  void FinishSetup();

  Ref<AIBehaviorManager> aiMgr_;
  Ref<Player> player_;
  bool setup_ = false;
  bool requestingAIs_ = false;
  bool aisOutdated_ = false;  ///< The AIs under way are those of an earlier `Setup`.
  std::vector<std::string> resLoading_;
  std::vector<std::string> remainAIResToLoad_;
  std::array<EquipFX, 2> fxInsMap_;  ///< By `EquipFXPos`.
};

}  // namespace quillmoor
