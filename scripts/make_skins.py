#!/usr/bin/env python3
"""Writes the mix button bar's default skins into resources/.

One file per skin key ("<KEY>Skin.cfg", root "mixBtns"), one section per DAW
control mode, one element per button. Captions may hold "<>" unescaped inside
attribute values, as skins do; the bar's reader accepts them there.
"corvalaSkin.cfg" is a copy of the BOOT skin: keys without a file of their
own fall back to it. It also carries the setup page's button captions, in a
"SetupButtons" element (one child per button number, only btnOnTextL1 shown).

Usage: python3 scripts/make_skins.py [resources folder]
"""
import os
import sys

CYAN = "0xff00ccff"
OLIVE = "0xff808000"
GREEN = "0xff00aa00"
RED = "0xffff0000"
YELLOW = "0xffffEA00"

FIELDS = ["btnOnTextL1", "btnOnTextL2", "btnOffTextL1", "btnOffTextL2",
          "btnBorderColor", "btnTopColor", "btnBottomColor"]


def button(cell, off1="", off2="", mode="OFF", on1="", on2="", border="", top="",
           bottom="", invisible=False, disabled=False):
    return dict(cell=cell, btnOffTextL1=off1, btnOffTextL2=off2, btnClickMode=mode,
                btnOnTextL1=on1, btnOnTextL2=on2, btnBorderColor=border,
                btnTopColor=top, btnBottomColor=bottom, invisible=invisible,
                disabled=disabled)


def blank_bar():
    """Every button at its own cell, blank, never enabled."""
    return {n: button(n) for n in range(18)}


def element(n, b):
    attrs = [("btnPos", str(b["cell"]))]
    for name in FIELDS:
        if b[name]:
            attrs.append((name, b[name]))
    attrs.append(("btnClickMode", b["btnClickMode"]))
    if b["invisible"]:
        attrs.append(("isInvisible", "1"))
    if b["disabled"]:
        attrs.append(("isDisabled", "1"))
    text = " ".join('%s="%s"' % (k, v.replace("&", "&amp;").replace('"', "&quot;")) for k, v in attrs)
    return "    <btn%d %s/>" % (n, text)


def section(tag, buttons):
    lines = ["  <%s>" % tag]
    lines += [element(n, buttons[n]) for n in sorted(buttons)]
    lines.append("  </%s>" % tag)
    return "\n".join(lines)


def document(key, sections, extra=""):
    body = "\n".join(section(tag, buttons) for tag, buttons in sections) + extra
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            "<!-- Mix button bar skin \"%s\": one section per DAW control mode. -->\n"
            "<mixBtns>\n%s\n</mixBtns>\n" % (key, body))


# ---------------------------------------------------------------- CORVALA sections

def boot():
    bar = blank_bar()
    bar[0] = button(0, "MIX OFF")
    return bar


def z84():
    bar = blank_bar()
    bar[0] = button(0, "MIX OFF", "CORVALA", "ARKBASE", on1="MIX ON", on2="CORVALA")
    bar[1] = button(1, "TRACK LOCK", "ENABLE")
    bar[2] = button(2, "SET LOCKED", "TRACK")
    bar[3] = button(3, "CLEAR LOCKED", "TRACK")
    bar[4] = button(4, "TRIM", "READ<>WRITE", "ON")
    bar[5] = button(5, "TRIM", "READ<>TOUCH", "ON")
    bar[6] = button(6, "LEVEL MATCH", "", "ONOFF")
    bar[10] = button(10, "ABS", "READ<>WRITE")
    bar[11] = button(11, "ABS", "READ<>TOUCH")
    for n, mode in zip(range(12, 16), ["OFF", "WRITE", "READ", "TOUCH"]):
        bar[n] = button(n, "SET ALL", mode, "ONOFF")
    bar[16] = button(16, "ABS", "OFF<>READ", "ONOFF")
    bar[17] = button(17, "ABS", "OFF<>WRITE", "ONOFF")
    return bar


