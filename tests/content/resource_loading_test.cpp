/*
 * Follows resources and the bundles behind them from request to disposal. A request opens the
 * resource's bundle and those it depends on, answers its callbacks during later frames, and keeps
 * the dependencies open until their last user is disposed. The tests interrupt or vary this path
 * with early disposal, nested requests, damaged files, preloading and scene changes, and then look
 * at the callbacks, the log and the list of open bundles. The cases with delays step a chosen
 * number of frames, so that each round meets the load at another stage.
 */
#include "content/resources/asset_bundle_dependency.hpp"
#include "content/resources/resource_records.hpp"
#include "engine/assets/bundle_file.hpp"
#include "engine/assets/text_asset.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/host/folders.hpp"
#include "engine/io/file.hpp"
#include "engine/scene/scene.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/settings/const.hpp"
#include "pack/packer.hpp"
#include "support/resource_test.hpp"
#include "update/launcher.hpp"

namespace quillmoor {

// Its two references point to assets in other bundles, which gives a character its dependencies. A
// reference that holds something shows that the other bundle was opened and its asset is alive.
class Wardrobe : public Component {
 public:
  AssetRef<TextAsset> cloth;
  AssetRef<SceneObject> pet;
};

// The field names are the keys used in the package's YAML and have to stay the same as there.
ENGINE_TYPE(Wardrobe, Component) { type.Field("cloth", &Wardrobe::cloth).Field("pet", &Wardrobe::pet); }

namespace {

using enum ResourceType;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

constexpr char kCloth[] = "shared_cloth.assetbundle";
constexpr char kWolf[] = "character_wolf.assetbundle";

/// Knight and Mage share the cloth; the Ranger needs the Wolf's own bundle, and through it the cloth.
class ResourceLoadingTest : public ResourceTest {
 protected:
  ResourceLoadingTest() {
    // The root objects Well and Torch tell whether the scene Town or Cave is in place, since tests
    // can find them by name.
    InstallPackage({{"cloth/wool.txt", "wool"},
                    {"character/Knight.yaml", "Wardrobe: {cloth: wool}"},
                    {"character/Mage.yaml", "Wardrobe: {cloth: wool}"},
                    {"character/Wolf.yaml", "Wardrobe: {cloth: wool}"},
                    {"character/Ranger.yaml", "Wardrobe: {pet: Wolf}"},
                    {"ui/Menus/Title.yaml", "tag: Packaged"},
                    {"scene/Town.scene.yaml", "/Well:"},
                    {"scene/Cave.scene.yaml", "/Torch:"}});
  }

  // Returns before the load is done. The callback uses the resource unchecked, so this must not be
  // called with an empty name, which is answered with null.
  ResourcePtr Request(const std::string& name, ResourceType type = Character) {
    return resources->LoadResource(name, type,
                                   [this](ResourcePtr resource) { answers.push_back(resource->resName()); });
  }

  static std::vector<std::string> OpenBundles() {
    std::vector<std::string> names;
    for (const BundlePtr& bundle : Bundle::AllOpen()) names.push_back(bundle->GetName());
    // The built-in bundle is no business of these tests; with it removed, an empty list means that
    // nothing was left open.
    std::erase(names, BundleFile::kBuiltIn);
    return names;
  }

  static std::string Packaged(const std::string& file) { return Folders::Package() + "/android/" + file; }
  static Ref<Wardrobe> WardrobeOf(const ResourcePtr& resource) {
    return resource->Template()->GetComponent<Wardrobe>();
  }

  // Also switches the global flag, so dependencies are read from `manifestex` from here on and not
  // from the `android` manifest.
  static void InstallYamlManifest(std::string yaml) {
    Const::UseAssetBundleManifestEx = true;
    const BundleFile bundle{"manifestex", {{"manifest.bytes", "manifest", "TextAsset", {}, std::move(yaml)}}};
    ReplaceFile(Packaged("manifestex"), bundle.Encode());
  }

