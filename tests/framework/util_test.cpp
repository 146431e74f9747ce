/*
 * Checks the helpers that scripts reach through Util and LuaHelper, mostly by running snippets
 * whose asserts or returned values decide the result. Some tests then look from the native side at
 * what the scripts left behind, such as stored preferences. Work that ends later, such as clearing
 * children or loading a scene, needs Step before its effect is checked.
 */
#include "framework/util.hpp"

#include "engine/host/folders.hpp"
#include "engine/host/platform.hpp"
#include "engine/host/preferences.hpp"
#include "engine/io/file.hpp"
#include "engine/scene/scene.hpp"
#include "engine/widgets/input/widget_events.hpp"
#include "support/content.hpp"
#include "support/script_test.hpp"

namespace quillmoor {
namespace {

using ::testing::HasSubstr;

using ScriptUtilities = ScriptTest;

TEST_F(ScriptUtilities, TextAndNumberHelpersAnswerAsScriptsExpect) {
  // Decode skips line breaks but refuses a length that is no multiple of four, padding in the
  // middle and characters outside the alphabet. IsNumber accepts empty text; IsNumeric does not,
  // but takes digits of other scripts and signs like ½.
  for (const char* truth : {
           "Util.Int(2.5) == 2 and Util.Int('7') == 7 and Util.Long(3e9) == 3e9",
           "Util.Float(0.125) == LuaHelper.GetFloat(0.12) and Util.Float(0.375) == LuaHelper.GetFloat(0.38)",
           "Util.Random(3, 4) == 3 and Util.Random(0, 0.5) % 1 ~= 0",
           "Util.Uid('a_b_c') == 'c' and Util.Uid('abc') == 'abc'",
           "Util.Encode('é!?x') == 'w6khP3g=' and Util.Decode('w6kh\\nP3g=') == 'é!?x' and Util.Decode('') == ''",
           "not pcall(Util.Decode, 'w6k') and not pcall(Util.Decode, 'w=kh') and not pcall(Util.Decode, 'w6k*')",
           "Util.IsNumber('') and not Util.IsNumeric('') and not Util.IsNumeric(nil)",
           "Util.IsNumeric('4٣½') and not Util.IsNumber('٣') and not Util.IsNumeric('1.5')",
           "Util.md5('abc') == '900150983cd24fb0d6963f7d28e17f72'",
           "LuaHelper.BitAnd(6, 3) == 2 and LuaHelper.BitOr(6, 3) == 7 and LuaHelper.BitXor(-1, 3) == -4",
           "Util.CallMethod('math', 'modf', 2.5)[2] == 0.5",
           "LuaHelper.GetSoundManager() == nil and not LuaHelper.IsResourceCached('x') and AppConst.AppPrefix == "
           "'vyr_'",
           "Base and Manager and View.OnMessage and ApplicationHelper.SetFPS(30) == nil and Time.targetFrameRate == 30",
       }) {
    EXPECT_TRUE(Eval<bool>(truth)) << truth;
  }
  EXPECT_THAT(ErrorOf("Util.md5file('/no/such/file')"), HasSubstr("md5file() fail, error:"));
}

TEST_F(ScriptUtilities, PreferencesAreKeptApartForEachUser) {
  // A key is vyr_, the user id, an underscore and the name, which keeps ann's Music apart from the
  // earlier one. A string stored under the same key replaces the number.
  RunLua(R"(
    Util.SetInt("Music", 3)
    AppConst.UserId = "ann"
    assert(not Util.HasKey("Music") and Util.GetInt("Music") == 0)
    Util.SetInt("Music", 4)
    Util.SetString("Music", "off"))");
  EXPECT_EQ(Preferences::GetInt("vyr__Music"), 3);
  EXPECT_EQ(Preferences::GetString("vyr_ann_Music"), "off");
}

TEST_F(ScriptUtilities, HierarchyHelpersTakeObjectsOrTransformsOrNothing) {
  SetGlobal("root", MakeObject("{/Arm: {/Hand: {View: {}}}, /Leg: {}}"));
  // Peer searches from the parent, so Leg finds Arm/Hand while root gets nil. Asking for Base
  // finds the View, as a base class name matches too. Right after ClearChild the two direct
  // children are still listed; they are gone after the next step.
  RunLua(R"(
    local hand = Util.Child(root, "Arm/Hand")
    assert(Util.Peer(Util.Child(root.transform, "Leg"), "Arm/Hand") == hand)
    assert(Util.Peer(root, "Leg") == nil and Util.Child(nil, "Leg") == nil and Util.Child(root, "Tail") == nil)
    assert(LuaHelper.GetComponentInChildren(root, "Base") == LuaHelper.GetComponent(hand, "Quillmoor.View"))
    assert(LuaHelper.GetComponentsInChildren(root, "NoSuchClass") == nil)
    assert(Util.AddComponent(root, "Quillmoor", "Manager") == root:GetComponent(LuaHelper.GetType("Manager")))
    Util.ClearChild(root.transform)
    assert(#LuaHelper.GetAllChild(root) == 2))");
  Step();
  EXPECT_EQ(Eval<int>("root.transform.childCount"), 0);
}

TEST_F(ScriptUtilities, AddClickAddsToTheHandlersAlreadyThere) {
  const auto button = SceneObject::Create("Play");
  SetGlobal("button", button);
  RunLua(R"(
    heard = ""
    for i = 1, 2 do Util.AddClick(button, function(object) heard = heard .. object.name .. i end) end)");
  button->SendMessage(WidgetEvent::click);
  EXPECT_EQ(Eval<std::string>("heard"), "Play1Play2");
}

TEST_F(ScriptUtilities, FoldersDependOnThePlatform) {
  EXPECT_EQ(Util::DataPath(), Folders::Writable() + "/");
  EXPECT_EQ(Util::GetRelativePath(), "file://" + Folders::Package() + "/");
  // The platform changes midway: from here the relative path leads to the writable folder instead
  // of the package.
  Platform::SetKind(PlatformKind::Android);
  EXPECT_EQ(Util::GetRelativePath(), "file:///" + Folders::Writable() + "/vyr/");
  EXPECT_EQ(Util::AppContentPath(), "jar:file://" + Folders::Application() + "!/assets/");
}

TEST_F(ScriptUtilities, ScriptsLoadBuiltInTemplatesAndScenes) {
  InstallPackage({{"resources/Prefabs/GUI.yaml", "{}"}, {"resources/fight.scene.yaml", "{/Arena: {}}"}});
  // The scene is loaded inside a task because WaitFor suspends its caller until later steps.
  RunLua(R"(
    assert(Util.LoadPrefab("Prefabs/GUI").name == "GUI" and Util.LoadPrefab("Prefabs/None") == nil)
    Tasks.Start(function()
      local request = SceneLoader.LoadAsync("fight")
      Tasks.WaitFor(request)
      arena = Util.isFight and request.scene:GetRoots()[1]
    end))");
  Step(3);
  EXPECT_EQ(Eval<std::string>("arena.name"), "Arena");
}

}  // namespace
}  // namespace quillmoor
