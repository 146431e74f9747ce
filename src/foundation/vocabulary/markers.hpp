#pragma once

#include <string>

// Markers for editing tools. The running game reads none of them.
namespace quillmoor {

/// An enumeration field that is edited as a set of flags.
struct EnumFlagAttribute {
  std::string enumName;
};

struct CopyComponentAttribute {};
struct IgnoreCopyComponentAttribute {};

// For a state or a trigger that the designers' pick lists should not offer.
struct ExcludeFromStatesList {};
struct ExcludeFromTriggersList {};
struct ExcludeFromSubTriggersList {};

}  // namespace quillmoor