  std::vector<std::string> answers;
};

TEST_F(ResourceLoadingTest, ASharedDependencyOpensOnceAndClosesWithItsLastUser) {
  for (const bool yamlManifest : {false, true}) {
    Const::UseAssetBundleManifestEx = yamlManifest;
    // Knight is requested first and then shares the frames that Load spends on Mage, so both are
    // ready here.
    const ResourcePtr knight = Request("Knight"), mage = Load("Mage", Character);
    const AssetRef<TextAsset> cloth = WardrobeOf(knight)->cloth;

    EXPECT_EQ(cloth->Text(), "wool");
    EXPECT_EQ(WardrobeOf(mage)->cloth, cloth);
    // The characters' own bundles are closed once loaded; only the shared one stays. Its count
    // goes from 2 to 1 with Knight and to 0 with Mage, which closes it and destroys the cloth.
    EXPECT_THAT(OpenBundles(), ElementsAre(kCloth));
    EXPECT_EQ(AssetBundleDependency::AssetBundleDatabase().at(kCloth)->refCount(), 2);

    knight->Dispose(true);
    EXPECT_TRUE(cloth);
    mage->Dispose(true);
    EXPECT_FALSE(cloth);
    EXPECT_THAT(OpenBundles(), IsEmpty());
  }
}

TEST_F(ResourceLoadingTest, AGlobalResourceKeepsTheObjectsOfItsDependencies) {
  const ResourcePtr knight = Load("Knight", Character), mage = Load("Mage", Character);
  // Has to come before the disposal: the cloth's bundle closes as usual, but the loaded cloth
  // remains.
  knight->MarkAsGlobal();
  knight->Dispose(true);
  mage->Dispose(true);
  EXPECT_THAT(OpenBundles(), IsEmpty());
  EXPECT_TRUE(WardrobeOf(knight)->cloth);
}

TEST_F(ResourceLoadingTest, EveryRequestIsAnsweredOnceAndInOrder) {
  // Knight is ready when this runs, so the nested request for it is answered on the spot, ahead of
  // the Effect request that is still waiting. The exception is logged and must not cost that
  // waiter its answer.
  resources->LoadResource("Knight", Character, [this](ResourcePtr) {
    answers.push_back("first");
    Request("Knight");
    Request("Mage");
    throw std::runtime_error("a careless requester");
  });
  // The record is found by name, so the differing type changes nothing and the bundle is still the
  // character one.
  resources->LoadResource("Knight", Effect,
                          [this](ResourcePtr resource) { answers.push_back(resource->BundleName()); });
  EXPECT_THAT(answers, IsEmpty());
  Step(20);

  EXPECT_THAT(answers, ElementsAre("first", "Knight", "character_knight.assetbundle", "Mage"));
  EXPECT_THAT(log.TakeErrors(), ElementsAre("a careless requester"));
}

/// Each delay finds the Wolf's bundle in another state: unknown, opening as a dependency, open, or used.
TEST_F(ResourceLoadingTest, AResourceAdoptsItsBundleWhateverStateThatIsIn) {
  // Turns on the `resource load done` message that is counted below.
  resources->debug = true;
  for (const int slots : {512, 1}) {
    // With a single slot the loads have to take turns, which shifts the stage that each delay
    // meets.
    resources->SetCoroutineRunnerMaxTasks(slots);
    for (int delay = 0; delay < 8; ++delay) {
      SCOPED_TRACE(Format("{0} slots, {1} frames later", slots, delay));
      const ResourcePtr ranger = Request("Ranger");
      Step(delay);
      const ResourcePtr wolf = Request("Wolf");
      Step(30);

      EXPECT_THAT(std::exchange(answers, {}), UnorderedElementsAre("Ranger", "Wolf"));
      EXPECT_EQ(log.Take("resource load done:Wolf"), 1);
      EXPECT_TRUE(WardrobeOf(wolf)->cloth);
      if (delay > 0) {
        // The Ranger's reference and the Wolf's own record must lead to one and the same object.
        // Once the Ranger is gone, the Wolf alone has to keep both bundles open.
        EXPECT_EQ(WardrobeOf(ranger)->pet, wolf->prefab());
        ranger->Dispose(true);
        EXPECT_THAT(OpenBundles(), UnorderedElementsAre(kWolf, kCloth));
      }
      resources->UnloadAll();
      EXPECT_THAT(OpenBundles(), IsEmpty());
    }
  }
}

TEST_F(ResourceLoadingTest, AResourceDisposedOnItsWayAnswersNobodyAndLeavesNothingOpen) {
  resources->SetCoroutineRunnerMaxTasks(1);
  // There is no upper limit: the delay grows by one frame until a request is answered before the
  // disposal, so each earlier stage has been cut off once. Knight stands for a request waiting
  // behind the single slot.
  for (int delay = 0;; ++delay) {
    const ResourcePtr ranger = Request("Ranger"), queued = Request("Knight");
    Step(delay);
    if (!answers.empty()) break;
    ranger->Dispose(true);
    queued->Dispose(true);
    Step(20);

    EXPECT_THAT(answers, IsEmpty()) << delay;
    EXPECT_THAT(OpenBundles(), IsEmpty()) << delay;
    EXPECT_THAT(AssetBundleDependency::AssetBundleDatabase(), IsEmpty()) << delay;
  }
}

TEST_F(ResourceLoadingTest, TheWritableFolderWinsOverThePackage) {
  const std::string file = "android/ui_menus@title.assetbundle";
  // A bundle's file name is the folder and the name in lower case with `@` for the inner slash.
  // Menus/Title thus becomes ui_menus@title, and the Atlas type finds the same file as UI.
  const std::string downloaded = Folders::Writable() + "/" + file;
  ReplaceFile(downloaded, pack::Pack({{"ui/Menus/Title.yaml", "tag: Downloaded"}}).at(file));
  EXPECT_EQ(Load("Menus/Title", Atlas)->Template()->GetTag(), "Downloaded");

  // Drops the cached record, or the second load would answer with the downloaded version without
  // looking at the disk.
  resources->UnloadAll();
  std::filesystem::remove(downloaded);
  EXPECT_EQ(Load("Menus/Title", UI)->Template()->GetTag(), "Packaged");
  EXPECT_EQ(ResourceManager::GetResPath("a.csv", Config, true), "file://" + Folders::Package() + "/Config/a.csv");
  EXPECT_EQ(ResourceManager::GetResPath("a.lua", LuaScript), Folders::Package() + "/Lua/a.lua");
}

TEST_F(ResourceLoadingTest, AMissingOrDamagedBundleAnswersWithNoAsset) {
  ReplaceFile(Packaged("ui_broken.assetbundle"), "not a bundle");
  // The names are in lower case already, so they fit both the file path and the message. A missing
  // and a damaged file give the same two errors.
  for (const std::string name : {"absent", "broken"}) {
    EXPECT_FALSE(Load(name, UI)->prefab());
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre("[Resource] failed to load resource, path: " + Packaged("ui_" + name + ".assetbundle"),
                            "[Resource] Not found resource: name=" + name));
  }

