-- The numbers of the status effects in shared/status, all of level 1. A time is the default, for when the attack that
-- applies the effect gives none. Changes of HP are shares of the maker's attack, at each beat.

return {
  { name = "Burn", time = 3, changeHP = -0.25 },
  { name = "Poison", time = 3, changeHP = -0.3 },
  { name = "Chill", time = 4, moveSpeedEnh = -0.5 },
  { name = "Stun", time = 2 },
  { name = "Sundered", time = 4, damResistEnh = -0.3 },
  { name = "Ward", time = 4, damageCounteraction = 0.12 },
}
