#!/usr/bin/env python3
"""Writes the catalogue of console-model documents into resources/.

SL611GSSL4k is the reference module: every 120-control document shares its
numbering and positions. The other documents are made from it by the
departures each module has (cap colours, pot-switches that the module does
not report, the ident, thumbwheel and fader, the bus-assign cap...). The two
9K documents have their own numbering and are laid out here from their
section outline.

Run from the repository root:  python3 scripts/make_console_models.py
The written files are committed; the start-up copies them into the models folder.
"""

import copy
import json
import os
import sys

SECTION_WIDTH = 320
SECTION_HEIGHT = 1280

# Picture-folder and file names of the section pictures, by family (the
# "texture" member is informative only: the pictures are built into the program).
TEXTURES = {
    "4KG": ("SL611GSSL4k", ["1_4KMONO.gif", "2_4KMONO.gif", "3_4KMONO.gif", "4_4KMONO.gif", "5_4KMONO.gif"]),
    "6KV": ("SL611VSSL6k", ["1_6KV.gif", "2_6KV.gif", "3_6KV.gif", "4_6KV.gif", "5_6KV.gif"]),
    "8KG": ("SL611GSSL8k", ["1_8KG.gif", "2_8KG.gif", "3_8KG.gif", "4_8KG.gif", "5_8KG.gif"]),
    "4KS": ("SL611SSSL4k", ["1_4KS.gif", "2_4KS.gif", "3_4KS.gif", "4_4KS.gif", "5_4KS.png"]),
    "8KS": ("SL611SSSL8k", ["1_8KS.gif", "2_8KS.gif", "3_4KS.gif", "4_4KS.gif", "5_4KS.png"]),
    "9K": ("SL911JSSL9k", ["1_9K.png", "2_9K.png", "3_9K.png", "4_9K.png", "5_9K.png"]),
}

# The 9K section pictures are not all the same size; their coordinate spaces follow them.
NINE_K_SIZES = [(345, 1356), (344, 1350), (344, 1350), (349, 1347), (345, 1350)]


def control(cid, ctype, x, y, name, **extra):
    c = {"id": cid, "name": name, "type": ctype, "x": x, "y": y}
    c.update(extra)
    return c


