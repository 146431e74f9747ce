/*
 * Runs Lua code against a shown screen to check that scripts can find, change and listen to
 * widgets. The first script sets up the handlers, C++ taps the button and lets time pass, and the
 * second script checks what was heard. The two share the globals heard and title, so these must
 * not become local.
 */
#include "engine/script/interpreter.hpp"
#include "support/widget_test.hpp"

namespace engine {
namespace {

using WidgetScriptTest = WidgetTest;

TEST_F(WidgetScriptTest, AScriptBuildsAndDrivesAScreen) {
  Interpreter lua;
  lua.RegisterBindings();
  Show(R"(
/Title: {Label: {}}
/Buy: {position: [200, 0, 0], Sprite: {atlas: Test, spriteName: white}, Button: {}}
/List: {Grid: {cellWidth: 30}}
)");
  // Four digits at size 100 are 254.5 wide, rounded up to 255. The third child of the grid stands
  // at 2 * 30 = 60.
  lua.DoString(R"(
    local root = SceneObject.Find("Screen").transform
    heard = {}
    title = root:Find("Title"):GetComponent(Label)
    title.overflow = TextOverflow.ResizeFreely
    title.fontSize = 100
    title.text = "1234"
    assert(title.width == 255 and title.fontSize == 100)
    title.leftAnchor.target = root
    title.leftAnchor.absolute = 40

    local list = root:Find("List")
    for i = 1, 3 do last = WidgetTools.AddChild(list.object) end
    list:GetComponent("Grid"):Reposition()
    assert(last.transform.localPosition.x == 60)

    local buy = root:Find("Buy").object
    buy:GetComponent(Sprite).spriteName = "frame"
    WidgetTools.AddCollider(buy)
    EventListener.Get(buy).onPress = function(object, down)
      table.insert(heard, object.name .. tostring(down) .. math.floor(WidgetInput.currentTouch.position.x + 0.5))
    end
    buy:GetComponent(Button).onClick = function()
      local fade = AlphaTween.Begin(title.object, 0.1, 0)
      fade.method = Easing.EaseOut
      fade:SetOnFinished(function() table.insert(heard, "alpha" .. title.alpha) end)
    end
  )");
  Tap(At("Buy"));
  StepSeconds(0.2f);
  // The fade of 0.1 seconds is over by now. Buy stands at 640 + 200 = 840. The title's left edge
  // is at -640 + 40 = -600, and its centre half of 255 further, at -472.5.
  lua.DoString(R"(
    assert(table.concat(heard, " ") == "Buytrue840 Buyfalse840 alpha0", table.concat(heard, " "))
    assert(title.transform.localPosition.x == -472.5, title.transform.localPosition.x)
  )");
}

}  // namespace
}  // namespace engine
