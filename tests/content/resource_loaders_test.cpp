/*
 * Exercises the loaders that ResourceManager offers for each kind of resource, together with
 * start-up, runtime atlases, loose files, built-in resources and effect owners. The fixture
 * installs one small package, and the tests ask for its entries from C++ or Lua, step frames until
 * the callbacks have run, and compare what was handed over: a record, a template or an instance.
 * Answers gathered through Collect land in `given` in the order they arrive, nulls included.
 * Platform, settings and replacement packages have to be set before the call that reads them.
 */
#include "content/resources/builtin_resources_mgr.hpp"
#include "content/resources/resource_owner.hpp"
#include "engine/assets/sweep.hpp"
#include "engine/graphics/material.hpp"
#include "engine/host/folders.hpp"
#include "engine/host/platform.hpp"
#include "engine/host/settings.hpp"
#include "engine/widgets/images/atlas.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "render/post/post_processing_controller.hpp"
#include "support/resource_test.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;

class ResourceLoadersTest : public ResourceTest {
 protected:
  ResourceLoadersTest() {
    // Coin and Gem lie in the character folder although tests load them as rewards, equipment or
    // weapon AI: those loaders look in the character bundles. The length 3 for secret.dat is
    // needed because a plain literal would end at its zero byte.
    InstallPackage({{"character/Knight.yaml", "/FloatingTextPivot:"},
                    {"character/Coin.yaml", ""},
                    {"character/Gem.yaml", ""},
                    {"effect/Spark.yaml", ""},
                    {"ui/Title.yaml", ""},
                    {"ui/Icons.yaml", "Atlas: {pixelSize: 2, sprites: {star: [0, 0, 8, 8]}}"},
                    {"common/Managers.yaml", ""},
                    {"common/PostEffectOptionsIOS.yaml", ""},
                    {"lua/Lib/Greeting.lua", "return 'hello'"},
                    {"package/secret.dat", std::string("a\0b", 3)},
                    {"resources/Effect/Glow.yaml", ""}});
  }

  // The callback holds `this`, so it must not outlive the fixture.
  ResourceManager::ObjectCallback Collect() {
    return [this](Ref<SceneObject> object) { given.push_back(object); };
  }

  std::vector<Ref<SceneObject>> given;
};

TEST_F(ResourceLoadersTest, CachedLoadersLoadOnceAndThenAnswerAtOnce) {
  EXPECT_NE(resources->LoadEffect("Spark", Collect()), nullptr);
  // Asked for while the first load is still under way. Both requests share one load, which is why
  // the job count logged below is 1.
  resources->LoadEffect("Spark", Collect());
  Step(5);
  ASSERT_EQ(given.size(), 2u);
  EXPECT_TRUE(given[0]->IsTemplate());
  EXPECT_EQ(given[1], given[0]);

  resources->ClearScene(nullptr);
  EXPECT_TRUE(log.Contains("[Resource] Max job count: 1, scene: <NULL>"));
  EXPECT_TRUE(Resource::IsCached("Spark"));
  resources->UnloadAll();
  SweepUnusedAssets();

  Ref<SceneObject> cached;
  // Built outside the counted call, so that only the loader's own allocations are measured. The
  // loader's answer survives UnloadAll and the sweep, and it comes without a frame being stepped.
  const std::string name = "Spark";
  EXPECT_EQ(CountAllocations([&] { resources->LoadEffect(name, [&](Ref<SceneObject> source) { cached = source; }); }),
            0u);
  EXPECT_TRUE(cached && cached == given[0]);
}

TEST_F(ResourceLoadersTest, AFailedLoadIsCachedAsNoneUntilTheSceneIsCleared) {
  resources->LoadAtlas("Absent", Collect());
  Step(5);
  EXPECT_EQ(log.TakeErrors().size(), 2u);
  // The return value tells the two paths apart: null means the remembered failure answered,
  // non-null means a new request was made. Clearing the scene forgets the failure, so the third
  // call is a request again.
  EXPECT_EQ(resources->LoadAtlas("Absent", Collect()), nullptr);
  resources->ClearScene(nullptr);
  EXPECT_NE(resources->LoadAtlas("Absent", Collect()), nullptr);
  EXPECT_THAT(given, ElementsAre(nullptr, nullptr, nullptr));
}

