#pragma once

#include <string>
#include <string_view>

#include "engine/io/data_node.hpp"

namespace engine {

/// Reads the first document of a YAML text; an empty one gives a none node. Anchors, aliases and "<<" merges are
/// expanded. Bad syntax or a repeated key throws a DataError that names `fileName` and the line.
DataNode ParseYaml(std::string_view text, std::string fileName = "yaml");

/// Prints a tree as YAML that ParseYaml reads back.
std::string PrintYaml(const DataNode& node);

}  // namespace engine
