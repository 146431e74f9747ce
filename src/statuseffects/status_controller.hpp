#pragma once

#include <span>

#include "statuseffects/status_effect.hpp"

namespace quillmoor {

class Character;

/// Holds a character's running effects, updates them each frame and removes those that end. Whatever it calls may add
/// and remove effects in turn.
class StatusController : public Component {
 public:
  using Effects = std::vector<Ref<StatusEffect>>;
  using Predicate = Delegate<bool(const StatusEffect&)>;

  void Setup(Ref<Character> character) { owner = character; }

  /// True when the effect was started, or taken in by a running one with its tag. One that is in the middle of starting
  /// or finishing is refused, so no effect can add itself from there.
  bool AddStatus(Ref<StatusEffect> effect, Ref<SceneObject> goMaker, std::string_view triggerBuffName = {});

  /// True when there was such an effect, even if references keep it running. A replica needs two remote removals, its
  /// own and its master's, in either order.
  bool RemoveStatus(std::string_view statusEffectName, bool isSlave = false, bool removeRemotely = false);
  /// These two ignore references.
  void RemoveAllStatuses();
  void RemoveAllDebuffs();
  /// Takes one reference from each effect that passes.
  void RemoveAllStatuses(const Predicate& check);

  Ref<StatusEffect> GetStatusEffect(std::string_view name) const;
  bool ContainsStatus(std::string_view name) const { return GetStatusEffect(name) != nullptr; }
  bool ContainsAnyStatus(std::span<const std::string> names) const;
  /// It is there, and one of its logics is available.
  bool IsStatusAvailable(std::string_view name) const;
  bool IsBlocked() const;
  bool IsPositionBlocked() const;
  bool ContainsDebuff() const;

  /// In the order of their addition.
  const Effects& statusEffects() const { return statusEffects_; }
  const Effects& GetAllStatuses() const { return statusEffects_; }

  void Tick() override;

  Ref<Character> owner;
  /// With the maker, and the name of the effect that caused it. A merge raises nothing.
  Delegate<void(StatusEffect&, Ref<SceneObject>, std::string_view)> onEffectAdded;
  /// With whether the removal was a remote one.
  Delegate<void(StatusEffect&, bool)> onEffectRemoved;

 private:
  template <class Test>
  Ref<StatusEffect> Find(Test test) const;
  template <class Test>
  void RemoveWhere(Test test);

  void Start(StatusEffect& effect);
  void Remove(StatusEffect& effect, bool removeRemotely);
  void Finish(StatusEffect& effect, bool removeRemotely);
  void OnEffectAdded(StatusEffect& effect, Ref<SceneObject> goMaker, std::string_view triggerBuffName);
  void OnEffectRemoved(StatusEffect& effect, bool removeRemotely);

  Effects statusEffects_;
};

}  // namespace quillmoor
