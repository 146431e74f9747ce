/*
 * Packs a small set of assets and checks what ends up in which bundle, what opening, loading and
 * closing do to the objects, and that damaged data is refused. Scenes are loaded and replaced on
 * top of that, and unused assets are swept. Many tests watch lifetimes: a plain Ref turns empty
 * when its object goes, while an AssetRef also protects an asset from the sweep, though not from a
 * bundle that closes and destroys its contents.
 */
#include "engine/assets/built_in_resources.hpp"
#include "engine/assets/bundle_file.hpp"
#include "engine/assets/bundle_manifest.hpp"
#include "engine/assets/scene_loader.hpp"
#include "engine/assets/sweep.hpp"
#include "engine/host/folders.hpp"
#include "engine/io/file.hpp"
#include "support/content.hpp"
#include "support/world_test.hpp"
#include "test_types.hpp"

namespace engine::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Names are made from the source paths in lower case: character/heroes/Knight.yaml gives
// character_heroes@knight, while an asset with several users goes into a shared bundle named after
// its folder.
constexpr char kKnight[] = "character_heroes@knight.assetbundle";
constexpr char kPaints[] = "shared_paints.assetbundle";
constexpr char kArena[] = "scene_arena.assetbundle";

class BundleTest : public WorldTest {
 protected:
  BundleTest() {
    // Red is used by Knight and Squire, blue only by the knight's cape, and the third paint by
    // nobody. Files under resources are built in and need no bundle.
    InstallPackage({
        {"character/heroes/Knight.yaml", "{Probe: {paint: red}, /Cape: {Probe: {paint: blue}}}"},
        {"character/Squire.yaml", "Probe: {paint: red, spawns: Knight}"},
        {"paints/red.paint.yaml", "{gloss: 1, notes: Credits}"},
        {"paints/blue.paint.yaml", "gloss: 2"},
        {"paints/unused.paint.yaml", ""},
        {"scene/Arena.scene.yaml", "{/Gate: {Probe: {other: Key}}, /Key: {Probe: }}"},
        {"resources/Start.scene.yaml", "{/Menu: , /Music: }"},
        {"resources/Texts/Credits.txt", "by us"},
        {"resources/Texts/Help.txt", "press play"},
    });
  }

  static std::string PathOf(const std::string& bundle) { return Folders::Package() + "/android/" + bundle; }
  static Ref<Probe> LoadKnight(Bundle& bundle) { return bundle.Load<SceneObject>("Knight")->GetComponent<Probe>(); }
};

TEST_F(BundleTest, AnAssetTravelsWithItsOnlyUserOrInASharedBundle) {
  EXPECT_THAT(OpenInstalled(kKnight)->AssetNames(),
              ElementsAre("character/heroes/Knight.yaml", "paints/blue.paint.yaml"));
  EXPECT_THAT(OpenInstalled(kPaints)->AssetNames(), ElementsAre("paints/red.paint.yaml"));
  EXPECT_THAT(OpenInstalled(kArena)->ScenePaths(), ElementsAre("scene/Arena.scene.yaml"));

  const auto manifest = OpenInstalled("android")->Load<BundleManifest>("AssetBundleManifest");
  EXPECT_THAT(manifest->GetAllDependencies("character_squire.assetbundle"), ElementsAre(kKnight, kPaints));
  // Red does refer to Credits, but that is a built-in resource and so no dependency.
  EXPECT_THAT(manifest->GetAllDependencies(kPaints), IsEmpty());
}

TEST_F(BundleTest, AReferenceIntoAClosedBundleReadsAsNone) {
  // The paints bundle is not open here. Below it is opened before the knight is loaded, and the
  // same reference finds its paint.
  EXPECT_FALSE(LoadKnight(*OpenInstalled(kKnight))->paint);

  const BundlePtr paints = OpenInstalled(kPaints);
  const auto knight = LoadKnight(*OpenInstalled(kKnight));
  EXPECT_EQ(knight->paint, paints->Load<Paint>("red"));
  EXPECT_EQ(knight->paint->notes, BuiltInResources::Load<TextAsset>("Texts/Credits"));
  // The name exists but with another type, which gives nothing instead of a wrong cast.
  EXPECT_FALSE(paints->Load<TextAsset>("red"));
}

