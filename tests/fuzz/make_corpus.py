#!/usr/bin/env python3
"""Writes the small seed corpus of the fuzz harnesses (tests/fuzz/corpus):
one or a few valid inputs per reader, and the smallest known hostile ones."""
import os
import struct

here = os.path.dirname(os.path.abspath(__file__))


def put(harness, name, data):
    folder = os.path.join(here, "corpus", harness)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data.encode() if isinstance(data, str) else data)


SETTINGS = ('<?xml version="1.0" encoding="UTF-8"?>\r\n\r\n<corvalaDataTag>\r\n'
            '  <CORVALAVERSION Version=" V2.8.2.0 Build Jan 01 2026"/>\r\n  <SYSTEMSIZE Size="48"/>\r\n'
            '  <SYSTEMTYPE Type="3"/>\r\n  <SYSTEMMODE Mode="3"/>\r\n  <UDPTXPORT Port="9013"/>\r\n'
            '  <TOLERANCE Tolerance="2.5"/>\r\n  <SNAPLOCATION RecallSnap="/a &amp; b" MixSnap=""/>\r\n'
            '  <SYSTEMHIGHSCORE Highscore="120"/>\r\n</corvalaDataTag>\r\n')
put("fuzz_settings_file", "settings.cfg", SETTINGS)
put("fuzz_settings_file", "hang.cfg", "<g><??>o")
put("fuzz_settings_file", "entity.cfg", "<corvalaDataTag>&#x")
put("fuzz_settings_file", "utf8.cfg", b"<corvalaDataTag>\xff")

titles = '<StringArray item0="Kick" item1="Snare"/>'
element = ('<?xml version="1.0" encoding="UTF-8"?> <QUONArkbasePlugin GLOBALRWAUTOSTATE="15" BANK="1" '
           'VIEWSIZE="16" READVOL="1" READCUT="0" WRITEVOL="1" WRITECUT="1" READTRIM="1" PLUGINSIZE="300" '
           'LABELTITLES="' + titles.replace("&", "&amp;").replace('"', "&quot;").replace("<", "&lt;").replace(">", "&gt;") + '"/>')
body = element.encode()
put("fuzz_state_chunk", "chunk", b"\x0b" + struct.pack("<II", 0x21324356, len(body)) + body + b"\x00")
put("fuzz_state_chunk", "hang", b"\x0b" + struct.pack("<II", 0x21324356, 8) + b"<g><??>o\x00")

put("fuzz_json", "layout.json", '{"blocks": [{"position": 0, "isLong": false, "faders": '
    '[{"type": 1, "title": 1, "short": "KK"}, {"type": 0, "title": 2}]}, {"position": 3, "faders": []}]}')
put("fuzz_json", "snapshot.json", '{"filename": "a.json", "titles": ["A", "B"], "data": [1, -2.5, 1e-3, null, true, "x"]}')
put("fuzz_json", "numbers.json", '[123456789012345678, 0.30000000000000004, -1.5e-300]')

# Register 127 (announce), a register report, a note pair, a sysex, running status.
midi = bytes([0x00, 0x05, 0xb1, 99, 127, 0xb1, 6, 0, 0xb1, 99, 32, 98, 10, 6, 0, 38, 1,
              0x90, 12, 5, 0x80, 12, 7, 0xf0, 0x7f, 0x01, 0x02, 0xf7, 0xb1, 99, 34, 98, 3, 6, 1, 38, 2])
put("fuzz_interface_midi", "session", midi)

frame = struct.pack("<II", 0xf2b49e2c, 512) + bytes(range(256)) * 2
put("fuzz_corvala_pipe_frames", "two_frames", b"\x40" + frame + struct.pack("<II", 0xf2b49e2c, 12) + b"x" * 12 + frame)
put("fuzz_plugin_pipe_frames", "frames", b"\x10" + frame + b"\x01\x02" + struct.pack("<II", 0xf2b49e2c, 4) + b"abcd")

block = bytearray(512)
for c in range(96):
    block[2 * c] = 0x80 | (c % 4)
    block[2 * c + 1] = c
block[500] = 0xff
put("fuzz_console_data", "block", bytes([0x80 | 48]) + bytes(block) + bytes(block))

osc = b""
for record, a, b in [(0, 1000, 5), (95, 7, 9), (96, 1, 1), (127, 0xffff, 0xffff)]:
    for v in (record, a, b):
        osc += b"\x00" + struct.pack("<i", v)
put("fuzz_osc_fader_data", "triples", osc + b"\x01\x00\x00\x80\x3f")
