"""The figures' motions, as key poses at 30 frames a second. The states in sample/shared/fighters count on these frames.

A limb hangs down at rest: negative x swings it ahead, and y then sweeps it to the right. A weapon points ahead from the
hanging hand, and x = 90 at the hand lays it along the arm. Positive x leans the hips, chest and head forwards.
"""
import math

from picture import mix


def pose(*bases, **joints):
    """The bases laid over each other, and then the named joints. One number is an angle about x."""
    result = {joint: angles for base in bases for joint, angles in base.items()}
    return result | {joint: value if isinstance(value, tuple) else (value, 0, 0) for joint, value in joints.items()}


def ease(share):
    return share * share * (3 - 2 * share)


def keyed(stance, keys):
    """A pose for every frame. What a key leaves out is as in the stance."""
    frames = sorted(keys)
    poses = []
    for start, end in zip(frames, frames[1:]):
        a, b = stance | keys[start], stance | keys[end]
        for frame in range(start, end):
            share = ease((frame - start) / (end - start))
            poses.append({j: mix(a.get(j, (0, 0, 0)), b.get(j, (0, 0, 0)), share) for j in a | b})
    return poses + [stance | keys[frames[-1]]]


def cycle(stance, length, pose_at):
    """A loop; `pose_at` is given the sine and the cosine of the phase."""
    phases = (2 * math.pi * frame / length for frame in range(length + 1))
    return [stance | pose_at(math.sin(phase), math.cos(phase)) for phase in phases]


STANCE = pose(Chest=4, ArmR=(-12, 0, 14), ForearmR=-42, HandR=22, ArmL=(-8, 0, -14), ForearmL=-48, Cape=8,
              ThighR=(4, 0, 7), ShinR=12, ThighL=(-16, 0, -7), ShinL=16)
UPRIGHT_STAFF = pose(STANCE, ArmR=(-14, 14, 12), ForearmR=-66, HandR=0)
HUNCHED = pose(STANCE, Chest=18, Head=-16, ArmR=(-24, 0, 22), ArmL=(-24, 0, -22), ForearmL=-25,
               ThighR=(-22, 0, 12), ShinR=30, ThighL=(-22, 0, -12), ShinL=30)

READY = {}
LUNGE = pose(ThighL=(-52, 0, -6), ShinL=48, ThighR=(28, 0, 6), ShinR=22, Cape=40)
CROUCH = pose(ThighR=(-70, 0, 14), ShinR=105, ThighL=(-70, 0, -14), ShinL=105, Chest=32, Head=-15)
KNEEL = pose(ThighR=5, ShinR=90, ThighL=-85, ShinL=88, Chest=28, Head=22, ArmL=-30)
TUCK = pose(ThighR=-120, ShinR=130, ThighL=-120, ShinL=130, Chest=45, Head=35, ArmR=(-60, 0, 20), ArmL=(-60, 0, -20))
DRAWN_RIGHT = pose(Chest=(0, 50, 0), Head=(0, -40, 0), ArmR=(-85, 75, 0), ForearmR=-25, HandR=85)
DRAWN_LEFT = pose(Chest=(10, -50, 0), Head=(0, 40, 0), ArmR=(-85, -50, 0), ForearmR=-15, HandR=95, ArmL=(25, 0, -25))
RAISED = pose(Chest=-16, Head=-8, ArmR=(-170, 0, 18), ForearmR=-30, HandR=55, ArmL=(-40, 0, -45))
STRUCK = pose(LUNGE, Chest=36, Head=-25, ArmR=(-92, -12, 0), ForearmR=0, HandR=82, ArmL=(30, 0, -30))
COILED = pose(Chest=(-4, 40, 0), Head=(0, -36, 0), ArmR=(48, -35, 10), ForearmR=-100, HandR=55, ArmL=(-70, -20, 0))
EXTENDED = pose(LUNGE, Chest=(12, -30, 0), Head=(-8, 28, 0), ArmR=(-98, 30, 0), ForearmR=0, HandR=88, ArmL=(35, 0, -25))
SPREAD = pose(ArmR=(-90, 85, 0), ForearmR=0, HandR=88, ArmL=(-80, -85, 0), ForearmL=0, Cape=65)
BOTH_UP = pose(Chest=-14, Head=-20, ArmR=(-170, 0, 30), ForearmR=-12, HandR=80, ArmL=(-170, 0, -30), ForearmL=-12)
POUNDED = pose(CROUCH, Chest=48, Head=-35, ArmR=(-92, -10, 0), ForearmR=0, HandR=60, ArmL=(-92, 10, 0), ForearmL=0)
SALUTE = pose(Chest=-8, Head=-14, ArmR=(-175, 0, 28), ForearmR=0, HandR=86, ArmL=(15, 0, -35), ForearmL=-75, Cape=24)
REELING = pose(Hips=-10, Chest=-26, Head=-20, ArmR=(-45, 0, 45), ArmL=(-45, 0, -45), ThighL=-30, Cape=35)
FLAILING = pose(Hips=-68, Chest=-12, ArmR=(-70, 0, 50), ArmL=(-70, 0, -50), ThighR=-45, ShinR=50, ThighL=-15, ShinL=45)
LYING = pose(Hips=-90, Chest=0, Head=(14, 25, 0), ArmR=(0, 0, 65), ForearmR=0, HandR=88, ArmL=(0, 0, -55), ForearmL=0,
             ThighR=(0, 0, 12), ShinR=6, ThighL=(-18, 0, -10), ShinL=40, Cape=-4)


