#pragma once

#include <string>

#include "engine/core/ref.hpp"
#include "engine/core/types/enum.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace quillmoor {

/// The argument of "OnOpenDialogue3D": a speech bubble to open.
struct OpenDialogueEventArgs {
  enum class TextType { DialogueID, PlainText, RichText };

  bool isValid() const { return go && target && !text.empty(); }

  Ref<SceneObject> go;    ///< Who speaks.
  Ref<Transform> target;  ///< What the bubble follows.
  std::string text;
  TextType textType = TextType::DialogueID;
};
ENGINE_ENUM(OpenDialogueEventArgs::TextType, DialogueID, PlainText, RichText)

/// When a character's speech bubble may open.
struct Dialogue3DOptions {
  bool triggerOnce = false;  ///< Each character shows the bubble at most once.
  float probability = 1.0f;
};

}  // namespace quillmoor
