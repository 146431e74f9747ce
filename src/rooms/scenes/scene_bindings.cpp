/*
 * Registers three scene classes with the scripting layer, so that scripts can call their methods
 * and read their fields by name. Each block builds one class's table as a chain of calls on
 * `type`, mostly handing over member pointers and using small lambdas where a script call has no
 * matching C++ signature. The strings are what scripts look up, so renaming a C++ member must
 * leave its string alone.
 */
#include "engine/scene/transform.hpp"
#include "engine/script/binding.hpp"
#include "engine/widgets/base/widget.hpp"
#include "engine/widgets/controls/progress_bar.hpp"
#include "rooms/scenes/dungeon.hpp"
#include "rooms/scenes/home.hpp"
#include "rooms/scenes/world_map.hpp"

namespace quillmoor {

// The misspelt field name `detacted` is part of what scripts see. The two empty lambdas at the end
// take their arguments and do nothing, so calls from older scripts still resolve.
SCRIPT_CLASS(Home) {
  type.Function("InitHome", &Home::InitHome)
      .Function("UpdateCamera", &Home::UpdateCamera)
      .Function("FocusNpc", &Home::FocusNpc, nullptr)
      .Function("StartMoveCamera", &Home::StartMoveCamera)
      .Function("Detect", &Home::Detect, nullptr)
      .Function("Execute", &Home::Execute)
      .Function("SmoothMove", &Home::SmoothMove)
      .Function("LoadNpcCharacter", &Home::LoadNpcCharacter)
      .Function("UpdateNpcCharacter", &Home::UpdateNpcCharacter)
      .Field("edgeTopLeft", &Home::edgeTopLeft)
      .Field("edgeBottomRight", &Home::edgeBottomRight)
      .Field("mCamPos", &Home::mCamPos)
      .Field("detacted", &Home::detacted)
      .Field("current", &Home::current);

  // Older scripts still call these.
  type.Function("SetShowObjectLayer", [](Home&, const Value& buildingType, const Value& layerName) {})
      .Function("Clear", [](Home&) {});
}

SCRIPT_CLASS(WorldMap) {
  // `SetCameraRootPos` is bound three times, for one, two or three script arguments. With a
  // transform alone the camera jumps and nothing is called back; with a callback added it glides;
  // the full form lets the script choose both.
  type.Function("UpdateCamera", &WorldMap::UpdateCamera)
      .Function("SetCameraRootPos",
                [](WorldMap& map, Transform& tr) { return map.SetCameraRootPos(tr, false, nullptr); })
      .Function("SetCameraRootPos", [](WorldMap& map, Transform& tr,
                                       WorldMap::Action func) { return map.SetCameraRootPos(tr, true, func); })
      .Function("SetCameraRootPos", &WorldMap::SetCameraRootPos)
      .Function("PickStage", &WorldMap::PickStage)
      .Function("ZoomCameraFrom", &WorldMap::ZoomCameraFrom, nullptr)
      .Function("ZoomCameraTo", &WorldMap::ZoomCameraTo, nullptr)
      .Function("ZoomCameraBack", &WorldMap::ZoomCameraBack, nullptr)
      .DescribedFields()
      .Field("current", &WorldMap::current)
      .Field("stages", &WorldMap::stages)
      .Field("iniCamBackward", &WorldMap::iniCamBackward)
      .Field("iniCamDistance", &WorldMap::iniCamDistance);
}

// This nested type needs no entries by hand, as its described fields are all that is bound.
SCRIPT_CLASS(Dungeon::ResInfo) { type.DescribedFields(); }

SCRIPT_CLASS(Dungeon) {
  type.Function("SetAnimSpeed", &Dungeon::SetAnimSpeed)
      .Function("PlayDiceAnim", &Dungeon::PlayDiceAnim, nullptr)
      .Function("MoveToSlotImmediately", &Dungeon::MoveToSlotImmediately)
      .Function("MoveToSlot", &Dungeon::MoveToSlot, nullptr)
      .Function("Clear", &Dungeon::Clear)
      .Function("SetSlotMats", &Dungeon::SetSlotMats)
      .Function("RemoveSlotModel", &Dungeon::RemoveSlotModel)
      .Field("current", &Dungeon::current)
      .DescribedFields()
      .Field("resInfos", &Dungeon::resInfos);  // A list of records, which the described fields leave out.
}

}  // namespace quillmoor
