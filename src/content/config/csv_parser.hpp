#pragma once

#include <span>
#include <string_view>

#include "engine/core/value.hpp"
#include "engine/script/script_table.hpp"
#include "foundation/prelude.hpp"

/// Reads a table whose first line holds the keys into one record for each further line that is not blank.
///
/// A cell is a 32-bit integer if it reads as one, else a 32-bit float, else text. Quotes only protect commas: they are
/// stripped from a cell's ends, doubled ones stay doubled, and no cell spans lines. Keys are taken exactly as written.
namespace quillmoor::CSVParser {

/// An array of tables in the game's interpreter.
ScriptTable ParseInLua(std::string_view text);
JsonArrayPtr ParseInJson(std::string_view text);

/// Trims the white space of each value, and says whether nothing is left of any.
bool AllEmpty(std::span<std::string_view> values);

}  // namespace quillmoor::CSVParser
