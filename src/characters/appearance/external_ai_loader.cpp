/*
 * Passes AI templates to the AIBehaviorManager on the same object and runs one stored callback
 * when all have answered. Load counts the answers itself in callbackCounter_, while
 * LoadSpecifiedAI picks templates for LoadMultiCoopAI, which leaves the counting to
 * Async::Parallel. Both paths end in Complete and share onCompleted_.
 */
#include "characters/appearance/external_ai_loader.hpp"

#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/flow/async.hpp"
#include "foundation/util/safe_call.hpp"
#include "statemachine/ai/ai_behavior_manager.hpp"

namespace quillmoor {
namespace {

// Caps how many templates LoadMultiCoopAI has under way at a time.
constexpr int kParallelLoads = 10;

}  // namespace

ENGINE_TYPE(ExternalAILoader, Component) {
  type.Field("exclusiveAIProvider", &ExternalAILoader::exclusiveAIProvider)
      .Field("lobbyAIProvider", &ExternalAILoader::lobbyAIProvider)
      .Field("dialogAIProvider", &ExternalAILoader::dialogAIProvider)
      .Field("cooperatedAIProviders", &ExternalAILoader::cooperatedAIProviders)
      .Field("cooperatedAIRandomStateProviders", &ExternalAILoader::cooperatedAIRandomStateProviders)
      .Field("autoLoad", &ExternalAILoader::autoLoad);
}

void ExternalAILoader::FirstTick() {
  if (autoLoad) Load(nullptr);
}

void ExternalAILoader::Load(Delegate<void()> onCompleted) {
  const std::size_t count =
      (exclusiveAIProvider ? 1 : 0) + cooperatedAIProviders.size() + cooperatedAIRandomStateProviders.size();
  // With no requests there would be no answer to wait for, so the callback runs at once.
  if (count == 0) return CommonExtern::SafeCall(std::move(onCompleted));
  onCompleted_ = std::move(onCompleted);
  // Set in full before the first request, because an answer may come while the requests are still
  // being made. One exclusive AI and two cooperating slots give 3.
  callbackCounter_ = static_cast<int>(count);

  AIBehaviorManager& manager = *GetComponent<AIBehaviorManager>();
  const Delegate<void()> answer(this, &ExternalAILoader::OnCompleted);
  const auto addAll = [&](const std::vector<AssetRef<SceneObject>>& providers, bool randomState) {
    // Empty slots were counted by size() too, so each answers for itself; otherwise the counter
    // would never reach 0.
    for (const AssetRef<SceneObject>& ai : providers)
      ai ? manager.AddCooperatedAi(ai, randomState, 0, answer) : answer();
  };
  if (exclusiveAIProvider) manager.SetExclusiveAi(exclusiveAIProvider, {}, answer);
  addAll(cooperatedAIProviders, false);
  addAll(cooperatedAIRandomStateProviders, true);
  manager.GoRefresh();
}

void ExternalAILoader::OnCompleted() {
  if (--callbackCounter_ == 0) {
    Complete();
  } else if (callbackCounter_ < 0) {
    Log::Error("Mismatched callback times of ExternalAILoader.");
  }
}

// The member is emptied before the callback runs, so a callback that starts another load doesn't
// lose the new one.
void ExternalAILoader::Complete() { CommonExtern::SafeCall(std::exchange(onCompleted_, nullptr)); }

void ExternalAILoader::LoadSpecifiedAI(int type, Delegate<void()> onCompleted) {
  std::vector<AssetRef<SceneObject>> templates;
  // The type is a set of bits: 3 asks for both the lobby and the dialog AI.
  if ((type & kLobbyAI) && lobbyAIProvider) templates.push_back(lobbyAIProvider);
  if ((type & kDialogAI) && dialogAIProvider) templates.push_back(dialogAIProvider);
  if (templates.empty()) return CommonExtern::SafeCall(std::move(onCompleted));
  LoadMultiCoopAI(templates, std::move(onCompleted));
}

void ExternalAILoader::LoadMultiCoopAI(const std::vector<AssetRef<SceneObject>>& templates,
                                       Delegate<void()> onCompleted) {
  onCompleted_ = std::move(onCompleted);
  const auto add = [manager = GetComponent<AIBehaviorManager>()](const AssetRef<SceneObject>& ai, Async::Done done) {
    // An empty template still reports done, or the whole group would never finish.
    if (!ai) return done({});
    manager->AddCooperatedAi(ai, false, 0, [done] { done({}); });
    // Asked for each, since those beyond the first batch are added only after a refresh.
    manager->GoRefresh();
  };
  Async::Parallel(templates, add, Guarded(this, [this](const Value&) { Complete(); }), kParallelLoads);
}

}  // namespace quillmoor
