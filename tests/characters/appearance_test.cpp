/*
 * Dresses heroes and other characters from small inline resources, then checks what ends up on
 * their bodies, in their AI and in the resource cache. MakeDoll has to come first, as Dress and
 * FinishBuild work on the `hero` it sets; Dress requests the parts and FinishBuild steps frames
 * until the build is over. Loading takes time, so several tests act while a request is still under
 * way, or step until a condition holds. The later tests cover the loaders for AIs, clips, prefabs,
 * graphs, subordinates and camera effects, and finally a face that steps through texture cells.
 */
#include "characters/appearance/animation_loaders.hpp"
#include "characters/appearance/character_customization.hpp"
#include "characters/appearance/external_ai_loader.hpp"
#include "characters/appearance/face_controller.hpp"
#include "characters/appearance/player_resource_cache.hpp"
#include "characters/appearance/template_loaders.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/mesh.hpp"
#include "engine/graphics/renderers/mesh_renderer.hpp"
#include "engine/graphics/renderers/skinned_mesh_renderer.hpp"
#include "engine/navigation/pathfinder.hpp"
#include "engine/widgets/base/panel.hpp"
#include "engine/widgets/base/widget.hpp"
#include "render/camera/game_main_camera.hpp"
#include "replication/character_sync_manager.hpp"
#include "support/hero_test.hpp"

namespace quillmoor {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// The body for the dressing tests. Head and Torso carry the renderers that skins are put on. Neck
// is there for Helm's bones to be matched by name; Antenna is left out, so that one bone finds no
// match.
constexpr char kDoll[] = R"(
from: Hero
AIBehaviorManager:
CharacterCustomization:
  {headNode: Head, bodyNode: Torso, ornamentRoot: Back, mainWeaponRoot: RightHand, secondaryWeaponRoot: LeftHand}
/Head: {SkinnedMeshRenderer: {}}
/Torso: {SkinnedMeshRenderer: {}}
/Spine: {/Back: {}, /RightHand: {}, /LeftHand: {}, /Neck: {}}
)";

/// An AI of one state.
std::string AIWith(std::string_view state) {
  // Doubled braces come out of Format as single ones; {0}, the name of the state, is the only
  // argument.
  return Format(R"(
ClipPlayer: {{clips: [{{name: idle, length: 1}}]}}
AIBehaviors: {{initialState: States, statesGameObject: States}}
/States:
  IdleStateAI: {{name: {0}, animationStates: .}}
  AIAnimationState: {{name: idle, animationWrapMode: Loop}})",
                state);
}

// Requests use the bare name, so "Helm" finds character/Helm.yaml. Swing and Cast each hold a
// state of their own name, which lets GetStateByName tell whose AI has arrived.
Sources Wardrobe() {
  return {
      {"character/Doll.yaml", kDoll},
      {"character/Helm.yaml",
       "{EquipmentFXLoader: {baseFX: Aura}, /Neck: {}, /Antenna: {}, /Skin: "
       "{SkinnedMeshRenderer: {mesh: sphere, bones: [Antenna, Neck], materials: {shader: Lit, name: tin}}}}"},
      {"character/Robe.yaml", "SkinnedMeshRenderer: {mesh: cube}"},
      {"character/Cape.yaml", "{scale: 3, /Cloth: {MeshRenderer: {mesh: cube}}}"},
      {"character/Sword.yaml",
       "{Weapon: {weaponType: Sword, secondaryPrefab: Cape}, MeshRenderer: {materials: {shader: Lit}}}"},
      {"character/Stave.yaml", "Weapon: {weaponType: Stave}"},
      {"character/Base.yaml", AIWith("Idle")},
      {"character/Swing.yaml", AIWith("Swing")},
      {"character/Cast.yaml", AIWith("Cast")},
      {"character/Moves.yaml", "ClipPlayer: {clips: [{name: bow, length: 1}]}"},
  };
}

