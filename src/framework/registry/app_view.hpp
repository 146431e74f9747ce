#pragma once

#include <string>

#include "framework/registry/base.hpp"

namespace quillmoor {

/// Keeps the text of the latest message about an update.
class AppView : public View {
 public:
  void Created() override;
  void OnMessage(IMessage& message) override;

  const std::string& GetText() const { return text_; }

 private:
  std::string text_;
};

}  // namespace quillmoor