TEST_F(ResourceLoadersTest, AnEmptyNameGivesNoneEveryTime) {
  resources->LoadCommon("", Collect());
  resources->LoadCommon("", Collect());
  resources->LoadEffect("", Collect());
  resources->LoadUI("", Collect());
  resources->LoadStoreyMap("", Collect());
  // The overload that takes a record neither calls back nor logs `empty name`, so the counts below
  // stay at five. Asking LoadCommon twice shows that the empty name is reported anew and not
  // remembered.
  resources->LoadEffect("", [](ResourcePtr) { FAIL() << "this form calls nobody"; });
  EXPECT_EQ(given, std::vector<Ref<SceneObject>>(5));
  EXPECT_EQ(log.Take("empty name"), 5);
}

TEST_F(ResourceLoadersTest, OnlyTheUILoaderMakesAnInstanceForNobody) {
  resources->LoadUIEquipment("Title", nullptr);
  Step(5);
  EXPECT_FALSE(SceneObject::Find("Title(Clone)"));
  // Title is loaded by now, so the instance is there without another Step.
  resources->LoadUI("Title", nullptr);
  EXPECT_TRUE(SceneObject::Find("Title(Clone)"));
}

TEST_F(ResourceLoadersTest, ACharacterIsNamedAndAnnouncedBeforeTheScriptGetsIt) {
  Ref<Transform> pivot;
  // The listener's parameter types have to match what the broadcast sends. The pivot it receives
  // is the FloatingTextPivot child that the package gives to Knight.
  Messenger::AddListener("OnAddFloatingText", Callback<Ref<SceneObject>, Ref<Transform>>(
                                                  [&](Ref<SceneObject>, Ref<Transform> found) { pivot = found; }));
  RunLua(R"(
    answers = 0
    ResourceManager.Instance:CreateCharacter(7, 1, "Knight", true, function(made) hero = made; answers = answers + 1 end)
    ResourceManager.Instance:CreateCharacter(8, 1, "Nobody", true, function(made) ghost = made; answers = answers + 1 end)
  )");
  Step(5);

  // A nil `ghost` looks the same as a callback that never ran, so the answers are counted: the
  // failed character must call back too.
  EXPECT_EQ(Eval<int>("answers"), 2);
  EXPECT_EQ(Eval<Ref<SceneObject>>("hero")->GetName(), "Knight(Clone)(7)");
  EXPECT_EQ(pivot->GetParent()->GetName(), "Knight(Clone)(7)");
  EXPECT_TRUE(Eval("ghost").IsNone());
  EXPECT_EQ(log.Take("Nobody") + log.Take("character_nobody"), 3);
}

TEST_F(ResourceLoadersTest, ScriptsHoldAndDisposeResources) {
  // The results go into globals because the second script, run after the frames, cannot see this
  // one's locals. LoadResource hands over a record with a `prefab`, LoadReward the template
  // itself.
  RunLua(R"(
    local manager = ResourceManager.Instance
    manager:StartPreloading()
    coin = manager:LoadResource("Coin", ResourceType.Reward, function(resource) loaded = resource.prefab end)
    manager:StopPreloading()
    manager:LoadReward("Gem", function(template) gem = template end)
  )");
  Step(5);
  RunLua(R"(
    assert(loaded.name == "Coin" and gem.name == "Gem")
    assert(coin.isPreloaded and Resource.IsCached("Coin"))
    coin:Dispose(false)
    assert(not Resource.IsCached("Coin"))
  )");
}

