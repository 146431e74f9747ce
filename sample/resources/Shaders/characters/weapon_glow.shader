# The same weapon, picked up by the glow.
name: GlowShader/WeaponWithFlow
renderType: Glow
#import "weapon.body"
