#include "engine/animation/animated_component.hpp"

#include "engine/core/contain.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/scene/world.hpp"

namespace engine {

/// Components that go off stay listed until the next pass, so that switching one off and on again costs nothing.
class AnimationPhase {
 public:
  static void Join(AnimatedComponent& component) {
    if (!std::exchange(component.listed_, true)) members_.push_back(component);
  }

  static void Run() {
    std::erase_if(members_, [](const Ref<AnimatedComponent>& member) {
      if (member) member->listed_ = member->IsActiveAndEnabled();
      return !member || !member->listed_;
    });
    for (std::size_t i = 0, count = members_.size(); i < count; ++i) {
      AnimatedComponent* member = members_[i].Get();
      if (member && member->IsActiveAndEnabled()) Contain([member] { member->Animate(Time::Delta()); });
    }
  }

 private:
  static inline constinit std::vector<Ref<AnimatedComponent>> members_;
};

static const FrameStep animate(FramePhase::Animation, &AnimationPhase::Run);

void AnimatedComponent::Enabled() { AnimationPhase::Join(*this); }

ENGINE_TYPE(AnimatedComponent, Component) {}

}  // namespace engine
