/*
 * Small templates are written as YAML text, turned into objects by MakeTemplate and checked
 * through the fields that end up on their Probe components. Extra files go in as pairs of path and
 * text, so a template can refer to others by name. Tests about copies instantiate the result,
 * while the others look straight at the template. The last two tests feed faulty files to
 * PackErrors and check the text it returns.
 */
#include "support/content.hpp"
#include "support/world_test.hpp"
#include "test_types.hpp"

namespace engine::test {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::StartsWith;

using TemplateTest = WorldTest;

// The default path relies on Find returning the root's own transform for an empty string, so
// ProbeAt(root) is the Probe on the root itself.
Ref<Probe> ProbeAt(Ref<SceneObject> root, std::string_view path = "") {
  return root->GetTransform().Find(path)->GetComponent<Probe>();
}

// The guard's root and Head refer to each other, while spawns names a separate template file whose
// own Probe refers back to the guard. References inside the template must move to the copy, and
// references to other templates must not.
TEST_F(TemplateTest, EachInstancePointsIntoItselfAndSharesOtherTemplates) {
  const auto guard = MakeTemplate(R"(
    Probe:
      other: Head
      spawns: arrow
      rule:
        AllRule:
          rules:
            - NearRule: {radius: 3, centre: Body/Head}
            - ~
            - NearRule
    /Body:
      /Head:
        Probe: {other: /}
  )",
                                  {{"weapons/arrow.yaml", "Probe: {model: Template}"}});

  // With two copies, a reference still pointing into the template or into the other copy fails the
  // comparison for at least one of them.
  const Ref<SceneObject> copies[] = {Instantiate(guard), Instantiate(guard)};
  for (const auto& copy : copies) {
    const auto root = ProbeAt(copy), head = ProbeAt(copy, "Body/Head");
    EXPECT_EQ(root->other, head);
    EXPECT_EQ(head->other, root);
    // The template's own value is the yardstick here: both copies must share one arrow instead of
    // getting their own.
    EXPECT_EQ(root->spawns, ProbeAt(guard)->spawns);

    const auto& rules = dynamic_cast<AllRule&>(*root->rule).rules;
    // This has to be an ASSERT, because the lines below index the list and would read past the end
    // of a shorter one.
    ASSERT_EQ(rules.size(), 3u);
    EXPECT_EQ(dynamic_cast<NearRule&>(*rules[0]).radius, 3.0f);
    EXPECT_EQ(dynamic_cast<NearRule&>(*rules[0]).centre, &head->GetTransform());
    // The YAML null keeps its place as an empty pointer, so the rule after it stays at index 2.
    EXPECT_EQ(rules[1], nullptr);
    // A bare type name creates the rule with its defaults, here a radius of 1.
    EXPECT_EQ(dynamic_cast<NearRule&>(*rules[2]).radius, 1.0f);
  }
  EXPECT_EQ(ProbeAt(ProbeAt(guard)->spawns)->model, ProbeAt(guard)) << "templates may name each other";
  // Two copies with two Probes each make four "created" entries. Hooks run for the guard's or the
  // arrow's own Probes would raise the count.
  EXPECT_EQ(Probe::events.size(), 4u) << "templates get no hooks";
}

