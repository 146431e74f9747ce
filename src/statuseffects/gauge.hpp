#pragma once

#include "engine/core/ref.hpp"
#include "engine/core/types/enum.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

class FightableCharacter;

/// The values of a fighter that run from zero to a maximum.
enum class GaugeKind { HP, SP, TP, Fury, Armor };
ENGINE_ENUM(GaugeKind, HP, SP, TP, Fury, Armor)

struct Gauge {
  double current = 0.0;
  double max = 0.0;
};

Gauge ReadGauge(const FightableCharacter& character, GaugeKind kind);

/// What the bearer's defence leaves of an effect's damage. It takes nothing off unless the maker is there
/// and could be hit itself, which one that is dodging or switched out cannot.
double ApplyDefence(double amount, const FightableCharacter& bearer, Ref<FightableCharacter> maker);

}  // namespace quillmoor
