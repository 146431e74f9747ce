/*
 * Lets an operator put its own copies of the materials on the renderers below this object, and
 * gives the originals back afterwards. Created records the renderers with their materials; Setup
 * clones those for each valid renderer, and Release restores the recorded ones.
 */
#include "render/effects/renderer_holder.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/renderers/renderer.hpp"

namespace quillmoor {

ENGINE_TYPE(RendererHolder, Component) {}

void RendererHolder::RendererData::SetMaterials(std::vector<AssetRef<Material>> mats) const {
  if (renderer) renderer->SetMaterials(std::move(mats));
}

void RendererHolder::RendererData::RefreshOriginMaterials() {
  if (renderer) originMaterials = renderer->GetMaterials();
}

void RendererHolder::RendererOperator::Setup(RendererHolder& holder) {
  holder_ = holder;
  materials_.clear();
  for (const RendererData& data : holder.dataList_) SetupRendererData(data);
}

void RendererHolder::RendererOperator::SetupRendererData(const RendererData& data) {
  if (!data.renderer || !IsValidRenderer(*data.renderer)) return;

  std::vector<AssetRef<Material>> copies = data.originMaterials;
  for (AssetRef<Material>& material : copies) {
    // An empty place stays in the list, so that the other materials keep their index.
    if (!material) continue;
    material = material->Clone();
    SetupMaterial(*material);
    materials_.push_back(material);
  }
  data.SetMaterials(std::move(copies));
}

void RendererHolder::RendererOperator::Release() {
  // The holder goes first, so that the originals are back on the renderers before the copies are
  // destroyed.
  if (holder_) holder_->Release(*this);
  for (const AssetRef<Material>& copy : materials_) Destroy(copy);
  materials_.clear();
}

void RendererHolder::Created() {
  for (const Ref<Renderer>& renderer : GetComponentsInChildren<Renderer>()) {
    dataList_.push_back({renderer, renderer->GetMaterials()});
  }
}

void RendererHolder::Release(const RendererOperator& op) {
  // An operator that has been replaced must not take off its successor's materials; with no
  // current one, the reset goes ahead.
  if (curOp_ && curOp_.Get() != &op) return;
  curOp_ = nullptr;
  curOpPriority_ = 0;
  for (const RendererData& data : dataList_) data.Reset();
}

void RendererHolder::RefreshRenderData() {
  for (RendererData& data : dataList_) data.RefreshOriginMaterials();
}

}  // namespace quillmoor