def spun(degrees, *bases, **joints):
    return pose(*bases, Hips=(0, degrees, 0), **joints)


# A blow is drawn back, lands, is held for a moment, and returns to the stance.
SLASH = {0: READY, 3: DRAWN_RIGHT, 7: pose(LUNGE, DRAWN_LEFT), 11: pose(LUNGE, DRAWN_LEFT), 18: READY}
BACKHAND = {0: DRAWN_LEFT, 3: DRAWN_LEFT, 7: pose(LUNGE, DRAWN_RIGHT), 11: pose(LUNGE, DRAWN_RIGHT), 18: READY}
THRUST = {0: READY, 3: COILED, 6: EXTENDED, 11: EXTENDED, 18: READY}
CHOP = {0: READY, 7: pose(RAISED, lift=0.35), 11: STRUCK, 18: STRUCK, 26: READY}
SWEEP = {0: READY, 5: spun(40, SPREAD), 15: spun(-360, LUNGE, SPREAD), 19: spun(-360, LUNGE, DRAWN_LEFT), 26: spun(-360)}
HURL = {0: READY, 6: COILED, 9: EXTENDED, 15: EXTENDED, 22: READY}
CLEAVE = {0: READY, 6: RAISED, 9: STRUCK, 15: STRUCK, 22: READY}
WHIRL = {0: READY, 4: spun(40, SPREAD), 26: spun(-1080, SPREAD), 32: spun(-1080)}
INVOKE = {0: READY, 10: pose(BOTH_UP, lift=0.3), 14: POUNDED, 24: POUNDED, 32: READY}
LEAP = {0: READY, 8: CROUCH, 17: pose(TUCK, RAISED, lift=1.7), 22: pose(TUCK, RAISED, lift=1.9), 26: POUNDED,
        38: POUNDED, 48: READY}
ASCEND = {0: READY, 8: CROUCH, 20: spun(360, BOTH_UP, lift=1.2), 26: spun(360, SPREAD, lift=1.3),
          38: spun(360, SPREAD, lift=1.1), 48: spun(360)}
BECKON = {0: READY, 5: SALUTE, 11: SALUTE, 16: READY}
ROLL = {0: READY, 2: pose(CROUCH, Hips=30), 11: pose(TUCK, Hips=340), 13: pose(CROUCH, Hips=360), 17: pose(Hips=360)}
HOP_BACK = {0: READY, 2: CROUCH, 6: pose(TUCK, Hips=-25, lift=0.55), 11: CROUCH, 16: READY}
ARRIVE = {0: pose(BOTH_UP, lift=1.6), 6: KNEEL, 12: KNEEL, 22: READY}
RISE = {0: LYING, 7: pose(TUCK, Hips=-35), 12: CROUCH, 18: READY}
REVIVE = {0: LYING, 12: pose(LYING, Hips=-55, lift=0.7), 22: pose(BOTH_UP, lift=0.5), 32: READY}
CHEER = {0: READY, 7: CROUCH, 16: spun(360, SALUTE, lift=0.6), 24: spun(360, CROUCH), 32: spun(360, SALUTE),
         66: spun(360, SALUTE)}
FLINCH = {0: READY, 2: REELING, 6: REELING, 13: READY}
COLLAPSE = {0: READY, 4: REELING, 11: pose(FLAILING, lift=0.25), 16: LYING, 19: pose(LYING, lift=0.06), 22: LYING,
            28: LYING}

