/*
 * Holds the process-wide table of named texts behind the Global functions, and the checked
 * decrement of Counter.
 */
#include "foundation/collections/collections.hpp"

#include "engine/core/log.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {
namespace {

// The map is built on first use, so code that runs during static initialisation can already call
// the Global functions.
std::map<std::string, std::string>& ShareVars() {
  static std::map<std::string, std::string> shareVars;
  return shareVars;
}

}  // namespace

void Counter::Decrease() {
  if (count_ <= 0) return Log::Error("Mismatched decrease call to counter.");
  --count_;
}

void Global::AddValue(const std::string& name, std::string value) {
  // try_emplace leaves an existing entry as it is, so a refused add throws without changing the
  // stored text.
  if (!ShareVars().try_emplace(name, std::move(value)).second) {
    throw std::invalid_argument(Format("The shared value [{0}] has already been added", name));
  }
}

std::optional<std::string> Global::GetValue(const std::string& name) {
  const auto found = ShareVars().find(name);
  return found == ShareVars().end() ? std::nullopt : std::optional(found->second);
}

void Global::RemoveValue(const std::string& name) { ShareVars().erase(name); }

void Global::ClearShareVars() { ShareVars().clear(); }

}  // namespace quillmoor