// Holds the latest doll in `hero` and `look`; `builds` counts the finished builds of a whole test,
// over all its dolls.
class Appearance : public HeroTest {
 protected:
  Appearance() : HeroTest(Wardrobe()) {
    // The Sword arrives here as 11 and gets Swing; other weapons get Cast. skillAIs is a global
    // read at the time of the call, so it is nil until a test sets it.
    RunLua(R"(LuaFunctionHelper.GetWeaponAIOption = function(career, weaponType)
      return {baseAI = "Base", attackAI = weaponType == 11 and "Swing" or "Cast", skillAIs = skillAIs}
    end)");
  }

  // Points `hero` and `look` at a new doll without destroying the former one; a test that wants
  // that one gone destroys it first. With slot 2 the hero waits until Activate is called.
  void MakeDoll(int playerID = kSelf, int slot = 1) {
    hero = Spawn("Doll")->GetComponent<Player>();
    look = hero->customization;
    hero->Initialize(Table(Format("{{playerID = {0}, heroSlotIndex = {1}, maxHP = 100}}", playerID, slot)));
  }
  // The result tells how much the outfit still needs: four resources for a first full set, two
  // when only the skins are put on again, none when the cache has them all.
  std::vector<ResourcePtr> Dress(const CustomizationConfig& config) {
    return hero->SetupComstomization(config, [this] { ++builds; });
  }
  void FinishBuild() {
    // A failed ASSERT leaves only this helper; the calling test goes on with the failure recorded.
    ASSERT_TRUE(StepUntil([&] { return !hero->isBuilding(); }));
  }
  SkinnedMeshRenderer& Head() const { return *look->headNode->GetComponent<SkinnedMeshRenderer>(); }

  Ref<Player> hero;
  Ref<CharacterCustomization> look;
  int builds = 0;
};

TEST_F(Appearance, AHeroWearsItsPartsAndLearnsItsWeaponsAIs) {
  settings.equipFlowLightings = {{.flowLightingArgs = {.speed = 3}}};
  MakeDoll();
  EXPECT_THAT(Dress({"Helm", "Robe", "Cape", "Sword"}), SizeIs(4));
  FinishBuild();

  EXPECT_EQ(builds, 1);
  EXPECT_EQ(Head().mesh->GetName(), "Sphere");
  EXPECT_EQ(Head().GetSharedMaterial()->GetName(), "tin");
  // Helm lists Antenna and Neck. The hero has no Antenna, so that place becomes null rather than
  // being dropped, and Neck keeps its index.
  EXPECT_THAT(Head().bones, ElementsAre(nullptr, hero->GetTransform().Find("Spine/Neck")));
  EXPECT_THAT(Playing("Helm"), IsEmpty());
  // Cape's own scale of 3 is not kept once it is worn.
  EXPECT_EQ(look->data.ornament.resObj->GetTransform().GetLocalScale(), Vector3::one);
  EXPECT_EQ(look->data.weapon.secondary->GetTransform().GetParent(), look->secondaryWeaponRoot);
  EXPECT_EQ(look->data.weapon.main->GetComponent<MeshRenderer>()->GetMaterial()->GetFloat("_Speed"), 3);
  EXPECT_EQ(hero->weaponType(), WeaponType::Sword);
  EXPECT_TRUE(hero->GetStateByName("Swing"));

  // The effect named by the helm's loader is not part of the build, so it has to be waited for
  // separately.
  ASSERT_TRUE(StepUntil([&] { return !Playing("Aura").empty(); }));
  EXPECT_EQ(Playing("Aura")[0]->GetLayer(), hero->GetObject().GetLayer());

  // What is on already stays; skins are put on again.
  const Ref<SceneObject> sword = look->data.weapon.main;
  EXPECT_THAT(Dress({"Robe", "Robe", "Cape", "Sword"}), SizeIs(2));
  FinishBuild();
  Step();
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(look->data.weapon.main, sword);
  // Robe has no effect loader, so the aura leaves with the helm.
  EXPECT_THAT(Playing("Aura"), IsEmpty());
}