# Monsters draw back slowly, so that their blows can be dodged.
EMERGE = {0: pose(TUCK, lift=-1.0), 14: CROUCH, 22: BOTH_UP, 32: READY}
CLUB = {0: READY, 12: RAISED, 17: RAISED, 20: STRUCK, 28: STRUCK, 36: READY}
SWIPE = {0: READY, 13: DRAWN_RIGHT, 18: DRAWN_RIGHT, 23: pose(LUNGE, DRAWN_LEFT), 32: pose(LUNGE, DRAWN_LEFT), 42: READY}
SPIT = {0: READY, 14: pose(BOTH_UP, Chest=-30), 17: pose(BOTH_UP, Chest=-30), 20: pose(LUNGE, Chest=35, Head=10),
        27: pose(LUNGE, Chest=35, Head=10), 36: READY}
POUND = {0: READY, 16: BOTH_UP, 24: CROUCH, 33: pose(BOTH_UP, lift=0.8), 38: POUNDED, 52: POUNDED, 64: READY}
ROAR = {0: READY, 18: TUCK, 24: pose(SPREAD, Chest=-22, Head=-22), 44: pose(SPREAD, Chest=-22, Head=-22), 54: READY}
STAGGER = {0: READY, 5: REELING, 16: KNEEL, 70: KNEEL, 84: READY}

# How far a motion carries its figure ahead: metres, first and last frame, and length.
TRAVELS = {"Step": (0.45, 2, 7, 26), "Roll": (4.6, 0, 13, 17), "HopBack": (-3.2, 1, 11, 16), "Leap": (3.0, 8, 26, 48)}


def travel(distance, first, last, length):
    return [distance * ease(min(max((frame - first) / (last - first), 0), 1)) for frame in range(length + 1)]


def breathe(stance):
    def sway(joint, degrees):
        x, y, z = stance.get(joint, (0, 0, 0))
        return (x + degrees, y, z)

    return cycle(stance, 48, lambda s, c: pose(
        Chest=sway("Chest", 2.5 * s), Head=sway("Head", -2 * c), ArmR=sway("ArmR", -4 * s), ArmL=sway("ArmL", -4 * s),
        ThighR=sway("ThighR", -4 * s), ShinR=sway("ShinR", 8 * s), ThighL=sway("ThighL", -4 * s),
        ShinL=sway("ShinL", 8 * s), Cape=sway("Cape", 4 * c)))


def run(stance, length):
    return cycle(stance, length, lambda s, c: pose(
        Hips=8, Chest=(10, 12 * s, 0), Head=(-14, -10 * s, 0), Cape=42 + 16 * s * c, lift=0.14 * s * s,
        ThighR=-14 - 46 * s, ShinR=48 + 42 * c, ThighL=-14 + 46 * s, ShinL=48 - 42 * c,
        ArmR=(28 * s, 0, 16), ForearmR=-65, ArmL=(-42 * s, 0, -14), ForearmL=-75))


def dizzy(stance):
    return cycle(stance, 32, lambda s, c: pose(
        Chest=(16 + 9 * c, 0, 12 * s), Head=(14 + 12 * s, 0, -16 * c), ArmR=(-15, 0, 8), ForearmR=0, HandR=60,
        ArmL=(-15, 0, -8), ForearmL=0))


def fighter(stance, stride, **moves):
    """The clips that every fighter has, and its own. `stride` is the frames of two steps."""
    moves |= {"Injury": FLINCH, "Dead": COLLAPSE, "Thrown": {0: REELING, 5: FLAILING, 14: LYING},
              "Lying": {0: LYING, 2: LYING}, "GetUp": RISE}
    loops = {"Idle": breathe(stance), "Run": run(stance, stride), "Stun": dizzy(stance)}
    return loops | {name: keyed(stance, keys) for name, keys in moves.items()}


def hero(stance, **moves):
    return fighter(stance, 18, Born=ARRIVE, Dodge=ROLL, DodgeBack=HOP_BACK, Call=BECKON, Relive=REVIVE, Win=CHEER, **moves)


def bird():
    return {"Idle": cycle({}, 16, lambda s, c: pose(
        Body=14, Head=-12, WingR=(0, 0, 48 * s), WingL=(0, 0, -48 * s), lift=0.06 - 0.06 * s))}
