/*
 * Keeps a list of all constructed assets in which each knows its own index, so that one can leave
 * in constant time.
 */
#include "engine/core/asset.hpp"

#include "engine/core/types/describe.hpp"

namespace engine {
namespace {

std::vector<Asset*>& Assets() {
  static auto& assets = *new std::vector<Asset*>;
  return assets;
}

}  // namespace

ENGINE_RECORD(Object) {}
ENGINE_TYPE(Asset, Object) {}

Asset::Asset() : index_(Assets().size()) { Assets().push_back(this); }

Asset::~Asset() {
  auto& assets = Assets();
  // The last asset fills the gap and learns its new index, so the order changes.
  assets[index_] = assets.back();
  assets[index_]->index_ = index_;
  assets.pop_back();
}

std::vector<Ref<Asset>> Asset::All() {
  std::vector<Ref<Asset>> living;
  for (Asset* asset : Assets()) {
    if (!asset->IsDestroyed()) living.emplace_back(asset);
  }
  return living;
}

void Asset::Dismantle() {
  // Set before `Destroyed` runs, so a nested call returns at once.
  if (std::exchange(dismantling_, true)) return;
  Destroyed();
  Retire();
}

}  // namespace engine