TEST_F(ResourceLoadersTest, EachLoaderLooksInItsOwnBundlesAndGivesItsOwnForm) {
  struct Case {
    const char* loader;
    const char* name;
    std::string_view gives;
  };
  // The third value is `record` when the callback gets a resource record, and otherwise the name
  // of the object it gets. `Title(Clone)` is thus a fresh instance, while plain `Title` from
  // LoadUITexture is the template.
  for (const Case& c : {Case{"PreloadUI", "Title", "record"},
                        {"LoadLauncher", "Title", "Title(Clone)"},
                        {"LoadUITexture", "Title", "Title"},
                        {"LoadUIEquipment", "Title", "Title(Clone)"},
                        {"LoadStoreyMap", "Title", "Title(Clone)"},
                        {"LoadEquipment", "Gem", "record"},
                        {"LoadWeaponAI", "Gem", "record"},
                        {"LoadAnimation", "Gem", "record"},
                        {"LoadTreasureBox", "Gem", "record"},
                        {"LoadRewardResource", "Gem", "record"},
                        {"LoadCharacterResource", "Gem", "record"},
                        {"LoadEffectResource", "Spark", "record"}}) {
    // `got` is reset first, or the previous loader's answer would end the wait at once.
    RunLua(Format("got = nil; ResourceManager.Instance:{0}('{1}', function(it) got = it end)", c.loader, c.name));
    ASSERT_TRUE(StepUntil([&] { return Eval<bool>("got ~= nil"); })) << c.loader;
    const bool isRecord = c.gives == "record";
    EXPECT_EQ(Eval<std::string>(isRecord ? "got.prefab.name" : "got.name"), isRecord ? c.name : c.gives) << c.loader;
    // A record that is still there would answer for any kind.
    resources->UnloadAll();
  }
}

TEST_F(ResourceLoadersTest, OnIOSThePackagesOwnPostEffectOptionsTakeOver) {
  InstallPackage({{"common/Managers.yaml", "GameGlobalSettings:"},
                  {"common/PostEffectOptionsIOS.yaml", "PostEffectSetting:"},
                  {"lua/main.lua", ""}});
  Platform::SetKind(PlatformKind::IOS);
  bool done = false;
  resources->Init([&] { done = true; });
  ASSERT_TRUE(StepUntil([&] { return done; }));

  // The setting is searched below Managers, so its instance has to be attached there as well as
  // have its options copied to the global settings.
  const auto setting = SceneObject::Find("Managers")->GetComponentInChildren<PostEffectSetting>();
  EXPECT_EQ(GameGlobalSettings::Instance->postEffectOptions, setting->postEffectOptions);
}

TEST_F(ResourceLoadersTest, InitMakesTheManagersAndDeliversTheScripts) {
  Platform::SetKind(PlatformKind::IOS);
  int done = 0;
  resources->Init([&] { ++done; });
  Step(10);

  EXPECT_EQ(done, 1);
  EXPECT_TRUE(SceneObject::Find("Managers"));
  EXPECT_TRUE(Resource::Find("Managers")->dontDestroy());
  // The record stays cached even though the instance made from it is destroyed, since the
  // fixture's version carries no PostEffectSetting.
  EXPECT_TRUE(Resource::IsCached("PostEffectOptionsIOS"));
  EXPECT_FALSE(SceneObject::Find("PostEffectOptionsIOS(Clone)")) << "an instance without the settings is destroyed";
  EXPECT_EQ(Eval<std::string>("require 'Lib/Greeting'"), "hello");
}

TEST_F(ResourceLoadersTest, WithoutTheScriptPackageStartUpStopsAndSaysSo) {
  std::filesystem::remove(Folders::Package() + "/android/luapackage_lua64.assetbundle");
  resources->Init([] { FAIL() << "start-up went on"; });
  Step(10);
  EXPECT_EQ(log.Take("start-up has stopped: the bundle luapackage_lua64.assetbundle"), 1);
  EXPECT_EQ(log.TakeErrors().size(), 2u);
}

TEST_F(ResourceLoadersTest, GlobalPreloadsSkipEntriesThatWantNothing) {
  // Each entry is a count and a name. A count of 0 or an empty name asks for nothing, so only Coin
  // is loaded, and the completion still comes exactly once.
  Make<GameGlobalSettings>()->rewardOptions.preloadInfos = {{3, "Coin"}, {0, "Gem"}, {2, ""}};
  int done = 0;
  resources->PreloadGlobalResources([&] { ++done; });
  EXPECT_EQ(done, 0);
  Step(5);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(Resource::IsCached("Coin"));
  EXPECT_FALSE(Resource::IsCached("Gem"));
}