TEST_F(Appearance, MissingPiecesAreReportedAndHoldNothingUp) {
  MakeDoll();
  Dress({"Helm", "", "Cape", ""});
  FinishBuild();
  RunLua("skillAIs = 'Lost'");
  // Cape has no skinned mesh to serve as a head, so Helm's sphere stays on. The unknown ornament
  // still takes the former Cape off, and the build finishes in spite of the missing skill AI.
  Dress({"Cape", "", "Nothing", "Sword"});
  FinishBuild();

  EXPECT_EQ(builds, 2);
  EXPECT_EQ(Head().mesh->GetName(), "Sphere");
  EXPECT_FALSE(look->data.ornament.resObj);
  EXPECT_EQ(look->ornamentRoot->ChildCount(), 0);
  EXPECT_THAT(log.TakeErrors(),
              ::testing::IsSupersetOf({"Connot find any SkinnedMeshRenderer in resource [Cape]",
                                       "Cannot find resource: [Nothing]", "Cannot find resource: [Lost]"}));
}

TEST_F(Appearance, OfTwoRequestsForAPartTheNewerIsWornWhicheverAnswersLast) {
  MakeDoll();
  // With Stave loaded beforehand, its request can be answered before the older one for Sword. The
  // late Sword must still call back, but not replace Stave or hang beside it.
  Load("Stave", ResourceType::Equipment);
  int answers = 0;
  look->ChangeWeapon("Sword", [&] { ++answers; });
  look->ChangeWeapon("Stave", [&] { ++answers; });
  ASSERT_TRUE(StepUntil([&] { return answers == 2; }));
  EXPECT_EQ(hero->weaponType(), WeaponType::Stave);
  EXPECT_EQ(look->mainWeaponRoot->ChildCount(), 1);
}

TEST_F(Appearance, APieceThatIsStillLoadingIsNeitherReportedAsOnNorCachedAsTheFormerOne) {
  settings.resourceOptions.resourceCacheLifetimeInSec = 60;
  MakeDoll();
  Dress({.ornament = "Cape", .weapon = "Sword"});
  FinishBuild();

  std::vector<WeaponType> heldWhenAnswered;
  // The second request comes while the first is still loading. Taking Stave as already worn would
  // answer it at once, with Sword still in hand.
  for (int i = 0; i < 2; ++i) look->ChangeWeapon("Stave", [&] { heldWhenAnswered.push_back(hero->weaponType()); });
  ASSERT_TRUE(StepUntil([&] { return heldWhenAnswered.size() == 2; }));
  EXPECT_THAT(heldWhenAnswered, ElementsAre(WeaponType::Stave, WeaponType::Stave));

  // The hero goes while Robe is on its way. The Stave it held enters the cache, but nothing may be
  // stored under Robe's name, as the ornament actually worn was still Cape.
  look->ChangeOrnament("Robe", nullptr);
  DestroyImmediate(hero->GetObject());
  EXPECT_TRUE(PlayerResourceCache::GetResourcePrefab("Stave"));
  EXPECT_FALSE(PlayerResourceCache::GetResourcePrefab("Robe"));
}

TEST_F(Appearance, ANewPetStaysBesideTheHeroOnlyIfItIsAccepted) {
  MakeDoll();
  RoomStatic::AttachToScene(hero->GetObject());
  std::vector<Ref<SceneObject>> pets;
  // The refused pet is reported too. It is destroyed afterwards, so its Ref tests false after the
  // next step.
  for (const bool accepted : {false, true}) {
    look->NewPet(
        "Rock", nullptr, [accepted](Ref<SceneObject>) { return accepted; },
        [&](const AssetRef<Object>&, Ref<SceneObject> pet) { pets.push_back(pet); });
  }
  ASSERT_TRUE(StepUntil([&] { return pets.size() == 2; }));
  Step();
  EXPECT_FALSE(pets[0]);
  EXPECT_THAT(Playing("Rock"), ElementsAre(pets[1]));
  EXPECT_EQ(pets[1]->GetTransform().GetParent(), hero->GetTransform().GetParent());
}