TEST_F(TemplateTest, FieldsHaveShortSpellings) {
  // The layer needs its name before the template is made, since the mask below refers to it as
  // Monster.
  Layers::SetName(9, "Monster");
  const auto probe = ProbeAt(MakeTemplate(R"(
    Probe:
      enabled: false
      mood: [Angry, Afraid]
      mask: [Monster, UI]
      offset: [1, 2, 3]
      limit: 0.5
      anything: {id: 4, code: "4", on: true}
      best: [gem, 2]
      drops: {coin: [5, 0.5], key: {chance: 0.25}, map: }
      weights: {left: 1.5}
      frames: 12
  )"));

  EXPECT_FALSE(probe->IsEnabled());
  EXPECT_EQ(probe->number, 7);
  // A list of enum members is combined bit by bit: Angry 2 and Afraid 4 give 6.
  EXPECT_EQ(static_cast<int>(probe->mood), 6);
  // Layer 9 gives bit 512 and UI, layer 5, gives bit 32.
  EXPECT_EQ(probe->mask.bits, 512 + 32);
  EXPECT_EQ(probe->offset, Vector3(1, 2, 3));
  EXPECT_EQ(probe->limit, 0.5f);
  // The untyped value keeps the difference between the number 4 and the quoted text "4".
  EXPECT_EQ(probe->anything.ToString(), R"({"id":4,"code":"4","on":true})");
  // A list fills the record's fields in the order they were registered: item, then count. The
  // chance is not given and keeps its default of 1.
  EXPECT_THAT(probe->best, FieldsAre("gem", 2, 1.0f));
  // In a map of records, the key fills the first field. The value then sets the rest: [5, 0.5] by
  // position, {chance: 0.25} by name, and an empty value leaves the defaults.
  EXPECT_THAT(probe->drops,
              ElementsAre(FieldsAre("coin", 5, 0.5f), FieldsAre("key", 1, 0.25f), FieldsAre("map", 1, 1.0f)));
  EXPECT_THAT(probe->weights, ElementsAre(FieldsAre("left", 1.5f)));
  // A single value where a list is expected becomes a list of one.
  EXPECT_THAT(probe->frames, ElementsAre(12));
}

TEST_F(TemplateTest, ObjectsTakeTheirPropertiesAndTheirParentsLayer) {
  const auto root = MakeTemplate(R"(
    name: Panel
    layer: UI
    tag: Menu
    /Icon: {position: [1, 2, 0], rotation: [0, 90, 0], scale: 2, active: false}
    /Icon#world: {layer: Default}
  )");
  // Both children are called Icon, because the label after # is not part of the name, so they are
  // fetched by index.
  const auto icon = root->GetTransform().GetChild(0), second = root->GetTransform().GetChild(1);

  EXPECT_EQ(root->GetName(), "Panel");
  EXPECT_EQ(root->GetTag(), "Menu");
  // Icon names no layer and takes UI, number 5, from its parent. The second child overrides that
  // with Default, number 0.
  EXPECT_EQ(icon->GetObject().GetLayer(), 5);
  EXPECT_FALSE(icon->GetObject().IsActiveSelf());
  // Scale 2 turns (0, 0, 1) into (0, 0, 2), the quarter turn about y makes that (2, 0, 0), and the
  // position adds (1, 2, 0).
  EXPECT_EQ(icon->TransformPoint({0, 0, 1}), Vector3(3, 2, 0));
  EXPECT_EQ(second->GetName(), "Icon");
  EXPECT_EQ(second->GetObject().GetLayer(), 0);
}

TEST_F(TemplateTest, ReferencesPickByLabelInterfaceAndNearness) {
  const auto root = MakeTemplate(R"(
    Probe: {other: Probe#spare, greeter: Right, object: Right/Hand}
    Probe#spare: {number: 2, other: "Left:Probe#b"}
    /Left: {Probe#a: {object: Hand}, Probe#b: {object: ..}, /Hand: }
    /Right: {Doorman: , /Hand: }
  )");
  // The indices used below follow the order in the template: 0 is the Probe labelled a, 1 the one
  // labelled b.
  const auto left = root->GetTransform().Find("Left")->GetComponents<Probe>();

  EXPECT_EQ(ProbeAt(root)->other->number, 2);
  EXPECT_EQ(ProbeAt(root)->other->other, left[1]);
  // The template names just the object Right. The field's type then picks the component on it that
  // implements Greeter, which is the Doorman.
  EXPECT_EQ(ProbeAt(root)->greeter, root->GetComponentInChildren<Doorman>());
  EXPECT_EQ(&ProbeAt(root)->object->GetTransform(), root->GetTransform().Find("Right/Hand"));
  // Two objects are called Hand, and the one under the Probe's own object wins over the one under
  // Right.
  EXPECT_EQ(&left[0]->object->GetTransform(), root->GetTransform().Find("Left/Hand"));
  EXPECT_EQ(left[1]->object, root);
}

// South is built up in layers: _turret first, then _loud, then the keys written in the fort
// itself. North uses _turret unchanged and shows that South's overrides do not leak into it.
TEST_F(TemplateTest, NestedTemplatesKeepTheirOwnReferencesUnderOverrides) {
  const Sources pieces = {{"_turret.yaml", R"(
    tag: Turret
    Probe: {number: 1, text: base, best: {item: bolt, count: 3}, frames: [1, 2], object: /Barrel}
    Doorman:
    /Barrel: {Probe: {other: /}}
    /Flag:
  )"},
                          {"_loud.yaml", "Probe: {mood: Angry}"}};
  const auto fort = MakeTemplate(R"(
    Probe:
    /North: _turret
    /South:
      from: [_turret, _loud]
      Probe: {number: 2, best: {count: 9}, frames: [3], other: /}
      Doorman: remove
      /Flag: remove
    /South/Barrel: {position: [0, 1, 0]}
  )",
                                 pieces);
  const auto north = ProbeAt(fort, "North"), south = ProbeAt(fort, "South");

  EXPECT_EQ(ProbeAt(fort, "North/Barrel")->other, north);
  // A leading slash means the root of the file it is written in. Barrel's reference comes from
  // _turret and so ends at South, while South's own, written in the fort, ends at the fort's root.
  EXPECT_EQ(ProbeAt(fort, "South/Barrel")->other, south);
  EXPECT_EQ(south->other, ProbeAt(fort));
  // The /South/Barrel entry moves the Barrel that came with the nested template, and the reference
  // set inside _turret still finds it.
  EXPECT_EQ(south->object->GetTransform().GetPosition(), Vector3(0, 1, 0));
  EXPECT_EQ(south->GetObject().GetTag(), "Turret");
  EXPECT_EQ(south->text, "base");
  EXPECT_EQ(south->mood, Mood::Angry);
  // Records merge field by field, so bolt survives from the base beside the new count of 9. Lists
  // such as frames are replaced as a whole.
  EXPECT_THAT(south->best, FieldsAre("bolt", 9, 1.0f));
  EXPECT_THAT(south->frames, ElementsAre(3));
  EXPECT_EQ(north->number, 1);
  EXPECT_TRUE(north->GetComponent<Doorman>());
  EXPECT_FALSE(south->GetComponent<Doorman>());
  // Barrel alone is left: Flag was removed, and the override for Barrel did not add a second
  // child.
  EXPECT_EQ(south->GetTransform().ChildCount(), 1);
}

// The word red stands for two different files, and the type of the field decides which: a Paint
// field finds red.paint.yaml, a TextAsset field finds red.txt. Primer has no file and comes from
// the built-in paints.
TEST_F(TemplateTest, AssetsComeFromFilesInlineOrFromTheEngine) {
  const auto probe = ProbeAt(MakeTemplate(
      "Probe: {paint: {name: Top, gloss: 1, under: red}}",
      {{"paints/red.paint.yaml", "{gloss: 0.5, notes: red, under: primer}"}, {"paints/red.txt", "dries slowly"}}));

  EXPECT_EQ(probe->paint->GetName(), "Top");
  EXPECT_EQ(probe->paint->under->GetName(), "red");
  EXPECT_EQ(probe->paint->under->gloss, 0.5f);
  EXPECT_EQ(probe->paint->under->notes->Text(), "dries slowly");
  EXPECT_EQ(probe->paint->under->under->GetName(), "Primer");
}

TEST_F(TemplateTest, ThePackerRefusesASlipWithItsFileAndLine) {
  // Each pair holds one faulty line and a piece of the message it must cause. Some depend on the
  // surrounding files: two objects called Hand, two red paints, a Left that already exists, and a
  // file that is itself named bad.
  const std::pair<std::string, std::string> slips[] = {
      {"Probe: {numbr: 1}", "Probe has no field 'numbr'"},
      {"Prob: {}", "no component class 'Prob'"},
      {"postion: [1, 2, 3]", "unknown key 'postion'"},
      {"layer: Sky", "no layer 'Sky'"},
      {"Probe: {mask: [Sky]}", "no layer 'Sky'"},
      {"Probe: {mood: Happy}", "no member 'Happy'"},
      {"Probe: {number: 1.5}", "whole number"},
      {"Probe: {small: 256}", "out of range"},
      {"Probe: {best: [a, 1, 1, 1]}", "too many values"},
      {"Probe: {rule: {FarRule: {}}}", "'FarRule' is neither"},
      {"Probe: {other: Nobody}", "no object or template 'Nobody'"},
      {"Probe: {other: Left}", "'Left' has no Probe"},
      {"Probe: {object: Hand}", "several objects are called 'Hand'"},
      {"Probe: {paint: blue}", "no Paint 'blue'"},
      {"Probe: {paint: red}", "could be a/red.paint.yaml or b/red.paint.yaml"},
      {"from: bad", "would contain itself"},
      {"/Left/Foot/Toe: {}", "no child 'Foot'"},
      {"Doorman: remove", "no 'Doorman' to remove"},
      {"/Left: {}", "written twice"},
  };
  for (const auto& [line, complaint] : slips) {
    const std::string errors = PackErrors({{"ui/bad.yaml", "/Left: {/Hand: }\n/Right: {/Hand: }\n" + line},
                                           {"a/red.paint.yaml", ""},
                                           {"b/red.paint.yaml", ""}});
    EXPECT_THAT(errors, StartsWith("ui/bad.yaml:3: ")) << line;
    EXPECT_THAT(errors, HasSubstr(complaint)) << line;
  }
}

TEST_F(TemplateTest, ASlipInABaseIsReportedOnceWhereItIsWritten) {
  const std::string errors = PackErrors({{"ui/_base.yaml", "\nProbe: {mood: Happy}"},
                                         {"ui/a.yaml", "from: _base"},
                                         {"ui/b.yaml", "Probe: {spawns: a}\ntag: [x]"}});
  // The expression has to match the whole text and [^\n]* cannot cross a line, so exactly two
  // messages fit. A repeat for ui/a.yaml would fail.
  EXPECT_THAT(errors, testing::MatchesRegex("ui/_base.yaml:2: [^\n]*\nui/b.yaml:2: [^\n]*"));
}

}  // namespace
}  // namespace engine::test