def navigation(bar, cells):
    """GROUPS, LINKS, NEXT DOWN/UP and TEMP GROUP/LINK: always enabled, cyan border."""
    captions = {4: ("GROUPS", ""), 5: ("LINKS", ""), 10: ("NEXT", "DOWN"), 11: ("NEXT", "UP"),
                16: ("TEMP", "GROUP"), 17: ("TEMP", "LINK")}
    for n, (l1, l2) in captions.items():
        bar[n] = button(cells.get(n, n), l1, l2, "ON", border=CYAN)


def ff():
    bar = blank_bar()
    bar[0] = button(0, "MIX OFF", "Flying Fader", "ARKBASE", on1="MIX ON")
    navigation(bar, {})
    for n, mode, colour in zip(range(12, 16), ["OFF", "WRITE", "TOUCH", "READ"], ["", RED, YELLOW, GREEN]):
        bar[n] = button(n, "SET ALL", mode, "ARKBASE_ONLINE", bottom=colour)
    return bar


def gml():
    bar = {}
    bar[0] = button(0, "MIX OFF", "GML", "ARKBASE", on1="MIX ON")
    bar[1] = button(1, invisible=True, disabled=True)
    bar[16] = button(2, "TRIM", "READ<>WRITE", "ONOFF", top=GREEN)
    bar[17] = button(3, "TRIM", "READ<>TOUCH", "ONOFF", top=GREEN)
    bar[4] = button(4, "GROUPS", "", "ON", border=CYAN)
    bar[5] = button(5, "LINKS", "", "ON", border=CYAN)
    bar[7] = button(6, "SET ALL", "WRITE", "ONOFF", border=OLIVE)
    bar[8] = button(7, "SET ALL", "TOUCH", "ONOFF", border=OLIVE)
    bar[12] = button(8, "ABS", "OFF<>WRITE", "ONOFF", top=YELLOW)
    bar[13] = button(9, "ABS", "OFF<>READ", "ONOFF", top=YELLOW)
    bar[2] = button(10, "NEXT", "DOWN", "ON", border=CYAN)
    bar[3] = button(11, "NEXT", "UP", "ON", border=CYAN)
    bar[6] = button(12, "SET ALL", "OFF", "ONOFF", border=OLIVE)
    bar[9] = button(13, "SET ALL", "READ", "ONOFF", border=OLIVE)
    bar[14] = button(14, "ABS", "READ<>WRITE", "ONOFF", top=RED)
    bar[15] = button(15, "ABS", "READ<>TOUCH", "ONOFF", top=RED)
    bar[10] = button(16, "TEMP", "GROUP", "ON", border=CYAN)
    bar[11] = button(17, "TEMP", "LINK", "ON", border=CYAN)
    return bar


def mf():
    bar = blank_bar()
    bar[0] = button(0, "MIX OFF", "SSL ULTIMATION", "ARKBASE", on1="MIX ON")
    bar[1] = button(1, "TRACK LOCK", "OFF")
    bar[2] = button(2, "SET LOCKED", "TRACK")
    bar[4] = button(4, "TRIM", "READ<>WRITE", "SSL")
    bar[5] = button(5, "TRIM", "READ<>TOUCH", "SSL")
    bar[6] = button(6, "LEVEL MATCH", "", "ONOFF")
    bar[10] = button(10, "ABS", "READ<>WRITE", "SSL")
    bar[11] = button(11, "ABS", "READ<>TOUCH", "SSL")
    for n, mode in zip(range(12, 16), ["OFF", "WRITE", "TOUCH", "READ"]):
        bar[n] = button(n, "SET ALL", mode, "SSL")
    bar[16] = button(16, "PREVIEW", "OFF<>WRITE", "SSL")
    bar[17] = button(17, "REVIEW", "OFF<>READ", "SSL")
    return bar


def vsk():
    bar = blank_bar()
    bar[0] = button(0, "RAVELTON", "OFF", "ARKBASE", on1="RAVELTON", on2="ON", border="0xcccccccc")
    # Buttons 1 and 2 swap cells; 8 and 14 take the cells the SET ALL buttons left.
    bar[1] = button(2)
    bar[2] = button(1)
    bar[8] = button(6)
    bar[14] = button(12)
    for n, cell, mode, colour in [(12, 7, "READ", GREEN), (13, 8, "TOUCH", "0xffff8c00"),
                                  (6, 13, "OFF", "0xffcccccc"), (7, 14, "WRITE", RED)]:
        bar[n] = button(cell, "SET ALL", mode, "ARKBASE_ONLINE", top="0xffffffff", bottom=colour, border=OLIVE)
    navigation(bar, {})
    return bar