TEST_F(Appearance, FixedOrnamentsHideWithTheirCharacter) {
  // The empty entry is passed over, and the last one has no root and hangs from the owl itself;
  // hence the two paths below.
  const auto owl = MakeObject(R"(
AIBehaviors:
NPC:
SimpleOrnamentLoader: {ornaments: [{ornament: Bell, root: Neck}, {}, {ornament: Bell}]}
/Neck: {})",
                              {{"Bell.yaml", "MeshRenderer: {mesh: cube}"}});
  owl->GetComponent<Character>()->EnableRender(false);
  for (const char* path : {"Neck/Bell(Clone)", "Bell(Clone)"}) {
    EXPECT_FALSE(owl->GetTransform().Find(path)->GetComponent<Renderer>()->IsEnabled()) << path;
  }
}

TEST_F(Appearance, AWeaponThatComesWhileAIsAreLoadingGetsItsOwn) {
  MakeDoll();
  Dress({.weapon = "Sword"});
  // Swing in the cache shows that the build has got as far as Sword's AI. Asking for Stave now
  // must lead to Cast, and the two requests end in a single callback.
  ASSERT_TRUE(StepUntil([] { return Resource::IsCached("Swing"); }));
  Dress({.weapon = "Stave"});
  FinishBuild();
  EXPECT_EQ(builds, 1);
  EXPECT_TRUE(hero->GetStateByName("Cast"));
}

TEST_F(Appearance, AWaitingHerosWeaponWaitsOutOfSight) {
  MakeDoll(kSelf, 2);
  Dress({.weapon = "Sword"});
  FinishBuild();
  const auto blade = look->data.weapon.main->GetComponent<MeshRenderer>();
  EXPECT_FALSE(blade->IsEnabled());
  hero->Activate();
  EXPECT_TRUE(blade->IsEnabled());
}

TEST_F(Appearance, AReplicaEntersTheLastStateThatCameWhileItWasBuilt) {
  // Outside single player mode, a hero with another id than kSelf takes its states from remote
  // messages.
  CharacterSyncManager::Instance().isSinglePlayerMode = false;
  MakeDoll(12);
  Dress({.weapon = "Sword"});
  JsonObject param{{"step", 1}};
  hero->SyncRemoteState("Dead", &param);
  hero->SyncRemoteState("Swing", &param);
  // The parameters must have been copied when the state came in: this change is made afterwards,
  // and the state still sees step 1.
  param.Set("step", 2);
  FinishBuild();
  EXPECT_EQ(hero->GetCurrentStateName(), "Swing");
  EXPECT_EQ(hero->GetCurrentState()->initParam.Get("step"), Value(1));
}

TEST_F(Appearance, AHeroWhoComesBackSoonIsDressedWithoutLoading) {
  settings.resourceOptions.resourceCacheLifetimeInSec = 1;
  MakeDoll();
  Dress({"Helm", "Robe", "Cape", "Stave"});
  // Waits for the parts alone, not for the end of the build, so the hero can be destroyed before
  // its aura has arrived.
  ASSERT_TRUE(
      StepUntil([&] { return look->data.weapon.main && look->data.head.prefab && look->data.ornament.prefab; }));
  const CustomizationData worn = look->data;
  DestroyImmediate(hero->GetObject());

  MakeDoll();
  EXPECT_THAT(Dress({"Helm", "", "Cape", "Stave"}), IsEmpty());
  DestroyImmediate(hero->GetObject());
  StepSeconds(0.8f);
  EXPECT_THAT(Playing("Aura"), IsEmpty());  // Those of both heroes arrived after them.

  // Entries live for one second. Helm is registered anew at 0.8, so at 1.2 it is 0.4 old and
  // stays, while Cape has run out. At 2.2 Helm is 1.4 old and goes as well; registering it twice
  // does not prolong that.
  PlayerResourceCache::RegisterCache(12, {.head = worn.head});
  PlayerResourceCache::RegisterCache(12, {.head = worn.head});
  StepSeconds(0.4f);
  PlayerResourceCache::ClearInvalidCaches();
  EXPECT_TRUE(PlayerResourceCache::GetResourcePrefab("Helm"));
  EXPECT_FALSE(PlayerResourceCache::GetResourcePrefab("Cape"));
  StepSeconds(1);
  PlayerResourceCache::ClearInvalidCaches();
  EXPECT_FALSE(PlayerResourceCache::GetResourcePrefab("Helm"));
}

