#pragma once

#include <cstddef>

namespace engine {

/// Destroys the assets and templates that nothing outside the assets reaches, cycles included, and says how many.
/// What a destroyed asset held other than through its saved fields is let go between frames, and swept soon after.
std::size_t SweepUnusedAssets();

}  // namespace engine
