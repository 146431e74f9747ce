#pragma once

#include <string>

#include "engine/core/asset.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class Material;
class Sprite;
}  // namespace engine

namespace quillmoor {

/// Gives the sprite on its object a material of its own, with a grey switch and a light that sweeps over it now and
/// then. The atlas's shader does the drawing. Each change of the material switches the object off and on, which its
/// other components notice. One that cannot be set up logs why and stays inert.
class UIEffect : public Component {
 public:
  /// Starts a sweep now, and keeps them coming.
  void FlowStart();
  void FlowEnd();
  /// Takes the rhythm from `UIGlobalSettings`, unless `overrideGlobalSetting`.
  void ResetParameters();

  void Created() override { SetUp(); }
  void Enabled() override;
  void Tick() override;
  void Destroyed() override;

  // Both take effect in the next update.
  bool isGray = false;
  bool isFlow = false;

  bool overrideGlobalSetting = false;
  float timeInteval = 5.0f;  ///< Seconds of rest between two sweeps.
  int flowTimes = 2;         ///< Passes of the light in one sweep.
  float speedX = -0.4f;      ///< Passes in a second; negative runs to the right.
  float speedY = 0.0f;

 private:
  struct Look {
    bool operator==(const Look&) const = default;

    float speedX = 0.0f;
    float speedY = 0.0f;
    float timeInteval = 0.0f;
    int flowTimes = 0;
    bool isGray = false;
    bool isActiveFlow = false;
  };

  void SetUp();
  void ResetFlow();
  void SetMaterial();
  void StepCycle();

  Ref<Sprite> sprite_;  ///< Set once the first set-up has succeeded.
  AssetRef<Material> mat_;
  std::string spriteNamePre_;
  Look sent_;
  float timeStart_ = 0.0f;  ///< The game time at which the current sweep or rest began.
  bool isInit_ = false;
  bool isFlowPre_ = false;
  bool isActiveFlow_ = false;   ///< A sweep is running.
  bool isFlowUpdate_ = false;   ///< Sweeps and rests are taking turns.
  bool isChangeState_ = false;  ///< The material changed in the last update.
};

}  // namespace quillmoor