TEST_F(BundleTest, ClosingKeepsOrDestroysOnlyItsOwnObjects) {
  // The same file is opened twice, and the two bundles own separate objects, so closing one must
  // not affect the other's.
  const BundlePtr paints = OpenInstalled(kPaints), kept = OpenInstalled(kKnight), destroyed = OpenInstalled(kKnight);
  const AssetRef<Probe> first = LoadKnight(*kept), second = LoadKnight(*destroyed);
  const auto instance = Instantiate(second);

  kept->Close(false);
  // Too late to matter: the first close has already let go of the objects.
  kept->Close(true);
  destroyed->Close(true);
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);
  // Red belongs to the bundle that is still open, while the cape's blue was destroyed together
  // with its own, even for an instance made earlier.
  EXPECT_TRUE(instance->paint);
  EXPECT_FALSE(instance->GetTransform().Find("Cape")->GetComponent<Probe>()->paint);
}

TEST_F(BundleTest, AsynchronousLoadsEndInALaterFrameAndSurviveAClose) {
  const auto opening = Bundle::OpenAsync(PathOf(kKnight)), missing = Bundle::OpenAsync(PathOf("nothing"));
  EXPECT_FALSE(opening->IsDone());
  Step();
  ASSERT_TRUE(opening->result);
  EXPECT_TRUE(missing->IsDone() && !missing->result);

  const auto loading = opening->result->LoadAsync("Knight");
  // Closing during a load must still let the request end, only without a result.
  opening->result->Close(true);
  Step();
  EXPECT_TRUE(loading->IsDone() && !loading->result);

  // Outside lockstep a load no longer ends at a fixed frame, so the test waits for it instead of
  // stepping.
  Loading::SetLockstep(false);
  const auto free = Bundle::OpenAsync(PathOf(kKnight));
  EXPECT_TRUE(WaitUntil([&] { return free->result != nullptr; }));
}

TEST_F(BundleTest, ADamagedBundleCannotBeOpened) {
  const std::string sound = ReadFile(PathOf(kKnight));
  Log::SetConsoleOutput(false);
  // Tries all shorter beginnings of the file, the empty one included.
  for (size_t size = 0; size < sound.size(); ++size) EXPECT_FALSE(Bundle::OpenBytes(sound.substr(0, size))) << size;

  // A flip in a field that no reader looks at, such as a date, may pass, but must then change nothing.
  for (size_t bit = 0; bit < sound.size() * 8; ++bit) {
    std::string flipped = sound;
    // Bit 10, for example, is byte 1 with mask 4.
    flipped[bit / 8] ^= static_cast<char>(1 << bit % 8);
    if (Bundle::OpenBytes(flipped)) EXPECT_EQ(BundleFile::Decode(flipped).Encode(), sound) << bit;
  }

  BundleFile circular = BundleFile::Decode(sound);
  // Makes an asset refer to its own bundle as if it were another one.
  circular.assets[0].references.begin()->second.bundle = circular.name;
  EXPECT_FALSE(Bundle::OpenBytes(circular.Encode()));
}

TEST_F(BundleTest, AnAssetThatThisClientCannotReadLeavesNothingBehind) {
  BundleFile newer = BundleFile::Decode(ReadFile(PathOf(kKnight)));
  DataNode knight = DataNode::Decode(newer.assets[0].encodedData);
  // The fault sits in the child, so part of the object may already have been built when loading
  // fails, and has to be removed again.
  knight.Find("children")->Items()[0].Set("layer", DataNode::Scalar("Unheard"));
  newer.assets[0].encodedData = knight.Encode();
  // Called before the count, so that anything it sets up on first use is not taken for a leftover.
  Scene::Templates();
  const size_t before = Object::LiveCount();

  EXPECT_FALSE(Bundle::OpenBytes(newer.Encode())->Load("Knight"));
  EXPECT_EQ(log.Take("no layer 'Unheard'"), 1);
  EXPECT_EQ(Object::LiveCount(), before);
}

TEST_F(BundleTest, BuiltInResourcesLoadByPathOrFolder) {
  EXPECT_EQ(BuiltInResources::Load<TextAsset>("Texts/Help")->Text(), "press play");
  EXPECT_FALSE(BuiltInResources::Load("Help"));
  EXPECT_FALSE(BuiltInResources::Load<SceneObject>("Texts/Help"));
  // LoadAll takes whole folder names: "Texts" yields both files, and "Text" is not treated as a
  // prefix.
  EXPECT_EQ(BuiltInResources::LoadAll("Texts").size(), 2u);
  EXPECT_THAT(BuiltInResources::LoadAll("Text"), IsEmpty());
}

