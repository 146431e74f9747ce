/*
 * Maps the members of an enumeration between text and numbers through one list of name and value
 * pairs. The same cutter splits the names when the list is built and the text when it is parsed.
 */
#include "engine/core/types/enum.hpp"

#include <algorithm>

namespace engine {
namespace {

/// Cuts the next item, without its blanks, off the front of a list.
std::string_view TakeItem(std::string_view& list) {
  const std::size_t end = std::min(list.find_first_of(",|"), list.size());
  std::string_view item = list.substr(0, end);
  // Drops the separator as well; after the last item there is none, hence the limit.
  list.remove_prefix(std::min(end + 1, list.size()));
  while (item.starts_with(' ')) item.remove_prefix(1);
  while (item.ends_with(' ')) item.remove_suffix(1);
  return item;
}

}  // namespace

std::optional<std::int64_t> EnumInfo::Parse(std::string_view text) const {
  std::int64_t value = 0;
  do {
    // The text "A|B" with the values 1 and 4 gives 5. An empty text is looked up once, as an empty
    // name.
    const auto member = std::ranges::find(members, TakeItem(text), &Member::name);
    if (member == members.end()) return std::nullopt;
    value |= member->value;
  } while (!text.empty());
  return value;
}

std::string EnumInfo::NameOf(std::int64_t value) const {
  const auto member = std::ranges::find(members, value, &Member::value);
  return member != members.end() ? std::string(member->name) : std::to_string(value);
}

void EnumInfo::AddMember(std::string_view& names, std::int64_t value) { members.push_back({TakeItem(names), value}); }

}  // namespace engine