TEST_F(Appearance, TheAILoaderReportsOnceWhenAllAreInPlace) {
  MakeDoll();
  const auto loader = hero->GetObject().AddComponent<ExternalAILoader>();
  loader->autoLoad = false;
  int reports = 0;
  const auto report = [&] { ++reports; };
  const auto ai = [](const std::string& state) {
    const AssetRef<SceneObject> source = MakeTemplate(AIWith(state));
    source->SetName(state);
    return source;
  };
  // With no AI assigned there is nothing to wait for, so both calls report before they return.
  loader->Load(report);
  loader->LoadSpecifiedAI(3, report);
  EXPECT_EQ(reports, 2);

  loader->exclusiveAIProvider = ai("Idle");
  // The null provider must not hold up the report, which comes once for the whole set: the count
  // goes from 2 to 3.
  loader->cooperatedAIProviders = {ai("Swing"), nullptr};
  loader->Load(report);
  EXPECT_EQ(reports, 2);
  Step(3);
  EXPECT_EQ(reports, 3);
  EXPECT_TRUE(hero->GetStateByName("Swing"));
  // A completion too many is logged and calls no report, so the next load brings the count to just
  // 4.
  loader->OnCompleted();
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Mismatched callback times of ExternalAILoader."));

  // More than are added side by side.
  std::vector<AssetRef<SceneObject>> many;
  for (int i = 0; i < 12; ++i) many.push_back(ai(Format("Pose{0}", i)));
  loader->LoadMultiCoopAI(many, report);
  Step(5);
  EXPECT_EQ(reports, 4);
  EXPECT_TRUE(hero->GetStateByName("Pose11"));
}

TEST_F(Appearance, AnimationLoadersAddTheirClips) {
  const auto object = MakeObject("{ClipPlayer: {}, PlayerAnimationLoader: {animationInfos: [[2, Moves]]}}");
  const auto pet = MakeObject("{ClipPlayer: {}, PetAnimationLoader: {battleAnimPrefab: Moves}}");
  int answers = 0;
  // There is no entry for career 1, so it answers at once; career 2 has to wait for Moves.
  for (const int career : {1, 2}) object->GetComponent<PlayerAnimationLoader>()->Load(career, [&] { ++answers; });
  pet->GetComponent<PetAnimationLoader>()->Load();
  EXPECT_EQ(answers, 1);
  ASSERT_TRUE(StepUntil([&] { return answers == 2; }));
  EXPECT_TRUE(object->GetComponent<ClipPlayer>()->GetClip("bow"));
  EXPECT_TRUE(pet->GetComponent<ClipPlayer>()->GetClip("bow"));
}

