#include "ui/widgets/html_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/widgets/text/rich_text.hpp"
#include "foundation/util/safe_call.hpp"

namespace quillmoor {
namespace {

constexpr char kLinkMessage[] = "onLinkClicked";

}  // namespace

ENGINE_TYPE(HTMLManager, Manager) { type.Message(kLinkMessage, &HTMLManager::onLinkClicked); }

void HTMLManager::Created() {
  // Left unset, the log sink is the engine's logger and the font size is each text's own, else the default.
  RichTextSettings& settings = RichTextSettings::Current() = {};
  settings.linkColor = ParseHtmlColor("#FF8000").value();
  settings.linkHoverColor = ParseHtmlColor("yellow").value();
  settings.linkPressedFactor = 0.5f;
  settings.defaultFontSize = 20;
  settings.linkFunctionName = kLinkMessage;
  settings.defaultLinkReceiver = GetObject();
}

void HTMLManager::onLinkClicked(Ref<SceneObject> senderGo) {
  const Ref<RichTextLink> link = senderGo ? senderGo->GetComponent<RichTextLink>() : nullptr;
  if (!link) return;
  const std::string text = link->linkText;
  Log::Info("[UI] onLickClicked: {0}", text);
  CommonExtern::SafeCall(onLinkClickedFunc_, text);
}

}  // namespace quillmoor
