#!/usr/bin/env python3
"""Writes the small seed corpus of the fuzz harnesses (tests/fuzz/corpus):
one or a few valid inputs per reader, and the smallest known hostile ones."""
import json
import os
import struct
import zlib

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


# ---- the readers the pages brought ----------------------------------------

resources = os.path.join(here, "..", "..", "resources")


def resource(name):
    with open(os.path.join(resources, name), "rb") as f:
        return f.read()


event = '["%s", %d, 1, 1234, 0]'
put("fuzz_mix_file", "reel.json",
    '{"studioName": "ROOM 2 ", "artistName": "ARTIST ", "sampleNo": 48000, "creationTime": "3 Dec 2026 9:05pm", '
    '"versions": [{"mixName": "TAKE ", "creationTime": "3 Dec 2026 9:06pm", "midiData": [%s, %s, %s]}, '
    '{"mixName": "1*", "midiData": []}, {"mixName": "EMPTY"}]}'
    % (event % ("1.0", 0), event % ("12.15", 95), event % ("12.15", 3)))
# Version elements that are not arrays with entries (they once crashed the versions page).
put("fuzz_mix_file", "number_element.json", '{"versions":[{"mixName":"A","midiData":[1]}]}')
put("fuzz_mix_file", "empty_element.json", '{"versions":[{"mixName":"A","midiData":[[]]}]}')
put("fuzz_mix_file", "text_last_element.json", '{"versions":[{"mixName":"A","midiData":[["1.0",0,1,0,0],"x"]}]}')


def zip_bytes(entries):
    """A ZIP archive of stored (or deflated) entries; names are given as bytes,
    so an entry name need not be UTF-8."""
    body, central = b"", b""
    for name, data, deflate in entries:
        stored = zlib.compress(data)[2:-4] if deflate else data
        crc = zlib.crc32(data) & 0xffffffff
        method = 8 if deflate else 0
        offset = len(body)
        body += struct.pack("<IHHHHHIIIHH", 0x04034b50, 20, 0x0800, method, 0, 0x5021, crc, len(stored), len(data),
                            len(name), 0) + name + stored
        central += struct.pack("<IHHHHHHIIIHHHHHII", 0x02014b50, 3 << 8 | 20, 20, 0x0800, method, 0, 0x5021, crc,
                               len(stored), len(data), len(name), 0, 0, 0, 0, 0o100644 << 16, offset) + name
    end = struct.pack("<IHHHHIIH", 0x06054b50, 0, 0, len(entries), len(entries), len(central), len(body), 0)
    return body + central + end


manifest = b'{"type": 3, "level": 2, "version": "2.1.0", "date": "12 Mar 2026", "description": "new", "note": "n"}'
image = bytes((i * 7 + 1) & 0xff for i in range(600))
put("fuzz_update_file", "compatible.qzt", zip_bytes([(b"fw.json", manifest, False), (b"fw.krw", image, False)]))
put("fuzz_update_file", "deflated.qzt", zip_bytes([(b"fw.json", manifest, True), (b"fw.krw", image, True),
                                                   (b"notes.txt", b"other", False)]))
put("fuzz_update_file", "older.qzt", zip_bytes([(b"fw.json", manifest.replace(b"2.1.0", b"1.0.0"), False),
                                                (b"fw.krw", image, False)]))
put("fuzz_update_file", "climbing.qzt", zip_bytes([(b"fw.json", manifest, False), (b"../fw.krw", image, False)]))
# One stored entry named by eleven 0xFF bytes: its name was once walked past its end.
put("fuzz_update_file", "name_not_utf8.qzt", zip_bytes([(b"\xff" * 11, b"x", False)]))

put("fuzz_firmware_record", "vFirmware.json",
    '{"note": "old", "level": [{"version": "2.0.0", "date": "1 Jan 2025", "description": "comm"}, '
    '{"version": "2.0.0", "date": "2 Jan 2025", "description": "master"}, {"version": "1.9", "date": 7}]}')

put("fuzz_skin_file", "corvalaSkin.cfg", resource("corvalaSkin.cfg"))
put("fuzz_skin_file", "markers.cfg", '<mixBtns><CORVALA><btn3 btnOnTextL1="A<B>" isDisabled=""/><btn17 isInvisible="1"/>'
    '<btn-1/><btn99/></CORVALA><SetupButtons><btn2 btnOnTextL1="LATCH"/><btn40 btnOnTextL1="X"/></SetupButtons></mixBtns>')

def small_model(name):
    """A model with one control of each kind the shipped one has, spread over
    its five sections: the shipped models are too large to fuzz quickly."""
    model = json.loads(resource(name))
    kinds = {}
    for section in model["strips"]:
        for control in section["controls"]:
            kinds.setdefault(control["type"], control)
    sections = [{k: v for k, v in section.items() if k != "controls"} for section in model["strips"][:5]]
    for section in sections:
        section["controls"] = []
    for i, control in enumerate(kinds.values()):
        sections[i % len(sections)]["controls"].append(control)
    return json.dumps({"model": model["model"], "strips": sections}, separators=(",", ":"))


layout = json.dumps({"description": "Config file", "nbstrips": 10, "vcagroups": 0,
                     "strips": [{"id": i + 1, "layout": "A" if i < 8 else "B"} for i in range(10)]})
target = json.dumps({"title": "Session", "filename": "s.json", "data": [i % 97 for i in range(2400)]})
put("fuzz_recall_data", "two_models", "\0".join([layout, target, small_model("SL611GSSL4k.json"), small_model("SL911JSSL9k.json")]))
put("fuzz_recall_data", "vca_and_defaults", "\0".join([layout.replace('"B"', '"A"'), '{"title": "Default Snapshot"}',
                                                        small_model("SL_VCA.json"), ""]))

scene = {"index": 0, "channel": [{"cut": c % 2, "volume": (c * 11) % 1024} for c in range(96)]}
put("fuzz_snapshot_files", "mix.json", json.dumps({
    "filename": "mix.json", "title": "Mix", "artist": "A", "customer": "C", "producer": "P", "date": "7 Mar 2026",
    "type": 3, "comments": "c", "titles": ["Bank %d" % b for b in range(8)] + ["Scene %d" % s for s in range(16)],
    "data": [scene, {"index": 1, "channel": [{"cut": 1}]}, 5]}))
put("fuzz_snapshot_files", "recall.json", json.dumps({
    "filename": "recall.json", "title": "Recall", "date": "7 Mar 2026", "type": 3, "data": [1, 2.5, "x"],
    "mix": {"titles": ["A"], "data": [scene]}}))

put("fuzz_layout_editor", "mixConfig.json", json.dumps({"blocks": [
    {"position": 0, "isLong": True, "faders": [{"type": 1, "title": 1, "short": "KK"}, {"type": 9, "title": 2, "short": "Horns"}]},
    {"position": 3, "faders": [{"type": 7, "title": 40, "short": "Strings"}] * 8},
    {"position": 3, "isLong": True, "faders": []}, {"position": 13, "faders": [{"type": 2}]}]}))

put("fuzz_electrical_config", "electricalConfig.json",
    json.dumps({"blocks": [{"index": i, "position": (i + 8) % 32} for i in range(32)]}))
put("fuzz_electrical_config", "odd.json", '{"blocks": [{"position": -3}, 5, {"position": "12"}, {"position": 200}]}')

put("fuzz_time_text", "full", "01:02:03:04\n00:00:01:00")
put("fuzz_time_text", "short", "2.15\n1:2:3")
put("fuzz_time_text", "digits", "10000000\n-5:99999999999:+3:  7")