def reference_controls():
    """The reference module's 120 controls, by section (ids 1-45, 46-61, 62-79, 80-103, 104-120)."""
    s1, s2, s3, s4, s5 = [], [], [], [], []
    xs = [60, 125, 190, 255]
    ys = [90, 170, 250, 330, 410, 490, 570, 650]
    for i in range(32):
        s1.append(control(i + 1, "led", xs[i % 4], ys[i // 4], "Routing to track %d" % (i + 1)))
    for i, bus in enumerate(["LF", "RF", "LB", "RB"]):
        s1.append(control(33 + i, "led", xs[i], 730, "Routing to Quad Bus %s" % bus))
    s1 += [
        control(37, "knob_blue", 83, 854, "Routing Pan Pot"),
        control(38, "switch_h", 230, 852, "Routing Pan Switch", label=["PAN"]),
        control(39, "switch_h", 230, 1010, "Input Flip Switch", label=["FLIP"]),
        control(40, "knob_gray", 83, 1040, "Line Gain Trim Pot"),
        control(41, "switch_h", 230, 1084, "Sub-Group Switch", label=["SUB GP"]),
        control(42, "switch_h", 230, 1167, "Phase Switch", label=["0"]),
        control(43, "knob_red", 83, 1204, "Mic Gain Trim pot"),
        control(44, "none", 0, 0, "SPARE"),
        control(45, "switch_h", 230, 1230, "Mic +48V", label=["48v"]),
    ]
    s2 += [
        control(46, "switch_h", 225, 125, "Link Switch", label=["LINK"]),
        control(47, "knob_gray", 80, 130, "Compress Ratio pot"),
        control(48, "knob_gray", 223, 230, "Compress Threshold pot"),
        control(49, "knob_gray", 80, 320, "Compress Release pot"),
        control(50, "PotSwitch", 80, 320, "Compress Attack Switch", relId=49),
        control(51, "knob_teal", 223, 418, "Expand Threshold pot"),
        control(52, "knob_teal", 79, 516, "Expand Range pot"),
        control(53, "switch_h", 225, 541, "Expand/Gate Switch", label=["GATE"]),
        control(54, "knob_teal", 79, 697, "Expand Release pot"),
        control(55, "PotSwitch", 79, 697, "Expand Attack Switch", relId=54),
        control(56, "switch_v", 78, 865, "Dynamics to Channel Input", label=["CH", "IN"]),
        control(57, "switch_v", 157, 865, "Dynamics to Channel Output", label=["CH", "OUT"]),
        control(58, "switch_v", 237, 865, "Dynamics to Monitor", label=["MON"]),
        control(59, "knob_gray", 223, 1070, "HF Filter pot"),
        control(60, "knob_gray", 80, 1155, "LF Filter pot"),
        control(61, "switch_h", 225, 1198, "Split Switch", label=["SPLIT"]),
    ]
    s3 += [
        control(62, "switch_h", 233, 75, "HMFx3 Switch", label=["HMFx3"], debug=1),
        control(63, "knob_red", 83, 98, "HF +- pot"),
        control(64, "knob_red", 227, 200, "HF F pot"),
        control(65, "knob_green", 83, 288, "HMF +- pot"),
        control(66, "knob_green", 227, 384, "HMF F pot"),
        control(67, "knob_green", 83, 474, "HMF Q pot"),
        control(68, "switch_h", 227, 511, "Insert Pre Switch", label=["PRE"]),
        control(69, "switch_h", 227, 598, "Insert In Switch", label=["IN"]),
        control(70, "knob_blue", 83, 640, "LMF +- pot"),
        control(71, "knob_blue", 227, 732, "LMF F pot"),
        control(72, "knob_blue", 83, 823, "LMF Q pot"),
        control(73, "knob_black", 227, 915, "LF F pot"),
        control(74, "knob_black", 84, 1005, "LF +- pot"),
        control(75, "switch_h", 227, 1030, "LMF/3 Switch", label=["LMF/3"]),
        control(76, "switch_v", 78, 1180, "Equalizer to Channel Switch", label=["CH"]),
        control(77, "switch_v", 157, 1180, "Filter to Dynamics Switch", label=["FLT", "DYN", "S-C"]),
        control(78, "switch_v", 237, 1180, "Equalizer to Monitor Switch", label=["MON"]),
        control(79, "none", 0, 0, "Eq Type"),
    ]
    s4 += [
        control(80, "knob_blue", 83, 105, "Stereo Cue Pan pot"),
        control(81, "switch_h", 233, 161, "Stereo Cue Pre Switch", label=["PRE"]),
        control(82, "switch_h", 233, 243, "Stereo Small Fader Switch", label=["SMALL", "FADER"]),
        control(83, "knob_gray", 83, 272, "Stereo Cue Level Pot"),
        control(84, "PotSwitch", 83, 262, "Stereo Cue Pull Switch", label=["PRE"], relId=83),
    ]
    pre_y = [367, 538, 710, 880]
    small_y = [445, 620, 792, 963]
    level_y = [435, 607, 778, 950]
    pull_y = [434, 607, 778, 950]
    for n in range(4):
        base = 85 + 4 * n
        s4 += [
            control(base, "switch_h", 233, pre_y[n], "Cue %d Pre Switch" % (n + 1), label=["PRE"]),
            control(base + 1, "switch_h", 233, small_y[n], "Cue %d Small Fader Switch" % (n + 1), label=["SMALL", "FADER"]),
            control(base + 2, "knob_gray", 83, level_y[n], "Cue %d Level pot" % (n + 1)),
            control(base + 3, "PotSwitch", 83, pull_y[n], "Cue %d Pull Switch" % (n + 1), label=[""], relId=base + 2),
        ]
    s4 += [
        control(101, "knob_red", 83, 1150, "Group Line Trim pot"),
        control(102, "switch_h", 233, 1115, "Group float Switch", label=["FLOAT"]),
        control(103, "switch_h", 233, 1200, "Group Direct Switch", label=["DIRECT"]),
    ]
    s5 += [
        control(104, "switch_s", 95, 80, "Ready Group Switch", label=["READY", "GROUP"], color="#ff1900"),
        control(105, "switch_s", 230, 80, "Ready Tape Switch", label=["READY", "TAPE"], color="#006c08"),
        control(106, "switch_h", 225, 343, "Channel Input Switch", label=["INPUT"]),
        control(107, "switch_h", 225, 425, "Channel Output Switch", label=["OUTPUT"]),
        control(108, "switch_h", 225, 540, "Small Fader Solo Switch", label=["SOLO"]),
        control(109, "switch_h", 225, 625, "Small Fader Cut Switch", label=["CUT"]),
        control(110, "fader", 85, 670, "Small Fader Level"),
        control(111, "knob_gray_90", 224, 776, "Mix buss assign"),
        control(112, "switch_h", 225, 895, "Not used", label=["IN"]),
        control(113, "knob_big", 230, 1055, "Left Right Pan pot"),
        control(114, "", 83, 1150, "VCA Fader Solo Isolate Switch", label=[""]),
        control(115, "switch_s", 230, 1205, "VCA Cut Switch", label=["CUT"], color="#ff1900"),
        control(116, "switch_g", 38, 195, "VCA Thumbwheel", label=["VCA Group"]),
        control(117, "switch_r", 175, 205, "Channel Ident 1= stereo"),
        control(118, "switch_s", 80, 1205, "Solo Switch", label=["SOLO"], color="#006c08"),
        control(119, "none", 0, 0, "Spare"),
        control(120, "none", 0, 0, "No track"),
    ]
    return [s1, s2, s3, s4, s5]


def document(model, family, sections, sizes=None):
    folder, files = TEXTURES[family]
    strips = []
    for i, controls in enumerate(sections):
        w, h = sizes[i] if sizes else (SECTION_WIDTH, SECTION_HEIGHT)
        strips.append({
            "id": i + 1,
            "x": i * SECTION_WIDTH,
            "y": 0,
            "width": w,
            "height": h,
            "texture": "images/elements/strips/%s/%s" % (folder, files[i]),
            "controls": sorted(controls, key=lambda c: c["id"]),
        })
    return {"model": model, "strips": strips}


def find(sections, cid):
    for controls in sections:
        for c in controls:
            if c["id"] == cid:
                return c
    raise KeyError(cid)


def set_type(sections, cid, ctype, **extra):
    c = find(sections, cid)
    c["type"] = ctype
    c.update(extra)


def remove(sections, cid):
    for controls in sections:
        for c in list(controls):
            if c["id"] == cid:
                controls.remove(c)
                return
    raise KeyError(cid)


def variant(base, cap=None, empty_ids=()):
    """A colour variant: the LF equaliser caps (ids 73, 74), and the ids that module does not report."""
    sections = copy.deepcopy(base)
    if cap:
        set_type(sections, 73, cap)
        set_type(sections, 74, cap)
    for cid in empty_ids:
        set_type(sections, cid, "")
    return sections


def without_pot_switches(sections):
    """Modules that report no pot-switches: the attack switches become placeholders, the
    cue pulls placeholders linked to their pots."""
    set_type(sections, 50, "none")
    set_type(sections, 55, "none")
    for pull, pot in [(84, 83), (88, 87), (92, 91), (96, 95), (100, 99)]:
        c = find(sections, pull)
        c["type"] = "pull"
        c.pop("relId", None)
        c["link"] = pot


def stereo(sections):
    """A stereo module: image width and pan pots in place of the small fader, no ident."""
    set_type(sections, 110, "knob_big")
    find(sections, 110)["name"] = "Image Width pot"
    set_type(sections, 111, "knob_big")
    find(sections, 111)["name"] = "Stereo Pan pot"
    set_type(sections, 113, "switch_s", label=["ST", "MONO"], color="#ff1900")
    find(sections, 113)["name"] = "Stereo Mono Switch"
    set_type(sections, 117, "")
    set_type(sections, 36, "none")  # the module routes to one quad-bus pair only


def catalogue_120():
    ref = reference_controls()
    docs = {}

    # 4K G: the reference, its caps in the colour variants.
    docs["SL611GSSL4k"] = document("SL611G SSL4K", "4KG", ref)
    for key, text, cap in [("black", "BLACK", "knob_black"), ("brown", "BROWN", "knob_brown"),
                           ("orange", "ORANGE", "knob_orange"), ("pink", "PINK", "knob_pink")]:
        docs["SL611GSSL4k_" + key] = document("SL611G SSL4K " + text, "4KG", variant(ref, cap))

    # 8K G: no pot-switches, bus assign on a plain gray cap; the colour variants
    # also lose the RB quad-bus pair (35, 36) and the unused switch 112.
    g8 = copy.deepcopy(ref)
    without_pot_switches(g8)
    set_type(g8, 111, "knob_gray")
    docs["SL611GSSL8k"] = document("SL611G SSL8K", "8KG", g8)
    # The module texts as the maker's catalogue gives them (three variants say ORANGE).
    for key, text, cap in [("black", "SL611G SSL8K ORANGE", "knob_black"),
                           ("brown", "SL611G SSL8K ORANGE", "knob_brown"),
                           ("orange", "SL611G SSL8K ORANGE", "knob_orange"),
                           ("pink", "SL611G SSL8K PINK", "knob_pink")]:
        docs["SL611GSSL8k_" + key] = document(text, "8KG", variant(g8, cap, empty_ids=(35, 36, 112)))

    # 6K V: one quad-bus LED, the compressor's attack switch and the HMFx3 switch
    # are not reported; bus assign is a three-step knob.
    v6 = copy.deepcopy(ref)
    set_type(v6, 36, "none")
    set_type(v6, 50, "none")
    set_type(v6, 62, "none")
    find(v6, 62).pop("debug", None)
    set_type(v6, 111, "knob_gray_3steps")
    docs["SL611VSSL6k"] = document("SL611V SSL6K", "6KV", v6)
    for key, text, cap in [("black", "BLACK", "knob_black"), ("brown", "BROWN", "knob_brown"),
                           ("orange", "ORANGE", "knob_orange"), ("pink", "PINK", "knob_pink")]:
        docs["SL611VSSL6k_" + key] = document("SL611V SSL6K " + text, "6KV", variant(v6, cap))

    # SL611S 4K and 8K: no pot-switches and no thumbwheel.
    for key, text, family in [("SL611SSSL4k", "SL611S SSL4K", "4KS"), ("SL611SSSL8k", "SL611S SSL8K", "8KS")]:
        s = copy.deepcopy(ref)
        without_pot_switches(s)
        set_type(s, 116, "none")
        set_type(s, 111, "knob_gray")
        docs[key] = document(text, family, s)

    # SL611S 6K (its module text says G): one quad-bus LED and the unused switch 112 less.
    s6 = copy.deepcopy(ref)
    set_type(s6, 36, "none")
    set_type(s6, 112, "none")
    docs["SL611SSSL6k"] = document("SL611G SSL6K", "4KS", s6)

    # Stereo modules: no LMF section and no filters.
    st = copy.deepcopy(ref)
    stereo(st)
    for cid in (59, 60, 70, 71, 72, 75):
        set_type(st, cid, "none")
    docs["SL611GSSL8k_stereo"] = document("SL611SSSL8K", "8KS", st)
    docs["SL611SSSL6k_stereo"] = document("SL611S SSL6K", "4KS", copy.deepcopy(st))
    docs["SL611SSSL8k_stereo"] = document("SL611SSSL8K", "8KS", copy.deepcopy(st))

    # SL611S 4K stereo: its equaliser has no LMF, no HMFx3 and no type entry at all.
    st4 = copy.deepcopy(ref)
    stereo(st4)
    for cid in (62, 70, 71, 72, 75, 79):
        remove(st4, cid)
    for cid in (59, 60, 112):
        set_type(st4, cid, "none")
    # Two attack switches are not drawn on this module's picture.
    for cid in (50, 55):
        find(st4, cid).update({"x": 0, "y": 0})
    docs["SL611SSSL4k_stereo"] = document("SL611S SSL4K", "4KS", st4)

    # VCA module: only the ident is shown; the Ready Group entry sits with the group section.
    vca = copy.deepcopy(ref)
    for controls in vca:
        for c in controls:
            c["type"] = "none"
            for key in ("label", "color", "relId", "debug", "link"):
                c.pop(key, None)
    set_type(vca, 111, "none_90")
    set_type(vca, 117, "switch_r")
    moved = find(vca, 104)
    vca[4].remove(moved)
    vca[3].append(moved)
    docs["SL_VCA"] = document("SL_VCA", "4KG", vca)
    return docs


def nine_k_controls():
    """The 9K module's 183 controls: ids 1 to 186 without 128, 129 and 184."""
    s1, s2, s3, s4, s5 = [], [], [], [], []
    w1, h1 = NINE_K_SIZES[0]
    # Section 1 (ids 1-43 and 49): 24 routing keys, 18 more switches, one knob, one spare.
    for i in range(24):
        x = 60 + 75 * (i % 4)
        y = 80 + 80 * (i // 4)
        s1.append(control(i + 1, "switch_j", x, y, "Routing %d/%d" % (i + 1, i + 25),
                          label=["%d/%d" % (i + 1, i + 25)], color="#000000"))
    routing_extra = ["ODD", "EVEN", "PAN", "SUB", "DIR", "BUS A", "BUS B", "ST"]
    for i, text in enumerate(routing_extra):
        s1.append(control(25 + i, "switch_k", 50 + 80 * (i % 4), 570 + 95 * (i // 4),
                          "Routing %s Switch" % text, label=[text], color="#202020"))
    input_switches = ["MIC", "LINE", "48V", "PAD", "0", "HPF", "FLIP", "INS", "PRE", "GRP"]
    for i, text in enumerate(input_switches):
        s1.append(control(33 + i, "switch_h", 90 + 170 * (i % 2), 770 + 90 * (i // 2),
                          "Input %s Switch" % text, label=[text]))
    s1.append(control(43, "knob_red", 170, 1250, "Input Gain pot"))
    s1.append(control(49, "none", 0, 0, "Spare"))

    # Section 2 (ids 44-48, 50-55, 75-81): dynamics, 9 knobs on the left, 9 switches on the right.
    dyn_knobs = [(44, "Ratio"), (45, "Threshold"), (46, "Release"), (47, "Attack"), (48, "Gain"),
                 (50, "Gate Threshold"), (51, "Gate Range"), (52, "Gate Hold"), (53, "Gate Release")]
    for i, (cid, name) in enumerate(dyn_knobs):
        s2.append(control(cid, "knob_gray" if i < 5 else "knob_teal", 90, 100 + 135 * i, "Dynamics %s pot" % name))
    dyn_switches = [(54, "PEAK"), (55, "FAST"), (75, "LINK"), (76, "GATE"), (77, "KEY"),
                    (78, "CH IN"), (79, "CH OUT"), (80, "MON"), (81, "S-C")]
    for i, (cid, text) in enumerate(dyn_switches):
        s2.append(control(cid, "switch_h", 255, 100 + 135 * i, "Dynamics %s Switch" % text, label=[text]))

    # Section 3 (ids 56-74, 82-127): the equaliser, 12 knobs and 10 switches; the
    # module reserves 43 further entries that report nothing.
    eq_knobs = ["knob_red", "knob_red", "knob_red", "knob_green", "knob_green", "knob_green",
                "knob_blue", "knob_blue", "knob_blue", "knob_black", "knob_black", "knob_black"]
    eq_names = ["HF Gain", "HF Freq", "HF Q", "HMF Gain", "HMF Freq", "HMF Q",
                "LMF Gain", "LMF Freq", "LMF Q", "LF Gain", "LF Freq", "LF Q"]
    for i in range(12):
        s3.append(control(56 + i, eq_knobs[i], 85 if i % 2 == 0 else 255, 80 + 150 * (i // 2),
                          "EQ %s pot" % eq_names[i]))
    eq_switches = ["BELL", "HF x3", "BELL", "LF /3", "IN", "PRE", "DYN", "MON", "SPLIT", "TYPE"]
    switch_places = [(85, 960, "switch_h"), (255, 960, "switch_h"), (85, 1050, "switch_h"), (255, 1050, "switch_h"),
                     (60, 1140, "switch_k"), (170, 1140, "switch_k"), (280, 1140, "switch_k")]
    for i, (x, y, ctype) in enumerate(switch_places):
        s3.append(control(68 + i, ctype, x, y, "EQ %s Switch" % eq_switches[i], label=[eq_switches[i]]))
    for i in range(3):
        s3.append(control(82 + i, "switch_v", 60 + 110 * i, 1265,
                          "EQ %s Switch" % eq_switches[7 + i], label=[eq_switches[7 + i]]))
    for cid in range(85, 128):
        s3.append(control(cid, "none", 0, 0, "Reserved %d" % cid))

    # Section 4 (ids 130-165): seven cues with their pulls, the group, and the
    # reference voltage (145) that the interface scales single values by.
    cid = 130
    for n in range(7):
        y = 90 + 150 * n
        s4.append(control(cid, "knob_gray" if n < 6 else "knob_blue", 85, y, "Cue %d Level pot" % (n + 1)))
        s4.append(control(cid + 1, "PotSwitch", 85, y, "Cue %d Pull Switch" % (n + 1), label=[""], relId=cid))
        s4.append(control(cid + 2, "switch_h", 262, y - 40, "Cue %d Pre Switch" % (n + 1), label=["PRE"]))
        s4.append(control(cid + 3, "switch_h", 262, y + 45, "Cue %d On Switch" % (n + 1), label=["ON"]))
        cid += 4
    s4.remove(find([s4], 145))
    s4.append(control(145, "none", 0, 0, "5V Ref"))
    s4.append(control(158, "knob_red", 85, 1160, "Group Trim pot"))
    for i, (text, ctype, x, y) in enumerate([("FLOAT", "switch_h", 262, 1120), ("DIRECT", "switch_h", 262, 1205),
                                            ("ST", "switch_h", 262, 1290), ("MONO", "switch_k", 45, 1300),
                                            ("SUB", "switch_k", 135, 1300)]):
        s4.append(control(159 + i, ctype, x, y, "Group %s Switch" % text, label=[text]))
    s4.append(control(164, "none", 0, 0, "Spare"))
    s4.append(control(165, "none", 0, 0, "Spare"))

    # Section 5 (ids 166-186 without 184): ident, thumbwheel, monitor switches, fader and big pan.
    s5.append(control(166, "switch_r", 172, 60, "Channel Ident"))
    s5.append(control(181, "switch_g", 60, 230, "VCA Thumbwheel", label=["VCA Group"]))
    monitor = [("READY", "switch_s", "#ff1900", 200), ("TAPE", "switch_s", "#006c08", 320), ("INPUT", "switch_h", None, 420),
               ("OUTPUT", "switch_h", None, 510), ("SOLO", "switch_h", None, 600), ("CUT", "switch_h", None, 690),
               ("ISO", "switch_h", None, 780)]
    for i, (text, ctype, colour, y) in enumerate(monitor):
        extra = {"label": [text]}
        if colour:
            extra["color"] = colour
        s5.append(control(167 + i, ctype, 255, y, "Monitor %s Switch" % text, **extra))
    for i, (text, colour) in enumerate([("FADER", "#006c08"), ("SOLO", "#006c08"), ("CUT", "#ff1900")]):
        s5.append(control(174 + i, "switch_k", 45 + 80 * i, 1310, "VCA %s Switch" % text, label=[text], color=colour))
    s5.append(control(177, "knob_gray", 255, 920, "Mix Buss Assign pot"))
    for cid in (178, 179, 180, 186):
        s5.append(control(cid, "none", 0, 0, "Spare"))
    s5.append(control(182, "switch_h", 255, 1060, "VCA Group Switch", label=["VCA"]))
    s5.append(control(183, "fader", 95, 800, "Small Fader Level"))
    s5.append(control(185, "knob_big", 270, 1190, "Left Right Pan pot"))
    return [s1, s2, s3, s4, s5]


def catalogue():
    docs = catalogue_120()
    nine = nine_k_controls()
    docs["SL911JSSL9k"] = document("SL911J SSL9K CLASSIC", "9K", nine, NINE_K_SIZES)
    docs["SL911JSSL9k_stereo"] = document("SL911J SSL9K STEREO", "9K", copy.deepcopy(nine), NINE_K_SIZES)
    return docs


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = os.path.join(root, "resources")
    os.makedirs(out, exist_ok=True)
    docs = catalogue()
    for key, doc in sorted(docs.items()):
        with open(os.path.join(out, key + ".json"), "w", encoding="utf-8", newline="\n") as f:
            json.dump(doc, f, indent=2)
            f.write("\n")
    print("wrote %d model documents to %s" % (len(docs), out), file=sys.stderr)


if __name__ == "__main__":
    main()
