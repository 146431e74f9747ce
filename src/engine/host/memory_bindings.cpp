/*
 * Gives scripts the allocated and peak resident byte counts as properties.
 */
#include "engine/host/memory.hpp"
#include "engine/script/binding.hpp"

namespace engine {

SCRIPT_TABLE(Memory) { type.Property("allocated", &Memory::Allocated).Property("peakResident", &Memory::PeakResident); }

}  // namespace engine
