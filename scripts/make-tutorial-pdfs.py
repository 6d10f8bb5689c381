#!/usr/bin/env python3
"""Writes the tutorial PDFs that Corvala copies into the shared "Tutorials"
folder at start-up. Plain text pages in a standard font, written by hand so
that nothing beyond the Python standard library is needed.

Usage: python3 scripts/make-tutorial-pdfs.py [output folder]   (default: resources/)
"""
import os
import sys

PAGE_W, PAGE_H = 612, 792  # US Letter, points

DOCUMENTS = {
    "verdance_automaton_instructions_all": [
        ("Corvala Automation - Reference", [
            "This reference describes how Corvala and the automation interface work together.",
            "",
            "Automation modes (per console channel):",
            "  Off    - the channel is neither read nor written.",
            "  Read   - the fader follows the automation written in the session.",
            "  Write  - every move is written while the transport runs.",
            "  Touch  - writes while the fader is held, then returns to reading.",
            "  Latch  - writes from the first touch until the transport stops.",
            "  Trim   - moves are added to the written automation as an offset.",
        ]),
        ("The MIDI status page", [
            "The status page lists the computer's MIDI inputs and outputs.",
            "Corvala opens the automation interface's ports by itself whenever",
            "a MIDI port is added or removed; a selected row is an open port.",
            "",
            "Each console channel has a lamp: grey while no plug-in is linked",
            "to the channel, green once its plug-in has linked.",
            "",
            "RESET CONSOLE asks the interface to restart the console.",
        ]),
        ("Setup and maintenance", [
            "The setup page chooses the interface's modes and options.",
            "The technician pages calibrate the motorised faders, tune their",
            "servo loop and adjust their levels. Use them only when asked to",
            "by a technician.",
            "",
            "The version page shows the installed firmware of every board and",
            "leads to the firmware update window.",
        ]),
    ],
    "quon_corvala_plugin_quick start_v1_2020_01_25": [
        ("Quick Start", [
            "1. Connect the automation interface to the computer.",
            "   Corvala finds its MIDI ports within about a second.",
            "",
            "2. Start Corvala before you open the session.",
            "   The status page shows one grey lamp per console channel.",
            "",
            "3. Insert the Arkbase plug-in on each track to automate and",
            "   choose the console channel it follows.",
            "",
            "4. Check the link: each linked channel turns its lamp green.",
        ]),
        ("Quick Start (continued)", [
            "5. Choose a mode per channel: Read, Write, Touch, Latch or Trim.",
            "",
            "6. Run the transport and move the faders; the plug-in writes what",
            "   the console reports.",
            "",
            "7. Store console set-ups as snapshots and recall them later.",
            "",
            "Open the helper from the help tab at any time.",
        ]),
    ],
    "QUON - FF - Fader Quicksheet3": [
        ("Fader Quicksheet", [
            "The motorised faders follow the automation while a channel reads.",
            "",
            "Touch a fader cap to take over: the motor lets go and your move",
            "is written in Touch or Latch.",
            "",
            "When a fader stops short of its end, calibrate the faders from",
            "the setup page (technicians only).",
            "",
            "The fader level adjustment page compares every fader against the",
            "same target position.",
        ]),
    ],
}


def escape(text):
    return text.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)")


def page_stream(title, lines):
    ops = ["BT", "/F2 20 Tf", "72 %d Td" % (PAGE_H - 90), "(%s) Tj" % escape(title), "ET",
           "0.945 0.478 0.149 RG", "2 w", "72 %d m %d %d l S" % (PAGE_H - 102, PAGE_W - 72, PAGE_H - 102),
           "BT", "/F1 12 Tf", "16 TL", "72 %d Td" % (PAGE_H - 130)]
    for line in lines:
        ops.append("(%s) Tj T*" % escape(line))
    ops.append("ET")
    return ("\n".join(ops) + "\n").encode("latin-1")


def build_pdf(title, pages):
    objects = []  # object bodies, numbered from 1

    def add(body):
        objects.append(body)
        return len(objects)

    catalog = add(None)
    pages_obj = add(None)
    regular = add(b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>")
    bold = add(b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>")
    kids = []
    for heading, lines in pages:
        stream = page_stream(heading, lines)
        content = add(b"<< /Length %d >>\nstream\n" % len(stream) + stream + b"endstream")
        kids.append(add(("<< /Type /Page /Parent %d 0 R /MediaBox [0 0 %d %d] "
                         "/Resources << /Font << /F1 %d 0 R /F2 %d 0 R >> >> /Contents %d 0 R >>"
                         % (pages_obj, PAGE_W, PAGE_H, regular, bold, content)).encode("latin-1")))
    objects[catalog - 1] = b"<< /Type /Catalog /Pages %d 0 R >>" % pages_obj
    objects[pages_obj - 1] = ("<< /Type /Pages /Kids [%s] /Count %d >>"
                              % (" ".join("%d 0 R" % k for k in kids), len(kids))).encode("latin-1")
    info = add(("<< /Title (%s) /Producer (Corvala tutorial writer) >>" % escape(title)).encode("latin-1"))

    out = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for number, body in enumerate(objects, start=1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root %d 0 R /Info %d 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (
        len(objects) + 1, catalog, info, xref)
    return bytes(out)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources")
    os.makedirs(folder, exist_ok=True)
    for name, pages in DOCUMENTS.items():
        path = os.path.join(folder, name + ".pdf")
        with open(path, "wb") as f:
            f.write(build_pdf(pages[0][0], pages))
        print(path)


if __name__ == "__main__":
    main()