TEST_F(BundleTest, ASceneLoadCompletesBetweenCreatedAndFirstTick) {
  const Ref<Scene> start = SceneLoader::Load("Start");
  const BundlePtr arena = OpenInstalled(kArena);
  SceneLoader::LoadAsync("Arena", SceneMode::Add)->OnCompleted([] { Probe::events.push_back("loaded"); });
  Step();

  // Gate already sees its link to Key before Key reports being created, so references are set
  // before any of these messages. Completion comes after creation and before the first ticks.
  EXPECT_THAT(Probe::events,
              ElementsAre("Gate created, linked", "Key created", "loaded", "Gate first tick", "Key first tick"));
  EXPECT_EQ(start, &Scene::Active());
  // Objects of a loaded scene belong to the scene and outlive its bundle; unloading is what
  // removes them.
  arena->Close(true);
  EXPECT_TRUE(SceneObject::Find("Gate"));
  EXPECT_TRUE(SceneLoader::Unload(Scene::Find("Arena")));
  EXPECT_FALSE(SceneObject::Find("Gate"));
}

TEST_F(BundleTest, ReplacingASceneSparesWhatIsKeptAndAFailureSparesAll) {
  SceneLoader::Load("Start");
  // Handles to the objects themselves are needed, since the reloaded scene brings new ones with
  // the same names.
  const auto menu = SceneObject::Find("Menu"), music = SceneObject::Find("Music");
  music->KeepAcrossLoads();

  // Arena needs its bundle, which is not open. The old scene may only be removed once the new one
  // is known to load.
  EXPECT_FALSE(SceneLoader::Load("Arena"));
  EXPECT_EQ(log.Take("no open bundle"), 1);
  EXPECT_TRUE(menu);

  const auto again = SceneLoader::LoadAsync("Start");
  Step();
  EXPECT_FALSE(menu);
  EXPECT_TRUE(music);
  EXPECT_THAT(Scene::All(), ElementsAre(again->result));
}

using SweepTest = WorldTest;

TEST_F(SweepTest, FreesCyclesAndSparesWhatIsReachedFromOutside) {
  const Sources cycle = {{"other.yaml", "Probe: {spawns: Template, paint: red}"},
                         {"red.paint.yaml", "under: blue"},
                         {"blue.paint.yaml", "under: red"}};
  // The two templates refer to each other and so do the two paints, so counting references would
  // never free them.
  const Ref<SceneObject> first = MakeTemplate("Probe: {model: other}", cycle);
  const Ref<Probe> second = first->GetComponent<Probe>()->model;
  const Ref<Paint> blue = second->paint->under;
  const auto instance = Instantiate(first);

  EXPECT_EQ(SweepUnusedAssets(), 0u) << "the instance holds a component of the other template";

  // Protects blue and, through it, red, while the templates go once the instance is destroyed.
  AssetRef<Paint> held = blue;
  DestroyImmediate(instance);
  Step();
  SweepUnusedAssets();
  EXPECT_FALSE(first || second);
  EXPECT_TRUE(blue->under);

  held = nullptr;
  Step();
  // Red and blue, which now only hold each other.
  EXPECT_EQ(SweepUnusedAssets(), 2u);
}

TEST_F(SweepTest, WhatAFreedAssetHeldPrivatelyGoesSoonAfter) {
  const Ref<Paint> paint = MakeAsset<Paint>();
  // text is a plain Ref, so the only thing that holds the asset is the paint's own field. It is
  // checked two frames after the sweep, not straight after it.
  const Ref<TextAsset> text = paint->unsaved = MakeAsset<TextAsset>();
  SweepUnusedAssets();
  EXPECT_FALSE(paint);
  Step(2);
  EXPECT_FALSE(text);
}

TEST_F(BundleTest, ASweptAssetLoadsAgain) {
  const BundlePtr paints = OpenInstalled(kPaints);
  const Ref<Paint> red = paints->Load<Paint>("red");
  SweepUnusedAssets();
  EXPECT_FALSE(red);
  // The open bundle keeps the data, so a swept asset is built again on request.
  EXPECT_EQ(paints->Load<Paint>("red")->gloss, 1.0f);
}

}  // namespace
}  // namespace engine::test
