/*
 * Loads the whole catalog on trial, so that broken assets and references show up while packing.
 * Loading an entry follows its references depth first and notes each target in the entry. The
 * objects made stay alive until the trial ends, because the bakes that follow work on the root
 * objects among them.
 */
#include "pack/linker.hpp"

#include "engine/assets/asset_builder.hpp"

namespace quillmoor::pack {
namespace {

using namespace engine;

class TrialLoad {
 public:
  TrialLoad(Catalog& catalog, Problems& problems) : catalog_(catalog), problems_(problems) {}

  ~TrialLoad() {
    for (const Ref<Object>& object : made_) DestroyImmediate(object);
  }

  /// Empty for an asset that has a problem, which its users need not repeat.
  AssetRef<Object> Load(CatalogEntry& entry) {
    // The entry is noted before it is loaded, so a circle of references ends here instead of
    // recursing for ever.
    const auto [loaded, isNew] = loaded_.try_emplace(&entry);
    if (!isNew) return loaded->second;

    EntryLinker linker(*this, entry);
    const bool sound = problems_.Attempt(entry.asset.path, [&] {
      AssetBuilder builder(entry.asset, linker);
      // Stored before Fill, which may follow references back to this entry and then needs the
      // object already.
      loaded->second = builder.Result();
      builder.Fill();
    });
    if (!sound) loaded->second = nullptr;
    return loaded->second;
  }

  void Bake(CatalogEntry& entry) {
    const auto findRoots = [this](const DataNode& reference) {
      // Scenes go first: a reference that fits both a scene and a template means the scene.
      const CatalogEntry* source = catalog_.FindScene(reference);
      if (!source) source = catalog_.Find(reference, TypeOf<SceneObject>());
      if (!source) reference.Fail("there is no scene or template '" + reference.AsText() + "'");
      return roots_[source];
    };
    problems_.Attempt(entry.asset.path, [&] { entry.asset.bytes = entry.bake(findRoots); });
  }

 private:
  class EntryLinker final : public AssetLinker {
   public:
    EntryLinker(TrialLoad& trial, CatalogEntry& entry) : trial_(trial), entry_(entry) {}

    // Nothing at all means that the catalog has no such asset. A null reference means that the
    // asset exists but failed to load or, in a circle, has no object yet.
    std::optional<AssetRef<Object>> Link(const DataNode& reference, const TypeInfo& wanted) override {
      CatalogEntry* target = trial_.catalog_.Find(reference, wanted);
      if (!target) return std::nullopt;
      entry_.references[ReferenceKey(wanted.name, reference.AsText())] = target;
      return trial_.Load(*target);
    }

    void Made(Object& object) override {
      trial_.made_.emplace_back(object);
      // Collected for each entry, since a scene can have several roots.
      if (auto* root = Cast<SceneObject>(&object)) trial_.roots_[&entry_].emplace_back(root);
    }

   private:
    TrialLoad& trial_;
    CatalogEntry& entry_;
  };

  Catalog& catalog_;
  Problems& problems_;
  std::map<const CatalogEntry*, AssetRef<Object>> loaded_;
  std::map<const CatalogEntry*, std::vector<Ref<SceneObject>>> roots_;
  std::vector<Ref<Object>> made_;
};

}  // namespace

void LinkAssets(Catalog& catalog, Problems& problems) {
  TrialLoad trial(catalog, problems);
  for (CatalogEntry& entry : catalog.Entries()) trial.Load(entry);
  // Bakes need the roots of other entries, so they start only when all entries have loaded without
  // a problem.
  problems.ThrowIfAny();
  for (CatalogEntry& entry : catalog.Entries()) {
    if (entry.bake) trial.Bake(entry);
  }
}

}  // namespace quillmoor::pack
