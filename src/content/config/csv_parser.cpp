#include "content/config/csv_parser.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/format.hpp"
#include "framework/lua_manager.hpp"

namespace quillmoor::CSVParser {
namespace {

using Cells = std::vector<std::string_view>;

/// With the no-break and ideographic spaces that spreadsheets leave behind.
constexpr std::string_view kWhiteSpace[] = {" ", "\t", "\n", "\v", "\f", "\r", "\u0085", "\u00A0", "\u3000"};

/// Lines end at CR LF, LF CR, LF or CR.
Cells SplitLines(std::string_view text) {
  Cells lines;
  for (size_t end; (end = text.find_first_of("\r\n")) != text.npos;) {
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end);
    text.remove_prefix(text.starts_with("\r\n") || text.starts_with("\n\r") ? 2 : 1);
  }
  lines.push_back(text);
  return lines;
}

/// A comma separates when an even number of quotes follows it in the line.
Cells SplitCells(std::string_view line) {
  Cells cells;
  auto quotesAhead = std::ranges::count(line, '"');
  size_t start = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') --quotesAhead;
    if (line[i] != ',' || quotesAhead % 2 != 0) continue;
    cells.push_back(line.substr(start, i - start));
    start = i + 1;
  }
  cells.push_back(line.substr(start));
  return cells;
}

std::string_view Trimmed(std::string_view text) {
  for (size_t before = 0; before != text.size();) {
    before = text.size();
    for (const std::string_view space : kWhiteSpace) {
      if (text.starts_with(space)) text.remove_prefix(space.size());
      if (text.ends_with(space)) text.remove_suffix(space.size());
    }
  }
  return text;
}

Value ValueOf(std::string_view cell) {
  while (cell.starts_with('"')) cell.remove_prefix(1);
  while (cell.ends_with('"')) cell.remove_suffix(1);
  if (const auto whole = TryParse<int>(cell)) return *whole;
  // "inf" and "nan" are words here.
  if (const auto number = TryParse<float>(cell); number && std::isfinite(*number)) return *number;
  return cell;
}

/// Calls `addRow(keys, cells)`, with as many keys as cells, for each line after the header that is not blank.
template <class AddRow>
void ForEachRow(const Cells& lines, AddRow addRow) {
  const Cells header = SplitCells(lines.front());
  for (const std::string_view line : std::span(lines).subspan(1)) {
    Cells cells = SplitCells(line);
    if (AllEmpty(cells)) continue;
    cells.resize(std::min(cells.size(), header.size()));
    addRow(std::span(header).first(cells.size()), cells);
  }
}

}  // namespace

bool AllEmpty(std::span<std::string_view> values) {
  for (std::string_view& value : values) value = Trimmed(value);
  return std::ranges::all_of(values, &std::string_view::empty);
}

ScriptTable ParseInLua(std::string_view text) {
  const Ref<LuaManager> lua = LuaManager::Find();
  const Cells lines = SplitLines(text);
  const ScriptTable rows = lua->NewTable(static_cast<int>(lines.size()), 0);
  int count = 0;
  ForEachRow(lines, [&](std::span<const std::string_view> keys, const Cells& cells) {
    const ScriptTable row = lua->NewTable(0, static_cast<int>(keys.size()));
    for (size_t i = 0; i < keys.size(); ++i) row.Set(keys[i], ValueOf(cells[i]));
    rows.Set(++count, row);
  });
  return rows;
}

JsonArrayPtr ParseInJson(std::string_view text) {
  const Cells lines = SplitLines(text);
  const JsonArrayPtr rows = NewJsonArray();
  rows->reserve(lines.size());
  ForEachRow(lines, [&](std::span<const std::string_view> keys, const Cells& cells) {
    const JsonObjectPtr row = NewJsonObject();
    for (size_t i = 0; i < keys.size(); ++i) row->Set(keys[i], ValueOf(cells[i]));
    rows->push_back(row);
  });
  return rows;
}

}  // namespace quillmoor::CSVParser
