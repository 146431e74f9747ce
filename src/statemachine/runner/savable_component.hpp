#pragma once

#include <algorithm>

#include "engine/scene/transform.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Hands out the ids under which machines, states and triggers can be saved.
class SaveIdDistributor {
 public:
  static constexpr int kNoId = -1;

  /// `id` itself, or a new one when it is `kNoId`.
  static int GetId(int id) { return id != kNoId ? id : ++currentId_; }
  /// Keeps later ids above this one.
  static void SetId(int id) { currentId_ = std::max(currentId_, id); }

 private:
  static inline int currentId_ = 0;
};

class SavableComponent : public Component {
 public:
  int GetSaveID() { return saveId = SaveIdDistributor::GetId(saveId); }
  void SetSaveID(int id) { SaveIdDistributor::SetId(saveId = id); }

  int saveId = SaveIdDistributor::kNoId;
};

}  // namespace quillmoor
