#pragma once

namespace engine {}

/// The game is written in the engine's words, so it sees them without qualification. Names of its own come first.
namespace quillmoor {
using namespace engine;
}
