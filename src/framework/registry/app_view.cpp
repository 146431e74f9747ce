/*
 * Subscribes the view to the update messages on creation and keeps each one's body as text.
 */
#include "framework/registry/app_view.hpp"

#include "engine/core/types/describe.hpp"
#include "framework/registry/message.hpp"

namespace quillmoor {

ENGINE_TYPE(AppView, View) {}

void AppView::Created() {
  const std::string messages[] = {NotiConst::UPDATE_MESSAGE, NotiConst::UPDATE_EXTRACT, NotiConst::UPDATE_DOWNLOAD,
                                  NotiConst::UPDATE_PROGRESS};
  // A view that the controller does not know is skipped here, so the first call changes nothing.
  RemoveMessage(this, messages);
  RegisterMessage(this, messages);
}

void AppView::OnMessage(IMessage& message) { text_ = message.Body().ToString(); }

}  // namespace quillmoor