TEST_F(Appearance, DynamicLoadersNameAndStackWhatTheyMake) {
  const Sources pieces = {{"Lamp.yaml", "/Bulb: {}"},
                          {"Page.yaml",
                           "{Panel: {depth: 5}, /List: {active: false, Panel: {depth: 7}, "
                           "UIDynamicLoader: {depth: 10}}}"},
                          {"Badge.yaml", "Widget: {depth: 3}"}};
  const auto street = MakeObject(
      "{GameObjectDynamicLoader: {prefab: Lamp, mode: InstantiateForChildren, syncLayer: true}, /A: {}, /B: {layer: "
      "UI}}",
      pieces);
  Step();
  street->GetComponent<GameObjectDynamicLoader>()->Load();
  EXPECT_EQ(street->GetTransform().Find("A")->ChildCount(), 1);
  // The layer is passed down to the whole lamp: Bulb, a child of the copy, gets the UI layer of B.
  EXPECT_EQ(street->GetTransform().Find("B/B+Lamp+2/Bulb")->GetObject().GetLayer(), Layers::Find("UI"));

  const auto pageLoader = MakeObject("UIDynamicLoader: {prefab: Page}", pieces)->GetComponent<UIDynamicLoader>();
  const Ref<Transform> page = pageLoader->LoadUI(), list = page->Find("List");
  EXPECT_EQ(pageLoader->LoadUI(), page);
  EXPECT_EQ(page->GetName(), "Page");
  // The lowest panel moves to 1000 and the others keep their distance: 5 and 7 become 1000 and
  // 1002. The nested loader's depth of 10 becomes 1010. List is included although it is inactive.
  EXPECT_EQ(page->GetComponent<Panel>()->depth, 1000);
  EXPECT_EQ(list->GetComponent<Panel>()->depth, 1002);
  EXPECT_EQ(list->GetComponent<UIDynamicLoader>()->depth, 1010);
  EXPECT_FALSE(list->GetComponent<UIDynamicLoader>()->LoadUI());
  EXPECT_THAT(log.TakeErrors(), ElementsAre("No prefab to load for dynamic UI."));

  const auto badgeLoader = MakeObject("UIDynamicLoader: {prefab: Badge}", pieces)->GetComponent<UIDynamicLoader>();
  EXPECT_EQ(badgeLoader->LoadUI()->GetComponent<Widget>()->GetDepth(), 1003);
}

TEST_F(Appearance, FixedOrnamentsHangFromTheirRootsAtScaleOne) {
  const auto statue = MakeObject(
      "{SimpleOrnamentLoader: {ornaments: [{ornament: Cape, root: Back}, {}, {ornament: Cape}]}, /Back: {scale: 2}}",
      {{"Cape.yaml", "{scale: 3}"}});
  // Neither Cape's scale of 3 nor a correction for the root shows in the local scale, so under
  // Back it appears at twice its size.
  for (const char* path : {"Back/Cape(Clone)", "Cape(Clone)"}) {
    EXPECT_EQ(statue->GetTransform().Find(path)->GetLocalScale(), Vector3::one) << path;
  }
}

TEST_F(Appearance, BakedGraphsReachThePathfinderInTheFirstFrame) {
  // The pathfinder does not scan by itself, so a graph found after the step comes from the loader.
  MakeObject("Pathfinder: {scanOnStart: false}");
  MakeObject("RecastGraphLoader: {recastNavMesh: yard.navigation.yaml}",
             {{"yard.scene.yaml", "/Floor: {BoxCollider: {size: [20, 2, 20]}}"},
              {"yard.navigation.yaml", "{scenery: yard.scene.yaml, graphs: [{agentRadius: 2}]}"}});
  EXPECT_FALSE(Pathfinder::GraphNear({}));
  Step();
  EXPECT_TRUE(Pathfinder::GraphNear({}));
}

