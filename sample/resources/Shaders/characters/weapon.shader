# A weapon with light running along it.
name: Custom/Character/WeaponWithFlow
#import "weapon.body"
