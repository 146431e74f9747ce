#!/usr/bin/env python3
"""Makes sample/shared/figures: each figure's model with its clips, a piece that dresses it, and the travel curves."""
import json
from pathlib import Path

import motions as m
from model import Model, ball, box, lathe, spike

FIGURES = Path(__file__).resolve().parent.parent / "shared" / "figures"

INK, IVORY, GOLD, STEEL, IRON = "#1C2038", "#F4ECD8", "#F0BC50", "#D0D8E8", "#7884A0"
SKIN, LEATHER, WOOD, BLUE, NAVY = "#F4C8A0", "#7A5238", "#A87848", "#4884E0", "#30487C"
RED, WINE, FLAME, TEAL, PINE = "#E0503C", "#8C2C48", "#FFB040", "#40C0A0", "#287868"
MOSS, BOG, VIOLET, STONE, SLATE = "#9CBC48", "#5C7434", "#A858D0", "#D4C09C", "#84705C"
FROST, ASH, DUST = "#A8F0FF", "#A49C8C", "#6C6254"

AHEAD = (90, 0, 0)


def biped(shoulders=0.3):
    joints = {"Hips": (None, (0, 0.72, 0)), "Chest": ("Hips", (0, 0.84, 0)), "Head": ("Chest", (0, 1.3, 0)),
              "Cape": ("Chest", (0, 1.27, -0.17))}
    for side, x in (("R", 1), ("L", -1)):
        joints |= {
            "Arm" + side: ("Chest", (x * shoulders, 1.2, 0)),
            "Forearm" + side: ("Arm" + side, (x * shoulders, 0.96, 0)),
            "Hand" + side: ("Forearm" + side, (x * shoulders, 0.71, 0)),
            "Thigh" + side: ("Hips", (x * 0.12, 0.68, 0)),
            "Shin" + side: ("Thigh" + side, (x * 0.12, 0.37, 0)),
        }
    return Model(joints, loose=("HandR", "HandL", "ForearmR", "ForearmL", "Cape"))


def limbs(figure, sleeve, glove, trousers, boot, girth=1.0):
    figure.add_pair("Arm", lathe([(-0.26, 0.062 * girth), (0.04, 0.075 * girth)], 6), sleeve)
    figure.add_pair("Forearm", lathe([(-0.21, 0.075 * girth), (0.02, 0.06 * girth)], 6), glove)
    figure.add_pair("Hand", ball(0.08 * girth, sides=6), glove)
    figure.add_pair("Thigh", lathe([(-0.33, 0.075 * girth), (0.03, 0.1 * girth)], 6), trousers)
    figure.add_pair("Shin", lathe([(-0.3, 0.07 * girth), (0.03, 0.09 * girth)], 6), boot)
    figure.add_pair("Shin", box(0.16 * girth, 0.11, 0.27 * girth, 0.8), boot, (0, -0.315, 0.045))


def person(coat, trim, glove, trousers, boot):
    figure = biped()
    limbs(figure, coat, glove, trousers, boot)
    figure.add("Hips", lathe([(-0.14, 0.24), (0.12, 0.19)], 8, 0.75), coat)
    figure.add("Hips", lathe([(0.07, 0.21), (0.15, 0.205)], 8, 0.78), trim)
    figure.add("Chest", lathe([(0, 0.18), (0.3, 0.25), (0.44, 0.19), (0.47, 0.08)], 8, 0.7), coat)
    figure.add("Head", ball(0.24), SKIN, (0, 0.22, 0))
    figure.add_pair("Head", box(0.045, 0.085, 0.03), INK, (0.075, 0.21, 0.228))
    return figure


def cape(figure, color, length):
    figure.add("Cape", box(0.56, length, 0.04, 0.68), color, (0, -length / 2, -0.02))