TEST_F(Appearance, SubordinatesStandBesideTheirSuperiorAndCameraEffectsComeBack) {
  const Ref<Player> superior = MakeSelf();
  superior->ChangeRotation(Quaternion::Euler({0, 90, 0}));
  // Only the first entry yields a subordinate: the second template holds no character and the
  // third is empty. Offsets turn with the superior, so at 90 degrees {0, 0, 3} becomes {3, 0, 0},
  // and the owl faces 90 + 45 = 135.
  superior->GetObject().AddComponent<SubordinateLoader>()->subordiantes = {
      {Load("Owl", ResourceType::Character)->Template(), {0, 0, 3}, {0, 45, 0}}, {MakeTemplate("{}")}, {}};
  const auto rain = Make<CameraFXLoader>();
  rain->fxObject = MakeTemplate("/Drop: {}");
  rain->localPosition = {0, 0, 2};
  Step();

  ASSERT_THAT(superior->subordinates(), SizeIs(1));
  const Transform& owl = superior->subordinates()[0]->GetTransform();
  EXPECT_TRUE(Near(owl.GetPosition().Flat(), {3, 0, 0}));
  EXPECT_TRUE(Near(owl.GetEulerAngles(), {0, 135, 0}, 0.01f));

  // The loader outlives its effect and makes it again in the next frame, under the camera and at
  // the same offset.
  DestroyImmediate(rain->root());
  Step();
  const Ref<Transform> holder = GameMainCamera::Instance().camera()->GetTransform().Find("Template_Root");
  EXPECT_EQ(holder->GetLocalPosition(), Vector3(0, 0, 2));
  EXPECT_EQ(holder->ChildCount(), 1);
}

TEST_F(Appearance, AFaceStepsThroughItsCellsAndReturnsToItsDefault) {
  const auto face = MakeObject(R"(
FaceController:
  eye: Eye
  mouth: Mouth
  gridEye: [4, 2]
  gridMouth: [4, 1]
  fps: 8
  animations:
    - {eyeFrames: [6], mouthFrames: [1]}
    - {customIndex: 7, eyeFrames: [1, 2], mouthFrames: [2, 0, 3, 4]}
    - {customIndex: 1, once: true, mouthFrames: [2, 3]}
/Eye: {MeshRenderer: {materials: {shader: Lit}}}
/Mouth: {MeshRenderer: {materials: {shader: Lit}}})")
                        ->GetComponent<FaceController>();
  const auto cell = [](Ref<SceneObject> mesh) {
    return mesh->GetComponent<Renderer>()->GetMaterial()->GetTextureOffset("_MainTex");
  };
  const auto mouthOver = [&](int frames) {
    std::vector<float> offsets;
    // The cell is read before each step, so the first value is the one that Play set at once.
    for (; frames > 0; --frames, Step()) offsets.push_back(cell(face->mouth).x);
    return offsets;
  };
  // One step lasts as long as one frame of the face at 8 fps.
  step = 1.0f / 8;
  // Cells count from 1, row by row from the top. Eye frame 6 of a 4 by 2 grid is the second cell
  // of the lower row: x = 0.25, y = 0.
  EXPECT_EQ(cell(face->eye), Vector2(0.25f, 0));

  face->Play(7, true);
  EXPECT_EQ(cell(face->eye), Vector2(0, 0.5f));
  // Mouth frame 2 gives 0.25, the 0 after it keeps that cell, and 3 gives 0.5. Then the default's
  // frame 1 returns, at offset 0.
  EXPECT_THAT(mouthOver(5), ElementsAre(0.25f, 0.25f, 0.5f, 0, 0));
  face->Play(1, false);
  // Played once and without a return, the animation stays on its last frame, 3.
  EXPECT_THAT(mouthOver(3), ElementsAre(0.25f, 0.5f, 0.5f));

  face->SetMouthAnimSpeed(0.5f);
  // A speed of zero is not taken over; the mouth goes on at half speed.
  face->SetMouthAnimSpeed(0);
  face->Play(7, false);
  EXPECT_THAT(mouthOver(6), ElementsAre(0.25f, 0.25f, 0.25f, 0.5f, 0.5f, 0.75f));
  // Once the win camera is done, the mouth holds the cell it has reached, frame 4 at 0.75.
  RoomStatic::status().isWinCameraCompleted = true;
  EXPECT_THAT(mouthOver(4), ::testing::Each(0.75f));

  face->Play(9, false);
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Can not get face anim by animIndex:9"));
}

}  // namespace
}  // namespace quillmoor
