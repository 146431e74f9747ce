/*
 * Tells the engine which fields the test types have, pairing the name used in a template with the
 * member it fills. Types with a registered base name it, so that a field holding the base can
 * accept them.
 */
#include "test_types.hpp"

#include "engine/assets/asset_loader.hpp"

namespace engine::test {

// Rule has no fields of its own, but it must be described because NearRule and AllRule name it as
// their base.
ENGINE_RECORD(Rule) {}
ENGINE_TYPE(NearRule, Rule) { type.Field("radius", &NearRule::radius).Field("centre", &NearRule::centre); }
ENGINE_TYPE(AllRule, Rule) { type.Field("rules", &AllRule::rules); }
// The order matters: a template list such as [gem, 2] fills item first and count second.
ENGINE_RECORD(Drop) { type.Field("item", &Drop::item).Field("count", &Drop::count).Field("chance", &Drop::chance); }
ENGINE_RECORD(Weight) { type.Field("name", &Weight::name).Field("value", &Weight::value); }
ENGINE_TYPE(Doorman, Component) {}

ENGINE_TYPE(Paint, Asset) {
  type.Field("gloss", &Paint::gloss).Field("under", &Paint::under).Field("notes", &Paint::notes);
}

ENGINE_BUILT_IN_ASSETS(Paint) {
  // The primer is made on the first call and shared by later ones. Names other than "primer" give
  // null.
  static const auto primer = MakeAsset<Paint>();
  primer->SetName("Primer");
  return name == "primer" ? primer : nullptr;
}

ENGINE_TYPE(Probe, Component) {
  type.Field("number", &Probe::number)
      .Field("small", &Probe::small)
      .Field("text", &Probe::text)
      .Field("mood", &Probe::mood)
      .Field("mask", &Probe::mask)
      .Field("offset", &Probe::offset)
      .Field("limit", &Probe::limit)
      .Field("anything", &Probe::anything)
      .Field("best", &Probe::best)
      .Field("drops", &Probe::drops)
      .Field("weights", &Probe::weights)
      .Field("frames", &Probe::frames)
      .Field("rule", &Probe::rule)
      .Field("other", &Probe::other)
      .Field("object", &Probe::object)
      .Field("greeter", &Probe::greeter)
      .Field("spawns", &Probe::spawns)
      .Field("model", &Probe::model)
      .Field("paint", &Probe::paint);
}

}  // namespace engine::test