TEST_F(ResourceLoadersTest, ARuntimeAtlasIsBuiltOnceWithItsOwnShader) {
  resources->CreateRuntimeAtlas("Grey", "Icons", "Unlit", Collect());
  resources->CreateRuntimeAtlas("Grey", "Icons", "Unlit", Collect());
  resources->CreateRuntimeAtlas("Plain", "Title", "Unlit", Collect());
  Step(5);
  // The second request for `Grey` gets the same object. Title has no Atlas component to copy from,
  // so `Plain` yields null.
  ASSERT_THAT(given, ElementsAre(testing::IsTrue(), given[0], nullptr));

  const Ref<Atlas> atlas = given[0]->GetComponent<Atlas>();
  EXPECT_EQ(atlas->GetMaterial()->shader->GetName(), "Unlit");
  EXPECT_EQ(atlas->GetSprite("star")->width, 8);
  EXPECT_EQ(atlas->GetPixelSize(), 2.0f);

  resources->ClearScene(nullptr);
  // The check comes one frame after the scene is cleared. An empty Ref then means that the atlas
  // was destroyed.
  Step();
  EXPECT_FALSE(atlas);
}

TEST_F(ResourceLoadersTest, LooseFilesGiveTheirBytesOrNothing) {
  Settings::Set("content.dataFile", "secret.dat");
  // GetData answers within the call. The app info loader below is a coroutine instead, which has
  // to be started as a task and given frames, and which answers an absent file with empty text.
  RunLua("ResourceManager.Instance:GetData(function(bytes) data = bytes end)");
  EXPECT_EQ(Eval<std::string>("data"), std::string("a\0b", 3));

  std::vector<size_t> sizes;
  for (const char* file : {"/secret.dat", "/absent"}) {
    resources->StartTask(resources->LoadAppInfosCo("file://" + Folders::Package() + file,
                                                   [&](const std::string& text) { sizes.push_back(text.size()); }));
  }
  Step(2);
  EXPECT_THAT(sizes, ElementsAre(3u, 0u));
}

TEST_F(ResourceLoadersTest, BuiltInResourcesAreKeptAndMissesAreLoggedEachTime) {
  const Ref<Object> glow = BuiltinResourcesMgr::LoadRes("Effect/Glow");
  SweepUnusedAssets();
  EXPECT_TRUE(glow && BuiltinResourcesMgr::LoadRes("Effect/Glow") == glow);

  // The second call runs only because the first one gives nothing; together they produce the two
  // log lines, so a miss is not remembered.
  EXPECT_FALSE(BuiltinResourcesMgr::LoadRes("Effect/Fog") || BuiltinResourcesMgr::LoadRes("Effect/Fog"));
  EXPECT_EQ(log.Take("Can not find res Effect/Fog"), 2);
  BuiltinResourcesMgr::Init();
  EXPECT_FALSE(BuiltinResourcesMgr::RandomHitBallSound());
}

TEST_F(ResourceLoadersTest, AnOwnersEffectsShowAndHideWithIt) {
  const Ref<ResourceOwner> owner = Make<ResourceOwner>();
  const Ref<SceneObject> glow = SceneObject::Create(), gone = SceneObject::Create();
  // `glow` is added twice and `gone` is destroyed afterwards, so the switches below work on a list
  // that was handed both a duplicate and a dead object.
  for (const auto& fx : {glow, gone, glow}) owner->AddFX(fx);
  DestroyImmediate(gone);
  EXPECT_EQ(owner->fxList().size(), 2u);

  owner->EnableFxs(false);
  EXPECT_FALSE(glow->IsActiveSelf() || owner->fxEnabled());
  // Switching the owner off and on again turns the effects back on, even after EnableFxs(false).
  owner->SetEnabled(false);
  owner->SetEnabled(true);
  EXPECT_TRUE(owner->fxEnabled());
  owner->ClearFXs();
  EXPECT_TRUE(owner->fxList().empty());
}

}  // namespace
}  // namespace quillmoor