def s9k():
    bar = blank_bar()
    bar[0] = button(0, "MIX OFF", "SSL 9000", "ARKBASE", on1="MIX ON")
    bar[4] = button(4, "TRIM", "READ<>WRITE", "ONOFF", top=GREEN)
    bar[5] = button(5, "TRIM", "READ<>TOUCH", "ONOFF", top=GREEN)
    bar[6] = button(6, "SMALL FADER", "LEVEL MATCH", "ONOFF")
    bar[10] = button(10, "ABS", "READ<>WRITE", "ONOFF", top=RED)
    bar[11] = button(11, "ABS", "READ<>TOUCH", "ONOFF", top=RED)
    for n, mode, colour in zip(range(12, 16), ["OFF", "WRITE", "TOUCH", "READ"], ["", RED, YELLOW, GREEN]):
        bar[n] = button(n, "SET ALL", mode, "ARKBASE_ONLINE", bottom=colour)
    bar[16] = button(16, "REVIEW", "OFF<>WRITE", "ONOFF", top=YELLOW)
    bar[17] = button(17, "PREVIEW", "OFF<>READ", "ONOFF", top=YELLOW)
    return bar


def vca(line2="SSL", trim_mode="ARKBASE_ONLINE"):
    bar = blank_bar()
    bar[0] = button(0, "MIX OFF", line2, "ARKBASE", on1="MIX ON")
    bar[1] = button(1, "TRACK LOCK", "ENABLE")
    bar[2] = button(2, "SET LOCKED", "TRACK")
    bar[3] = button(3, "CLEAR LOCKED", "TRACK")
    bar[4] = button(4, "TRIM", "READ<>WRITE", trim_mode)
    bar[5] = button(5, "TRIM", "READ<>LATCH", trim_mode)
    bar[6] = button(6, "LEVEL MATCH", "", "ONOFF")
    bar[10] = button(10, "ABS", "READ<>WRITE", trim_mode)
    bar[11] = button(11, "ABS", "READ<>LATCH", trim_mode)
    for n, mode in zip(range(12, 16), ["OFF", "WRITE", "LATCH", "READ"]):
        bar[n] = button(n, "SET ALL", mode, trim_mode)
    bar[16] = button(16, "PREVIEW", "OFF<>WRITE", trim_mode)
    bar[17] = button(17, "REVIEW", "OFF<>READ", trim_mode)
    return bar


# ---------------------------------------------------------------- setup page captions

SETUP_CAPTIONS = [
    "HUI OTB", "HUI HYBRID", "REAPER", "CORVALA", "CORVALA+",   # 0-4 interface mode
    "SCALE 1", "SCALE 2", "SCALE 3",                            # 5-7 HUI fader scale
    "ENABLED", "DISABLED",                                      # 8-9 faders and mutes input
    "READ", "TOUCH", "OFF",                                     # 10-12 on stop after write
    "VCA GROUP 8", "MASTER",                                    # 13-14 VCA group 8 assign
    "OFF", "COPY", "SET-ALL",                                   # 15-17 multiswitch
    "ON", "OFF",                                                # 18-19 motor
    "DISABLED", "ENABLED",                                      # 20-21 recall view
    "MODE 1", "MODE 2",                                         # 22-23 grouped fader motor
    "", "",                                                     # 24-25 never placed
    "STANDARD", "BANK",                                         # 26-27 recall mode
    "ON", "OFF",                                                # 28-29 level match
    "Save",                                                     # 30
    "UPDATE", "OPEN", "OPEN", "OPEN", "OPEN", "OPEN", "OPEN",   # 31-37 navigation
    "",                                                         # 38 never placed
]