def knight():
    figure = person(BLUE, GOLD, STEEL, NAVY, IRON)
    cape(figure, NAVY, 0.8)
    figure.add("Chest", lathe([(0.1, 0.2), (0.3, 0.265), (0.42, 0.21)], 8, 0.74), STEEL)
    figure.add_pair("Arm", ball(0.14, 0.8), STEEL, (0.03, 0.03, 0))
    figure.add("Head", lathe([(0.29, 0.265), (0.42, 0.21), (0.51, 0.07)]), STEEL)
    figure.add("Head", lathe([(0.27, 0.275), (0.31, 0.275)]), GOLD)
    figure.add("Head", lathe([(0.05, 0.25), (0.29, 0.26)], 8, 0.8), STEEL, (0, 0, -0.07))
    figure.add("Head", ball(0.06, 2.2, 4), RED, (0, 0.54, -0.08), (-20, 0, 0))
    figure.add("HandR", box(0.05, 0.26, 0.05), LEATHER, turn=AHEAD)
    figure.add("HandR", box(0.07, 0.05, 0.32), GOLD, (0, 0, 0.13), AHEAD)
    figure.add("HandR", lathe([(0.15, 0.022), (0.95, 0.026), (1.13, 0)], 4, 2.8), IVORY, turn=AHEAD)
    for radius, thickness, color in ((0.3, 0.04, GOLD), (0.25, 0.06, BLUE), (0.07, 0.11, STEEL)):
        figure.add("ForearmL", lathe([(0, radius), (thickness, radius * 0.9)]), color, (-0.08, -0.12, 0), (0, 0, 90))
    return figure


def witch():
    figure = person(RED, GOLD, SKIN, WINE, LEATHER)
    cape(figure, WINE, 0.6)
    figure.add("Hips", lathe([(-0.34, 0.33), (0.06, 0.2)], 8, 0.9), RED)
    figure.add("Hips", lathe([(-0.37, 0.345), (-0.31, 0.33)], 8, 0.9), GOLD)
    figure.add_pair("Forearm", lathe([(-0.17, 0.12), (0.02, 0.07)], 6), RED)
    figure.add("Head", ball(0.26, 1.15), FLAME, (0, 0.16, -0.08))
    figure.add("Head", lathe([(0.35, 0.44), (0.39, 0.25), (0.62, 0.13)], 10), WINE, turn=(-10, 0, 0))
    figure.add("Head", lathe([(0.39, 0.258), (0.45, 0.228)], 10), GOLD, turn=(-10, 0, 0))
    figure.add("Head", spike(0.135, 0.34, 10), WINE, (0, 0.58, -0.09), (-38, 0, 0))
    figure.add("HandR", lathe([(-0.6, 0.025), (0.72, 0.03), (0.82, 0.09)], 6), WOOD, turn=AHEAD)
    figure.add("HandR", lathe([(0.8, 0), (0.95, 0.12), (1.16, 0)], 5), FLAME, turn=AHEAD)
    return figure


def ranger():
    figure = person(TEAL, LEATHER, LEATHER, PINE, LEATHER)
    cape(figure, PINE, 0.7)
    figure.add("Chest", lathe([(0.3, 0.35), (0.48, 0.14)], 8, 0.7), PINE)
    figure.add("Head", ball(0.28), TEAL, (0, 0.26, -0.075))
    figure.add("Head", spike(0.16, 0.32, 6), TEAL, (0, 0.34, -0.22), (-105, 0, 0))
    figure.add("Head", box(0.3, 0.08, 0.1), IVORY, (0, 0.35, 0.17), (0, 0, 8))
    figure.add("Head", ball(0.02, 11, 3.5, 6), IVORY, (0.24, 0.5, -0.1), (-25, 0, -20))
    figure.add("HandR", lathe([(-0.6, 0.025), (1.0, 0.025)], 6), WOOD, turn=AHEAD)
    figure.add("HandR", lathe([(0.92, 0.055), (1.0, 0.055)], 6), GOLD, turn=AHEAD)
    figure.add("HandR", lathe([(0.98, 0.02), (1.1, 0.085), (1.45, 0)], 4, 0.6), FROST, turn=AHEAD)
    return figure


def hermit():
    figure = person(ASH, DUST, SKIN, DUST, LEATHER)
    figure.add("Hips", lathe([(-0.6, 0.3), (-0.2, 0.25), (0.1, 0.2)], 8, 0.85), ASH)
    figure.add("Chest", lathe([(-0.04, 0.14), (0.05, 0.2)], 8, 0.85), LEATHER)
    figure.add("Head", ball(0.29, 1.15, 0.95), DUST, (0, 0.24, -0.07))
    figure.add("Head", spike(0.14, 0.42, 6, 0.6), IVORY, (0, 0.1, 0.17), (180, 0, 0))
    figure.add("HandR", lathe([(-0.95, 0.028), (0.75, 0.03), (0.82, 0.055), (0.9, 0.03)], 6), WOOD, turn=AHEAD)
    return figure


