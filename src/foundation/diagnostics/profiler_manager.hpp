#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// A debug panel of memory figures.
class ProfilerManager : public Component {
 public:
  static constexpr std::int64_t OneMegaBytes = 1048576;
  static constexpr float TitleWidth = 240.0f;

  struct Row {
    std::string title;
    std::string value;
  };

  static void LogCurrentMemory();

  /// What the panel shows at this moment.
  std::vector<Row> ReadRows();

  void DebugGui() override;

 private:
  std::int64_t scriptHeapPeak_ = 0;  ///< The most that this panel has seen.
};

}  // namespace quillmoor
