#pragma once

#include <string>
#include <typeinfo>

namespace quillmoor {

/// The readable name of a type for log lines, without the project's namespaces.
std::string TypeName(const std::type_info& type);

}  // namespace quillmoor
