/*
 * Builds fights for tests by turning short specs into YAML, packing that into templates and
 * instantiating them. The arena's constructor sets the physics step, layers and settings before it
 * makes the room, as later YAML refers to layers by name. Fighters and heroes share one template
 * builder, but fighters get their values from setters and heroes from a Lua table.
 */
#include "support/battle_test.hpp"

#include "characters/player/player.hpp"
#include "engine/core/format.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/io/yaml.hpp"
#include "engine/physics/physics.hpp"
#include "render/camera/camera_shaker.hpp"
#include "render/camera/game_main_camera.hpp"
#include "rooms/room/room.hpp"
#include "rooms/room/room_static.hpp"
#include "statuseffects/status_effect_registry.hpp"

namespace quillmoor {
namespace {

/// Bodies pass through each other, so that they go exactly where the rules send them.
void SetUpLayers() {
  // Numbers run on from 8 in list order: PlayerRush is 8, Player is 10 and Puppet is 24, so a name
  // put in the middle shifts those after it. The collision matrix below uses these names, so they
  // are set first.
  int index = 8;
  for (const char* name :
       {"PlayerRush", "Float", "Player", "SelfPlayer", "Monster", "Pet", "GPE", "GPEBreakable", "Pickable", "AttackBox",
        "AttackBoxGPE", "Ground", "Scene", "Wall", "CameraBlock", "Death", "Puppet"}) {
    Layers::SetName(index++, name);
  }
  Physics::LoadCollisionMatrix(ParseYaml(R"(
    Ground: [Player, SelfPlayer, PlayerRush, Monster, Pet, Puppet, Float, Death]
    Wall: [Player, SelfPlayer, PlayerRush, Monster, Pet, Puppet, Float]
    AttackBox: [Player, SelfPlayer, Monster, Puppet, Float, Scene]
  )",
                                         "collisions"));
}

// Appends each default whose exact name the caller has not used, so a caller's own "Dead" stands
// in place of the default one.
std::vector<StateSpec> WithCommonStates(std::vector<StateSpec> states) {
  const StateSpec common[] = {
      {"Idle", "CharacterBaseState", {}, {}, 600.0f},
      {"Injury", "GotHitStateEx"},
      {"ArmorBroken", "GotHitStateEx"},
      {"HitFloat", "HitFloatState"},
      {"HitFloor", "HitFloorState"},
      {"HitFly", "HitFlyState"},
      {"Dead", "DeadStateEx"},
  };
  for (const StateSpec& state : common) {
    if (std::ranges::count(states, state.name, &StateSpec::name) == 0) states.push_back(state);
  }
  return states;
}

}  // namespace

BattleArena::BattleArena() {
  Time::SetPhysicsStep(kFrame);
  SetUpLayers();
  const auto startUp = MakeObject(R"(
    GameGlobalSettings:
      characterOptions: {attackBoxCube: Cube, attackBoxSphere: Sphere, wallLayer: Wall, maxHitEffectTimes: 100}
    StatusEffects:
  )",
                                  {{"Cube.yaml", "{BoxCollider: {isTrigger: true}, CharacterAttackBox: {}}"},
                                   {"Sphere.yaml", "{SphereCollider: {isTrigger: true}, CharacterAttackBox: {}}"}});
  settings = startUp->GetComponent<GameGlobalSettings>();
  // The floor box is 1 high and centred at -0.5, so its top lies at -0.5 + 0.5 = 0.
  room = MakeObject(R"(
    Room:
    /BattleConfigs: {}
    /Floor: {layer: Ground, position: [0, -0.5, 0], BoxCollider: {size: [200, 1, 200]}}
  )")
             ->GetComponent<Room>();
}

