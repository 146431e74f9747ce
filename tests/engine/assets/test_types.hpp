/*
 * Declares the components, assets and plain records that the template tests fill from YAML. Probe
 * carries one field for each kind of value under test, and the smaller types exist to be held or
 * referred to by it.
 */
#pragma once

#include <memory>
#include <optional>

#include "engine/assets/text_asset.hpp"
#include "engine/core/value.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/transform.hpp"

namespace engine::test {

// The values are separate bits, so several moods fit in one field.
enum class Mood : std::uint8_t { Calm = 1, Angry = 2, Afraid = 4 };
ENGINE_ENUM(Mood, Calm, Angry, Afraid);

struct Rule {
  virtual ~Rule() = default;
  // Being pure virtual, this keeps Rule abstract: a rule field has to name a concrete type.
  virtual int Rank() const = 0;
};

struct NearRule : Rule {
  int Rank() const override { return 1; }

  float radius = 1.0f;
  Ref<Transform> centre;
};

struct AllRule : Rule {
  int Rank() const override { return 2; }

  std::vector<std::shared_ptr<Rule>> rules;
};

struct Drop {
  std::string item;
  int count = 1;
  float chance = 1.0f;
};

struct Weight {
  std::string name;
  float value = 0.0f;
};

class Paint : public Asset {
 public:
  float gloss = 0.0f;
  AssetRef<Paint> under;
  AssetRef<TextAsset> notes;
  AssetRef<TextAsset> unsaved;  ///< Not described.
};

class Greeter {
 public:
  virtual ~Greeter() = default;
};

class Probe : public Component {
 public:
  // Notes whether other was already set when the hook ran, which shows if references are linked
  // before Created.
  void Created() override { events.push_back(GetName() + (other ? " created, linked" : " created")); }
  void FirstTick() override { events.push_back(GetName() + " first tick"); }

  // Shared by all Probes, so hooks from different objects land in one list in the order they ran.
  static inline std::vector<std::string> events;

  int number = 7;
  // Holds 0 to 255, so 256 in a template is out of range.
  std::uint8_t small = 0;
  std::string text;
  Mood mood = Mood::Calm;
  LayerMask mask;
  Vector3 offset;
  std::optional<float> limit;
  Value anything;
  Drop best;
  std::vector<Drop> drops;
  std::vector<Weight> weights;
  std::vector<int> frames;
  std::unique_ptr<Rule> rule;
  Ref<Probe> other;
  Ref<SceneObject> object;
  Ref<Greeter> greeter;
  AssetRef<SceneObject> spawns;
  AssetRef<Probe> model;
  AssetRef<Paint> paint;
};

// Being a component as well as a Greeter, it can be found through a reference to the interface.
class Doorman : public Component, public Greeter {};

}  // namespace engine::test
