#pragma once

#include "engine/core/asset.hpp"
#include "foundation/util/hierarchy_util.hpp"
#include "foundation/vocabulary/effect_records.hpp"

// Components that designers place to have objects made from templates. A missing template is skipped.
namespace quillmoor {

/// Puts an instance under its own object, under each of its children, or both. It loads once.
class GameObjectDynamicLoader : public Component {
 public:
  /// For both, its own new instance counts among the children.
  enum class InstantiationMode { InstantiateForSelf, InstantiateForChildren, InstantiateForBoth };
  enum class AutoLoadMode { OnAwake, OnStart };

  void Load();
  bool loaded() const { return loaded_; }

  void Created() override;
  void FirstTick() override;

  AssetRef<SceneObject> prefab;
  InstantiationMode mode = InstantiationMode::InstantiateForSelf;
  std::string alias;       ///< The instances' name; by default "parent+template+index".
  bool syncLayer = false;  ///< The instances take their parents' layers.
  bool autoLoad = true;
  AutoLoadMode autoLoadMode = AutoLoadMode::OnStart;
  AttachScaleMode scaleMode = AttachScaleMode::Identify;

 private:
  void InstantiatePrefab(Transform& parent, int index);

  bool loaded_ = false;
};
ENGINE_ENUM(GameObjectDynamicLoader::InstantiationMode, InstantiateForSelf, InstantiateForChildren, InstantiateForBoth)
ENGINE_ENUM(GameObjectDynamicLoader::AutoLoadMode, OnAwake, OnStart)

/// Makes a part of a screen when the scripts first ask for it, and stacks it at `depth`.
class UIDynamicLoader : public Component {
 public:
  /// Logs, and gives none, without a template.
  Ref<Transform> LoadUI();
  void Execute() {}
  /// Destroys the instance at once.
  void RevertOnSave(Ref<SceneObject> object);

  AssetRef<SceneObject> prefab;
  int depth = 1000;
  bool syncLayer = true;
  Ref<SceneObject> instance;

 private:
  void StackInstance();
};

/// Attaches fixed ornaments on creation.
class SimpleOrnamentLoader : public Component {
 public:
  struct OrnamentInfo {
    AssetRef<SceneObject> ornament;
    Ref<Transform> root;  ///< By default the loader's own object.
  };

  void Created() override;

  std::vector<OrnamentInfo> ornaments = {{}};
};

/// Makes the characters that accompany its own.
class SubordinateLoader : public Component {
 public:
  struct SubordinateContext {
    AssetRef<SceneObject> prefab;
    Vector3 bornOffset;    ///< Along the superior's own axes.
    Vector3 bornRotation;  ///< Euler degrees, added to the superior's.
  };

  void FirstTick() override;

  std::vector<SubordinateContext> subordiantes;
};

/// Keeps an effect in front of the main camera, whenever there is one.
class CameraFXLoader : public Component {
 public:
  Ref<SceneObject> root() const { return root_; }

  void Tick() override;

  AssetRef<SceneObject> fxObject;
  Vector3 localPosition;
  Vector3 localRotation;  ///< Euler degrees.

 private:
  Ref<SceneObject> root_;
};

/// The effect that comes with a piece of equipment.
class EquipmentFXLoader : public Component {
 public:
  /// The effect belongs to `owner`, and outlives the loader.
  void Load(Ref<SceneObject> owner, Delegate<void(Ref<SceneObject>)> callback);

  BaseFX baseFX;
};

}  // namespace quillmoor