def bogling():
    figure = biped()
    limbs(figure, MOSS, MOSS, MOSS, BOG, 1.15)
    figure.add("Hips", lathe([(-0.2, 0.29), (0.12, 0.23)], 6, 0.85), LEATHER)
    figure.add("Chest", ball(0.29, 1.05, 0.85), MOSS, (0, 0.2, 0.02))
    figure.add("Head", ball(0.34, 0.8), MOSS, (0, 0.2, 0.06))
    figure.add("Head", spike(0.07, 0.2), BOG, (0, 0.18, 0.36), (105, 0, 0))
    figure.add("Head", spike(0.07, 0.24, 4, 2.4), BOG, (0, 0.43, 0.02), (-20, 0, 0))
    figure.add_pair("Head", spike(0.12, 0.42, 4, 0.4), BOG, (0.28, 0.24, 0), (0, 10, -70))
    figure.add_pair("Head", box(0.13, 0.07, 0.06), RED, (0.13, 0.28, 0.36), (0, 15, 18))
    figure.add_pair("Head", spike(0.03, 0.12), IVORY, (0.12, 0.04, 0.34), (15, 0, 0))
    figure.add("HandR", lathe([(-0.14, 0.04), (0.3, 0.055), (0.72, 0.14), (0.84, 0.08)], 6), WOOD, turn=AHEAD)
    figure.add_pair("Hand", ball(0.1, sides=6), BOG)
    return figure


def sporecap():
    figure = biped(0.28)
    limbs(figure, IVORY, IVORY, IVORY, WOOD)
    figure.add("Hips", lathe([(-0.2, 0.22), (-0.05, 0.3), (0.16, 0.26)]), IVORY)
    figure.add("Chest", lathe([(0, 0.26), (0.5, 0.21)]), IVORY)
    figure.add("Chest", lathe([(0.3, 0.33), (0.42, 0.22)]), WOOD)
    figure.add("Head", lathe([(0, 0.21), (0.34, 0.23)]), IVORY)
    figure.add_pair("Head", box(0.07, 0.1, 0.04), INK, (0.085, 0.15, 0.21), (0, 0, -14))
    figure.add("Head", lathe([(0.33, 0.3), (0.3, 0.62), (0.5, 0.54), (0.68, 0.3), (0.73, 0)], 10), VIOLET)
    for turn in range(0, 360, 60):
        figure.add("Head", lathe([(0.6, 0.1), (0.64, 0.08)], 6), IVORY, (0, 0.1, 0), (42, turn, 0))
    return figure


def cairn_king():
    figure = biped(0.46)
    limbs(figure, SLATE, STONE, SLATE, STONE, 1.55)
    figure.add("Hips", lathe([(-0.14, 0.29), (0.16, 0.23)], 6, 0.8), SLATE)
    figure.add("Chest", lathe([(0, 0.22), (0.3, 0.42), (0.5, 0.32)], 6, 0.75), STONE)
    figure.add("Chest", ball(0.1, 1.3, sides=4), FLAME, (0, 0.26, 0.29))
    figure.add_pair("Arm", ball(0.21, sides=6), STONE, (0.03, 0.04, 0))
    figure.add_pair("Arm", lathe([(0.15, 0.18), (0.26, 0.08)], 6), BOG, (0.03, 0, 0))
    figure.add_pair("Hand", ball(0.2, sides=6), STONE, (0, -0.05, 0))
    figure.add_pair("Chest", spike(0.09, 0.42), SLATE, (0.16, 0.34, -0.2), (-40, 0, -18))
    figure.add("Head", box(0.34, 0.32, 0.32, 0.9), STONE, (0, 0.18, 0.06))
    figure.add_pair("Head", box(0.09, 0.045, 0.04), FLAME, (0.08, 0.2, 0.21), (0, 0, 14))
    figure.add("Head", lathe([(0.3, 0.2), (0.37, 0.21)], 6), GOLD, (0, 0, 0.06))
    for turn in range(0, 360, 60):
        figure.add("Head", lathe([(0.38, 0.05), (0.56, 0)], 4), GOLD, (0, 0, 0.06), (25, turn, 0))
    return figure


