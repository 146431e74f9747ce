/*
 * Checks helpers that read sizes from colliders, place a pivot above a model, copy animation clips
 * between players and walk over materials. The objects come from short descriptions, with
 * colliders and renderers mostly on a child, since the helpers are given the parent and have to
 * search below it.
 */
#include "engine/animation/clip_player.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/renderers/renderer.hpp"
#include "engine/physics/collider.hpp"
#include "foundation/util/collider_util.hpp"
#include "foundation/util/model_util.hpp"
#include "support/content.hpp"
#include "support/world_test.hpp"

namespace quillmoor {
namespace {

using ModelHelpers = WorldTest;

TEST_F(ModelHelpers, ColliderSizesDependOnTheKindAndTheLocalScale) {
  const auto box = MakeObject("{/Body: {scale: [2, 3, 1], BoxCollider: {size: [3, 4, 0]}}}");
  // The size (3, 4, 0) has length 5, and 5 times the x scale of 2 fits the 10. The height is 4 * 3
  // = 12.
  EXPECT_EQ(CommonExtern::GetColliderRadius(*box), 10.0f);
  EXPECT_EQ(CommonExtern::GetColliderHeight(*box), 12.0f);
  // The helper of the same name in UtilEx measures differently, 3 against 10 for one box, so the
  // two cannot be exchanged.
  EXPECT_EQ(UtilEx::GetColliderRadius(box->GetComponentInChildren<Collider>()), 3.0f);
  EXPECT_EQ(CommonExtern::GetColliderHeight(*MakeObject("{SphereCollider: {radius: 2}}")), 4.0f);
  EXPECT_EQ(CommonExtern::GetColliderHeight(*MakeObject("{CapsuleController: {height: 3}}")), 3.0f);
  // A CapsuleCollider yields 0 even though it has a height; the CapsuleController above yields its
  // own.
  EXPECT_EQ(CommonExtern::GetColliderHeight(*MakeObject("{CapsuleCollider: {height: 3}}")), 0.0f);
}

TEST_F(ModelHelpers, PivotFloatsAboveTheFirstSolidColliderAndIsPlacedOnce) {
  const auto object = MakeObject(
      "{scale: [4, 4, 4], SphereCollider: {radius: 9, isTrigger: true}, /Body: {active: false, SphereCollider: "
      "{radius: 1}}}");
  Transform& root = object->GetTransform();

  // The root's trigger is passed over and the inactive Body is used: its diameter 2 plus the
  // offset 0.5 gives 2.5, not divided by the root's scale.
  const auto pivot = UtilEx::GetFloatingPivot(root, "HudPivot", 0.5f);
  EXPECT_EQ(pivot->GetLocalPosition(), (Vector3{0, 2.5f, 0}));
  // An existing pivot of that name is returned where it stands, so the new offset of 7 has no
  // effect.
  EXPECT_EQ(UtilEx::GetFloatingPivot(root, "HudPivot", 7.0f), pivot);
  EXPECT_EQ(pivot->GetLocalPosition().y, 2.5f);

  // Under a root four times its size, the owner's 2 + 1 units are 0.75.
  EXPECT_EQ(UtilEx::GetFloatingPivot(root, "Other", 1.0f, root.Find("Body")->GetObject())->GetLocalPosition().y, 0.75f);
}

TEST_F(ModelHelpers, BorrowedClipsGoByTheirOwnNames) {
  const auto clip = MakeAsset<AnimationClip>();
  clip->SetName("Run");
  const auto lender = Make<ClipPlayer>(), player = Make<ClipPlayer>();
  lender->AddClip(clip, "Alias");
  lender->SetDefaultClip(clip);

  // The clip is registered under its own name, Run; the lender's Alias is not carried over.
  CommonExtern::Extend(*player, *lender, true);
  EXPECT_EQ(player->GetDefaultClip(), clip);
  player->GetState("Run")->time = 0.49f;
  // At 30 frames a second 0.49 s is frame 14.7, cut down to 14. A name without a state gives 0.
  EXPECT_EQ(CommonExtern::GetCurrentAnimationFrame(*player, "Run"), 14);
  EXPECT_EQ(CommonExtern::GetCurrentAnimationFrame(*player, "Alias"), 0);
}

TEST_F(ModelHelpers, MaterialWalkNeverTouchesTheSharedOne) {
  const auto shared = MakeAsset<Material>();
  shared->SetName("Skin");
  const auto object = MakeObject("{/Body: {MeshRenderer: {}}}");
  // The empty slot checks that the walk skips missing materials.
  object->GetComponentInChildren<Renderer>()->sharedMaterials = {shared, nullptr};

  std::vector<std::string> names;
  CommonExtern::ForEachMaterial(*object, [&](Material& material) { names.push_back(material.GetName()); });
  // The callback gets the renderer's own instance, so changing it leaves the shared asset as it
  // was.
  EXPECT_THAT(names, testing::ElementsAre("Skin (Instance)"));
}

}  // namespace
}  // namespace quillmoor