def setup_buttons():
    lines = ["  <SetupButtons>"]
    for n, caption in enumerate(SETUP_CAPTIONS):
        attrs = 'btnPos="%d"' % n
        if caption:
            attrs += ' btnOnTextL1="%s"' % caption
        lines.append("    <btn%d %s/>" % (n, attrs))
    lines.append("  </SetupButtons>")
    return "\n" + "\n".join(lines)


# ---------------------------------------------------------------- DAW mode sections

SHORT = {"OTB": "OTB", "HYB": "HYB", "REAPER": "RPR"}


def daw_plan(mode, corvala, line2=None, with_button0=True):
    """The common DAW-mode layout: the mode on button 0, track locks, group and
    link creation, level match, SET ALL modes and trim; click modes as in the
    skin's CORVALA section, button by button."""
    def mode_of(n):
        return corvala[n]["btnClickMode"]

    bar = {n: button(n) for n in range(18)}
    if with_button0:
        bar[0] = button(0, "MIX OFF " + SHORT[mode], line2 or mode, mode_of(0), on1="MIX ON " + SHORT[mode])
    else:
        del bar[0]
    bar[1] = button(1, "TRACK LOCK", "ENABLE", mode_of(1))
    bar[2] = button(2, "SET LOCKED", "TRACK", mode_of(2))
    bar[3] = button(3, "CLEAR LOCKED", "TRACK", mode_of(3))
    if mode == "REAPER":
        bar[4] = button(4, "REL", "READ<>WRITE", mode_of(4))
        bar[5] = button(5, "REL", "READ<>TOUCH", mode_of(5))
    else:
        bar[4] = button(4, "CREATE", "GROUPS", mode_of(4))
        bar[5] = button(5, "CREATE", "LINKS", mode_of(5))
    bar[6] = button(6, "LEVEL MATCH", "", mode_of(6))
    for n, caption in zip(range(12, 17), ["OFF", "WRITE", "READ", "TOUCH", "MUTE REC"]):
        bar[n] = button(n, "SET ALL", caption, mode_of(n))
    bar[17] = button(17, "TRIM", "", mode_of(17))
    if mode == "REAPER":
        bar[16] = button(16, "ABS", "OFF<>READ", mode_of(16))
        bar[17] = button(17, "ABS", "OFF<>WRITE", mode_of(17))
    return bar


def ff_trim_only(mode):
    bar = blank_bar()
    bar[0] = button(0, "MIX OFF " + SHORT[mode], mode, "ARKBASE", on1="MIX ON " + SHORT[mode])
    bar[16] = button(16, "SET ALL", "TRIM", "ONOFF")
    return bar


def skins():
    modes = ["OTB", "HYB", "REAPER"]
    z, g, m, s, f, v = z84(), gml(), mf(), s9k(), ff(), vsk()
    return {
        "BOOT": [("CORVALA", boot())],
        "Z84": [("OTB", daw_plan("OTB", z)), ("HYB", daw_plan("HYB", z)),
                ("REAPER", daw_plan("REAPER", z, with_button0=False)), ("CORVALA", z)],
        "FF": [("OTB", ff_trim_only("OTB")), ("HYB", ff_trim_only("HYB")),
               ("REAPER", daw_plan("REAPER", f)), ("CORVALA", f)],
        "GML": [("OTB", daw_plan("OTB", g, line2="GML")), ("CORVALA", g)],
        "MF": [(mode, daw_plan(mode, m)) for mode in modes] + [("CORVALA", m)],
        "VSK": [("OTB", vsk()), ("CORVALA", v)],
        "S9K": [(mode, daw_plan(mode, s)) for mode in modes] + [("CORVALA", s)],
        "VCA": [(mode, vca(mode, "SSL")) for mode in modes] + [("CORVALA", vca())],
    }


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "resources")
    os.makedirs(folder, exist_ok=True)
    for key, sections in skins().items():
        with open(os.path.join(folder, key + "Skin.cfg"), "w", encoding="utf-8", newline="\n") as out:
            out.write(document(key, sections))
    with open(os.path.join(folder, "corvalaSkin.cfg"), "w", encoding="utf-8", newline="\n") as out:
        out.write(document("BOOT", skins()["BOOT"], setup_buttons()))


if __name__ == "__main__":
    main()