def owl():
    figure = Model({"Body": (None, (0, 0.2, 0)), "Head": ("Body", (0, 0.34, 0.02)),
                    "WingR": ("Body", (0.11, 0.28, 0)), "WingL": ("Body", (-0.11, 0.28, 0))}, loose=("WingR", "WingL"))
    figure.add("Body", ball(0.15, 1.25), WOOD)
    figure.add("Body", ball(0.11, 1.25), IVORY, (0, -0.02, 0.06))
    figure.add("Body", spike(0.08, 0.2, 4, 0.3), LEATHER, (0, -0.1, -0.08), (-125, 0, 0))
    figure.add("Head", ball(0.15, 0.85), WOOD, (0, 0.07, 0))
    figure.add("Head", spike(0.025, 0.07), GOLD, (0, 0.05, 0.14), (115, 0, 0))
    figure.add_pair("Head", ball(0.06, depth=0.5, sides=6), IVORY, (0.06, 0.09, 0.125))
    figure.add_pair("Head", ball(0.028, sides=4), INK, (0.06, 0.09, 0.145))
    figure.add_pair("Head", spike(0.04, 0.11), LEATHER, (0.08, 0.16, 0), (0, 0, -25))
    figure.add_pair("Wing", lathe([(0, 0.015), (0.16, 0.02), (0.42, 0)], 4, 6), LEATHER, turn=(0, 0, -90))
    return figure


CAST = {
    "knight": (knight, "hero", m.hero(m.STANCE, Attack01=m.SLASH, Attack02=m.BACKHAND, Attack03=m.CHOP,
                                      Shot=m.CLEAVE, Area=m.WHIRL, Fury=m.LEAP)),
    "witch": (witch, "hero", m.hero(m.UPRIGHT_STAFF, Attack01=m.THRUST, Attack02=m.SLASH, Attack03=m.CHOP,
                                    Shot=m.HURL, Area=m.INVOKE, Fury=m.ASCEND)),
    "ranger": (ranger, "hero", m.hero(m.STANCE, Attack01=m.THRUST, Attack02=m.BACKHAND, Attack03=m.SWEEP,
                                      Shot=m.HURL, Area=m.INVOKE, Fury=m.LEAP)),
    "hermit": (hermit, "hero", {"Idle": m.breathe(m.pose(m.UPRIGHT_STAFF, Chest=14, Head=-12))}),
    "bogling": (bogling, "monster", m.fighter(m.HUNCHED, 16, Born=m.EMERGE, Attack=m.CLUB)),
    "sporecap": (sporecap, "monster", m.fighter(m.STANCE, 20, Born=m.EMERGE, Attack=m.SPIT)),
    "cairn_king": (cairn_king, "monster", m.fighter(m.HUNCHED, 34, Born=m.EMERGE, Attack=m.SWIPE, Pound=m.POUND,
                                                    Roar=m.ROAR, ArmorBroken=m.STAGGER)),
    "owl": (owl, "monster", m.bird()),
}


def save_piece(name, material, clips):
    lines = ["# Made by generators/figures.py.", f"from: {name}_model.glb",
             f"/Skin: {{SkinnedMeshRenderer: {{materials: figures/{material}}}}}",
             "ClipPlayer:", f"  defaultClip: {name}_model.glb#Idle", "  clips:",
             *(f"    - {name}_model.glb#{clip}" for clip in clips)]
    (FIGURES / f"{name}_figure.yaml").write_text("\n".join(lines) + "\n")


def save_curves():
    curves = ({"id": name, "points": [{"x": 0, "y": 0, "z": round(z, 3)} for z in m.travel(*way)]}
              for name, way in m.TRAVELS.items())
    (FIGURES / "travels.json").write_text('{"curveItems": [\n' + ",\n".join(map(json.dumps, curves)) + "\n]}\n")


if __name__ == "__main__":
    for name, (build, material, clips) in CAST.items():
        build().save(FIGURES / f"{name}_model.glb", clips)
        save_piece(name, material, clips)
    save_curves()