  bool answeredNull = false;
  // An empty name is answered with null before the call returns, so no frame is stepped.
  EXPECT_EQ(resources->LoadResource("", UI, [&](ResourcePtr resource) { answeredNull = !resource; }), nullptr);
  EXPECT_TRUE(answeredNull);
  EXPECT_THAT(log.TakeErrors(), ElementsAre("[Resource] Cannot load resource with empty name!"));
}

/// The Ghost has no bundle of its own, so it answers inside the notice of the Wolf's bundle, whose own resource its
/// requester then asks for: that resource joins the bundle while the bundle is still telling its waiters.
TEST_F(ResourceLoadingTest, ARequestFromInsideADependencysNoticeIsAnsweredOnce) {
  InstallYamlManifest(std::string("AssetBundleInfos: {character_ghost.assetbundle: {Dependencies: [") + kWolf + "]}, " +
                      kWolf + ": {Dependencies: [" + kCloth + "]}}");
  ResourcePtr wolf;
  resources->LoadResource("Ghost", Character, [&](ResourcePtr ghost) {
    answers.push_back(ghost->resName());
    wolf = Request("Wolf");
  });
  Step(30);

  EXPECT_THAT(answers, ElementsAre("Ghost", "Wolf"));
  EXPECT_TRUE(wolf && WardrobeOf(wolf)->cloth);
  EXPECT_THAT(log.TakeErrors(),
              ElementsAre("[Resource] failed to load resource, path: " + Packaged("character_ghost.assetbundle"),
                          "[Resource] Not found resource: name=Ghost"));
  // Each bundle must have been counted once for each user, or one would still be open after this.
  resources->UnloadAll();
  EXPECT_THAT(OpenBundles(), IsEmpty());
}

TEST_F(ResourceLoadingTest, ADependencyThatClimbsOutOfTheFolderIsNotOpened) {
  // The copy is a valid cloth bundle, so the dependency cannot fail for want of a file. Had it
  // been opened, the Knight's cloth would be set.
  std::filesystem::copy_file(Packaged(kCloth), Folders::Package() + "/outside");
  InstallYamlManifest("AssetBundleInfos: {character_knight.assetbundle: {Dependencies: [../outside]}}");

  EXPECT_FALSE(WardrobeOf(Load("Knight", Character))->cloth);
  EXPECT_THAT(log.TakeErrors(), ElementsAre("[Resource] failed loading depenency file:../outside",
                                            "[Resource] old bundle not released: refCnt:1"));
}

TEST_F(ResourceLoadingTest, AnUnreadableManifestIsReportedAndTriedAgain) {
  const std::string sound = ReadFile(Packaged("android"));
  // Cuts off the first byte and keeps at most 40 of the rest. The failed read is not remembered,
  // so the restored file works at once.
  ReplaceFile(Packaged("android"), sound.substr(1, 40));
  EXPECT_THAT(resources->GetAllDependencies(kWolf), IsEmpty());
  EXPECT_EQ(log.Take("cannot read the manifest android"), 1);
  ReplaceFile(Packaged("android"), sound);
  EXPECT_THAT(resources->GetAllDependencies(kWolf), ElementsAre(kCloth));

  // The third document differs from a valid one only in the case of its first letter, so keys are
  // matched exactly.
  for (const char* yaml : {"", "{", "assetBundleInfos: {}", "AssetBundleInfos: {a: {Size: 1}}"}) {
    InstallYamlManifest(yaml);
    EXPECT_THAT(resources->GetAllDependencies("a"), IsEmpty());
    EXPECT_EQ(log.Take("cannot read the manifest manifestex"), 1) << yaml;
  }
}

TEST_F(ResourceLoadingTest, TheYamlManifestIsWalkedDepthFirstAndCachedUntilAnUpdateCompletes) {
  InstallYamlManifest("AssetBundleInfos: {a: {Dependencies: [b, d]}, b: {Name: b, Dependencies: [c, a]}}");
  // From a the walk goes to b, then to b's own c and a, and last to d. Each name is listed once,
  // which ends the circle between a and b; a appears in its own list because b names it.
  EXPECT_THAT(resources->GetAllDependencies("a"), ElementsAre("b", "c", "a", "d"));
  EXPECT_THAT(resources->GetAllDependencies("unlisted"), IsEmpty());

  InstallYamlManifest("AssetBundleInfos: {a: {Dependencies: [e]}}");
  // Still the four names of the old manifest: a manifest that was read well is kept until the
  // callback below drops it.
  EXPECT_EQ(resources->GetAllDependencies("a").size(), 4u);
  Launcher::updateCompleteCb();
  EXPECT_THAT(resources->GetAllDependencies("a"), ElementsAre("e"));
}

TEST_F(ResourceLoadingTest, PreloadedResourcesSurviveASceneChangeAndTheOthersGo) {
  const ResourcePtr town = Load("Town", Scene), knight = Load("Knight", Character), mage = Load("Mage", Character);
  Load("Menus/Title", UI)->MarkAsDontDestroy();
  resources->StartPreloading();
  const ResourcePtr cave = Request("Cave", Scene), wolf = Request("Wolf");
  // Mage is loaded already, so this only reserves it. That is what lets it outlive the clearing of
  // Town, while Knight is disposed.
  Request("Mage");
  resources->StopPreloading();
  Step(20);
  EXPECT_EQ(town->scene()->GetName(), "Town");
  EXPECT_FALSE(SceneObject::Find("Torch")) << "a preloaded scene waits until it is asked for";

  resources->ClearScene(town);
  EXPECT_FALSE(SceneObject::Find("Well"));
  EXPECT_TRUE(town->disposed() && knight->disposed());
  EXPECT_TRUE(Resource::IsCached("Mage") && Resource::IsCached("Wolf") && Resource::IsCached("Menus/Title"));
  EXPECT_TRUE(WardrobeOf(wolf)->cloth);

  // Ends the protection: the Wolf loses its mark and goes with the next scene that is cleared, as
  // does Mage. The preloaded Cave is still handed out as the same record.
  Messenger::Broadcast("LoadingStart");
  EXPECT_FALSE(wolf->isPreloaded());
  EXPECT_EQ(Load("Cave", Scene), cave);
  EXPECT_TRUE(log.Contains("[Resource][Preload] resource is preloaded: Cave"));
  EXPECT_TRUE(SceneObject::Find("Torch"));

  resources->ClearScene(cave);
  EXPECT_TRUE(wolf->disposed() && mage->disposed());
  EXPECT_THAT(OpenBundles(), IsEmpty());
}

TEST_F(ResourceLoadingTest, DroppingPreloadsDisposesWhatWasMadeAndFreesWhatWasReserved) {
  const ResourcePtr reserved = Load("Knight", Character);
  resources->StartPreloading();
  Request("Knight");
  const ResourcePtr made = Request("Mage"), kept = Request("Wolf"), single = Request("Ranger");
  const ResourcePtr heldBack = Request("Cave", Scene);
  resources->StopPreloading();
  kept->MarkAsDontDestroy();
  Step(20);

  // Of these only the Ranger is disposed. Knight was loaded before the preload and the Wolf is
  // marked to stay, and Knight even keeps its reservation until all preloads are dropped.
  for (const ResourcePtr& resource : {reserved, kept, single}) resources->UnloadPreloadedResource(*resource);
  EXPECT_TRUE(single->disposed());
  EXPECT_TRUE(reserved->isPreloaded());

  resources->UnloadPreloadedResources();
  Step(5);
  EXPECT_TRUE(made->disposed() && heldBack->disposed());
  EXPECT_FALSE(kept->disposed() || reserved->disposed() || reserved->isPreloaded());
  EXPECT_FALSE(SceneObject::Find("Torch"));
  // A preloaded scene is held back until asked for, so dropping it must also end the coroutine
  // that was waiting.
  EXPECT_EQ(resources->CoroutineRunner.runningCnt(), 0);
}

TEST_F(ResourceLoadingTest, PreloadingNestsAndItsDepthMayGoBelowZero) {
  const std::pair<std::string_view, bool> cases[] = {
      {"++-", true}, {"-", false}, {"-", false}, {"+", true}, {"-", false}};
  // The cases build on each other, so their order matters. Starts minus stops run 1, 0, -1, 0, -1,
  // and the fourth case still expects preloading: a surplus stop must not swallow the next start.
  for (const auto& [calls, preloading] : cases) {
    for (const char call : calls) call == '+' ? resources->StartPreloading() : resources->StopPreloading();
    EXPECT_EQ(resources->isPreloading(), preloading);
  }
}

TEST_F(ResourceLoadingTest, ARestartLeavesNothingToTheNextManager) {
  Load("Knight", Character);
  Request("Ranger");
  // One frame lets the Ranger's load begin, so the manager is destroyed in the middle of it and
  // the requester must never hear back.
  Step();
  Messenger::Cleanup();
  DestroyImmediate(resources);
  Step(5);
  EXPECT_THAT(OpenBundles(), IsEmpty());
  EXPECT_THAT(answers, IsEmpty());

  // The fixture's own pointer is replaced because Load and Request go through it.
  resources = Make<ResourceManager>();
  EXPECT_TRUE(WardrobeOf(Load("Ranger", Character))->pet);
}

TEST_F(ResourceLoadingTest, PathTablesIgnoreCaseAndKeepTheFirstValue) {
  ResPathInfo paths("root");
  paths.AddPath("Hero", "a");
  // Both keys become `hero`. The second value is ignored without an error, and the message for a
  // missing key shows the lower-case form.
  paths.AddPath("HERO", "b");
  EXPECT_EQ(paths.GetPath("hero"), "a");
  EXPECT_EQ(paths.GetPath("Villain"), std::nullopt);
  EXPECT_THAT(log.TakeErrors(), ElementsAre("[Resource] No path for key: villain"));
}

}  // namespace
}  // namespace quillmoor
