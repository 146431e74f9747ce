#include "statemachine/support/blackboard.hpp"

#include "engine/core/time.hpp"

namespace quillmoor {
namespace {

template <class T>
const T& ValueOrNeutral(const std::unordered_map<int, T>& values, int key) {
  static const T neutral{};
  const auto found = values.find(key);
  return found != values.end() ? found->second : neutral;
}

}  // namespace

bool BlackboardMemory::BlackboardItem::IsValueValid() const { return expiredTime < 0.0f || Time::Now() < expiredTime; }

void BlackboardMemory::SetValue(int key, Value value, float expirdTime) {
  items_[key] = {std::move(value), expirdTime >= 0.0f ? Time::Now() + expirdTime : kNeverExpires};
}

const Value* BlackboardMemory::Find(int key) const {
  const auto item = items_.find(key);
  return item != items_.end() && item->second.IsValueValid() ? &item->second.value : nullptr;
}

int BloackboardMemoryNoGC::GetIntegerValue(int key) const { return ValueOrNeutral(integerValues_, key); }

float BloackboardMemoryNoGC::GetFloatValue(int key) const { return ValueOrNeutral(floatValues_, key); }

const std::string& BloackboardMemoryNoGC::GetStringValue(int key) const { return ValueOrNeutral(stringValues_, key); }

}  // namespace quillmoor
