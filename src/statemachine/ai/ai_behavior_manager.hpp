#pragma once

#include <memory>
#include <span>

#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"
#include "statemachine/ai/ai_load_info.hpp"

namespace engine {
class ClipPlayer;
}

namespace quillmoor {

class AIBehaviors;
class AIDetail;
class AnimCurveManager;
class BaseState;
class FightableCharacter;

/// Assembles a character's behaviour from templates: one exclusive AI and any number of cooperating ones. Hand them
/// over, then call `GoRefresh`; in the first frame in which all have been read, their states, clips and curves are
/// merged and the character enters its initial state. The first AI that brings a state's name keeps it: the exclusive
/// one, then the others by falling priority.
class AIBehaviorManager : public Component {
 public:
  /// Runs at the next refresh, or at once when the request has changed nothing that needs one.
  using Callback = Delegate<void()>;

  AIBehaviorManager();
  ~AIBehaviorManager() override;

  /// Templates are told apart by name, and one that is in use already keeps its instance.
  void SetExclusiveAi(Ref<SceneObject> aiObjPrefab, std::span<const AnimOverrideInfo> overrideInfos = {},
                      Callback callback = nullptr);
  /// With `randomState` the template gives only one of its states.
  void AddCooperatedAi(Ref<SceneObject> aiObjPrefab, bool randomState, int priority, Callback callback = nullptr);
  void RemoveCooperatedAi(Ref<SceneObject> aiObjPrefab, Callback callback);
  /// False when there is none of that name.
  bool RemoveCooperatedAi(std::string_view name);
  bool ContainsCooperatedAi(std::string_view name) const;

  /// Also takes back an earlier `GoRefresh`.
  void SetDirty(Callback callback = nullptr);
  void GoRefresh() { readyToRefresh_ = isDirty_; }
  bool isDirty() const { return isDirty_; }
  bool isBuilding() const { return isDirty_; }

  void Created() override;
  void Tick() override;

  Event<> onAIRefreshed;

 private:
  using States = std::vector<Ref<BaseState>>;

  bool AllDetailsReady() const;
  void Refresh();
  /// Gives the name of the initial state.
  std::string IntegrateExclusiveAi(States& states);
  void Integrate(AIDetail& detail, States& states);
  void Release(AIDetail& detail);
  void EnterInitialState(const std::string& stateName);

  Ref<ClipPlayer> anim_;
  Ref<AIBehaviors> ai_;
  Ref<AnimCurveManager> curveMgr_;
  Ref<FightableCharacter> fightableCharacter_;

  std::unique_ptr<AIDetail> exclusiveAiDetail_;
  std::vector<std::unique_ptr<AIDetail>> cooperatedAiDetails_;
  std::vector<AnimOverrideInfo> animOverrideInfos_;
  bool isDirty_ = false;
  bool readyToRefresh_ = false;
  Event<> onCompleted_;
};

}  // namespace quillmoor