// Each state adds to three strings. A spec of "Slash" and "AttackStateEx" gives the path
// /States/Slash, a clip Slash of length 1, which is 32 frames at frameRate 32, and a child /Slash
// with an AIAnimationState and the state itself.
AssetRef<SceneObject> BattleArena::FighterTemplate(const FighterSpec& spec) {
  std::string paths, clips, objects;
  for (const StateSpec& state : WithCommonStates(spec.states)) {
    paths += "/States/" + state.name + ", ";
    clips += Format("{0}: {{length: {1}, frameRate: 32, wrapMode: Once}}, ", state.name, state.length);
    // A plain text search: any mention of animationStates in the fields drops the default list,
    // which would otherwise give the map that key twice.
    const bool ownAnimations = state.fields.find("animationStates") != std::string::npos;
    objects +=
        Format("/{0}: {{AIAnimationState: {{name: {0}}}, {1}: {{name: {0}, {2}{3}}}, {4}}},\n", state.name, state.type,
               ownAnimations ? "" : "animationStates: [AIAnimationState], ", state.fields, state.components);
  }
  Sources sources = spec.sources;
  // Replaces an attacks.json among the caller's sources, so effect rows must come through
  // attackEffects.
  sources["attacks.json"] = R"({"attackEffectItems": [)" + spec.attackEffects + "]}";
  const std::string yaml = Format(R"({{
    name: {0}, layer: {1},
    AIBehaviors: {{initialState: /States/Idle, states: [{2}], animationCallbackComponent: LegacyAnimationCallback,
                  animationCallbackMethodName: OnAnimationState}},
    ClipPlayer: {{namedClips: {{{3}}}}},
    LegacyAnimationCallback: {{ignoreTransTime: true}},
    CapsuleController: {{center: [0, 1, 0]}},
    CharacterMoveAgent: {{groundMask: Ground}},
    StatusController: {{}},
    CharacterAttackController: {{attackEffectsJsonData: attacks.json}},
    Damage: {{{4}}},
    {5}: {{}},
    /States: {{{6}}},
    {7}}})",
                                  spec.name, spec.type == "Player" ? "Player" : "Monster", paths, clips, spec.damage,
                                  spec.type, objects, spec.components);
  return MakeTemplate(yaml, std::move(sources));
}

Ref<FightableCharacter> BattleArena::AddFighter(const FighterSpec& spec) {
  const auto fighter = Instantiate(FighterTemplate(spec), spec.at, Quaternion::Euler({0, spec.yaw, 0}))
                           ->GetComponent<FightableCharacter>();
  fighter->SetFaction(spec.faction);
  fighter->SetMaxHP(1000.0);
  fighter->SetCurHP(1000.0);
  fighter->SetAttack(100.0f);
  // The first id is 2^30 + 1, far from kSelfPlayerID, and it is set before the character is
  // registered below.
  fighter->SetNetworkID(++lastNetworkID_);
  RoomStatic::AddCharacter(fighter);
  return fighter;
}

void BattleArena::DefineEffect(const std::string& name, const std::string& fields, const std::string& components) {
  StatusEffects::Instance->Build(
      *MakeTemplate(Format("{{name: {0}, StatusEffectManager: {{statusEffects: [StatusEffectEx]}}, StatusEffectEx: "
                           "{{name: {0}, duration: 60, {1}}}, {2}}}",
                           name, fields, components)));
}

Ref<Player> BattleTest::AddHero(FighterSpec spec, const std::string& attributes) {
  spec.type = "Player";
  RoomStatic::SetSelfPlayerID(kSelfPlayerID);
  const auto hero = Instantiate(FighterTemplate(spec))->GetComponent<Player>();
  // The attributes come last in the table, so that "maxSP = 50" takes the place of the 100 before
  // it. The faction also comes from this table, not from spec.faction.
  hero->Initialize(
      Eval<ScriptTable>(Format("{{playerID = {0}, heroID = 1, heroSlotIndex = 1, faction = {1}, level = 1, maxHP = "
                               "1000, maxSP = 100, attack = 100, {2}}}",
                               kSelfPlayerID, Faction::PlayerA, attributes)));
  // Set after Initialize, so that the spec's pose holds whatever that call did to the transform.
  hero->GetTransform().SetPose(spec.at, Quaternion::Euler({0, spec.yaw, 0}));
  return hero;
}

void BattleTest::AddCamera() {
  const auto camera = Make<Camera>("SceneCamera", room->GetTransform());
  camera->GetObject().AddComponent<CameraShaker>();
  GameMainCamera::Instance().SetCamera(camera, nullptr);
}

}  // namespace quillmoor
