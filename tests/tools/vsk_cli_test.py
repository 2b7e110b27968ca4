#!/usr/bin/env python3
"""Runs the vsk tool as a skin author would and checks exit codes, files and messages.

usage: vsk_cli_test.py VSK FIXTURE_DIR [RUNNER]   (RUNNER: the Wine wrapper for Windows builds)"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

vsk, fixtures = sys.argv[1], sys.argv[2]
runner = sys.argv[3:]
windows = bool(runner)
failures = []
passed = 0


def path(p):
    """A path as the program under test opens it."""
    return "Z:" + p.replace("/", "\\") if windows else p


def run(*args):
    r = subprocess.run(runner + [vsk, *args], capture_output=True, timeout=300)
    return r.returncode, r.stdout.decode("utf-8", "replace"), r.stderr.decode("utf-8", "replace")


def check(name, condition, detail=""):
    global passed
    if condition:
        passed += 1
    else:
        failures.append(f"{name}: {detail}")


archive = os.path.join(fixtures, "archive")
with tempfile.TemporaryDirectory() as tmp:
    out = os.path.join(tmp, "out.bin")

    code, _, err = run("extract", path(os.path.join(archive, "zlib-text-default-9.vsk")), "-o", path(out))
    with open(os.path.join(archive, "text.bin"), "rb") as f:
        expected = f.read()
    check("extract ok", code == 0 and os.path.exists(out) and open(out, "rb").read() == expected, f"{code} {err}")
    check("extract ok message", len(err.strip().splitlines()) == 1 and "extracted" in err, err)

    os.remove(out)
    code, _, err = run("extract", path(os.path.join(archive, "extras-first.vsk")), "--member", "decoy.bin",
                       "-o", path(out))
    check("extract other member", code == 0 and open(out, "rb").read() == b"decoy" * 100, f"{code} {err}")

    os.remove(out)
    code, _, err = run("extract", path(os.path.join(archive, "encrypted-check-crc.vsk")), "-o", path(out))
    check("extract no password", code == 2 and not os.path.exists(out), f"{code} {err}")
    check("extract no password message", "wrong password" in err and len(err.strip().splitlines()) == 1, err)
    code, _, err = run("extract", path(os.path.join(archive, "encrypted-check-crc.vsk")), "--password", "pässword",
                       "-o", path(out))
    check("extract unicode password", code == 0 and open(out, "rb").read() == expected, f"{code} {err}")

    os.remove(out)
    code, _, err = run("extract", path(os.path.join(archive, "pk-signature.vsk")), "-o", path(out))
    check("extract not a skin", code == 1 and not os.path.exists(out), f"{code} {err}")

    code, _, err = run("extract", path(os.path.join(archive, "zlib-text-default-9.vsk")))
    check("extract usage", code == 64 and "usage" in err, f"{code} {err}")

    # dump: a real container inside a real archive
    code, outtext, err = run("dump", path(os.path.join(fixtures, "archive", "sample-skin.vsk")))
    lines = outtext.splitlines()
    check("dump ok", code == 0, f"{code} {err}")
    check("dump bitmap", any(l.split()[:3] == ["bitmap", "SKIN2_TITLEBAR1", "40x20x24"] for l in lines if l.strip()), outtext)
    check("dump integer", "integer  SKIN2_FORMCOLOR 12632256" in lines, outtext)
    check("dump flag", "flag     SKIN2_SHOWICON 1" in lines, outtext)
    check("dump string", 'string   SKIN2_AUTHOR "velskin tests"' in lines, outtext)

    code, outtext, err = run("dump", path(os.path.join(archive, "with-comment.vsk")))
    check("dump unreadable", code != 0 and "Failed to read skin file!" in err, f"{code} {err}")
    code, outtext, err = run("dump", path(os.path.join(archive, "sample-skin-encrypted.vsk")), "--password", "nope")
    check("dump wrong password", code != 0 and "Wrong password!" in err, f"{code} {err}")
    code, outtext, err = run("dump", path(os.path.join(archive, "sample-skin-encrypted.vsk")), "--password", "skin")
    check("dump encrypted", code == 0 and "SKIN2_TITLEBAR1" in outtext, f"{code} {err}")


# ---- helpers for skins made here ---------------------------------------------------------------

def bmp24(width, height, colour):
    """A bottom-up 24-bit BMP; colour(x, y) -> (r, g, b)."""
    row_size = (width * 3 + 3) & ~3
    rows = []
    for y in range(height - 1, -1, -1):
        row = b"".join(bytes((b, g, r)) for r, g, b in (colour(x, y) for x in range(width)))
        rows.append(row + b"\0" * (row_size - width * 3))
    data = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54) + info + data


def bmp_pixels(data):
    """(width, height, {(x, y): (r, g, b)}) of a 24-bit BMP."""
    off, = struct.unpack_from("<I", data, 10)
    _, w, h, _, bpp = struct.unpack_from("<IiiHH", data, 14)
    assert bpp == 24, bpp
    row_size = (w * 3 + 3) & ~3
    px = {}
    for row in range(abs(h)):
        y = abs(h) - 1 - row if h > 0 else row
        for x in range(w):
            b, g, r = data[off + row * row_size + 3 * x: off + row * row_size + 3 * x + 3]
            px[(x, y)] = (r, g, b)
    return w, abs(h), px


def container_entries(data):
    """{(name, type): data} of an SK2 container, following the record chain."""
    entries = {}
    first, = struct.unpack_from("<I", data, 20)
    pos = first
    while True:
        name, kind, off, size, nxt = struct.unpack_from("<64sBIII", data, pos)
        if nxt == 0:
            return entries
        entries[(name.rstrip(b"\0").decode(), kind)] = data[off:off + size]
        pos = nxt


def member_by_unzip(archive_path, password=None):
    """SKINDATA.SK2 of a skin archive, read by Info-ZIP unzip after the signature is set back to PK."""
    plain = os.path.join(os.path.dirname(archive_path), "as-zip.zip")
    with open(archive_path, "rb") as f:
        data = f.read()
    with open(plain, "wb") as f:
        f.write(b"PK" + data[2:])
    args = ["unzip", "-p"] + (["-P", password] if password is not None else []) + [plain, "SKINDATA.SK2"]
    r = subprocess.run(args, capture_output=True, stdin=subprocess.DEVNULL, timeout=60)
    test = subprocess.run(["unzip", "-tq"] + (["-P", password] if password is not None else []) + [plain],
                          capture_output=True, stdin=subprocess.DEVNULL, timeout=60)
    os.remove(plain)
    return r.returncode, r.stdout, test.returncode


def png_pixels(path):
    """(width, height, rows of (r, g, b) tuples) of an 8-bit RGB PNG."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack_from(">I4s", data, pos)
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            w, h, depth, ctype = struct.unpack_from(">IIBB", body)
            assert depth == 8 and ctype == 2, (depth, ctype)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = w * 3
    rows, prev, p = [], bytearray(stride), 0
    for _ in range(h):
        ftype, line = raw[p], bytearray(raw[p + 1:p + 1 + stride])
        p += 1 + stride
        for i in range(stride):
            a = line[i - 3] if i >= 3 else 0
            b = prev[i]
            c = prev[i - 3] if i >= 3 else 0
            if ftype == 1:
                line[i] = (line[i] + a) & 255
            elif ftype == 2:
                line[i] = (line[i] + b) & 255
            elif ftype == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif ftype == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                pr = a if pa <= pb and pa <= pc else b if pb <= pc else c
                line[i] = (line[i] + pr) & 255
        rows.append([tuple(line[i:i + 3]) for i in range(0, stride, 3)])
        prev = line
    return w, h, rows


TITLE_COLOUR = (12, 34, 201)  # appears only in the title bar's left piece


def make_skin_folder(folder, manifest=None, extra=None, leave_out=()):
    os.makedirs(folder, exist_ok=True)
    bitmaps = {
        "SKIN2_TITLEBAR1": bmp24(30, 24, lambda x, y: TITLE_COLOUR if (x, y) == (3, 4) else (70, 90, 150)),
        "SKIN2_TITLEBAR2": bmp24(8, 24, lambda x, y: (80, 100, 160 + y)),
        "SKIN2_TITLEBAR3": bmp24(20, 24, lambda x, y: (60, 80, 140)),
        "SKIN2_TITLEBAR4": bmp24(8, 24, lambda x, y: (80, 100, 170)),
        "SKIN2_FORMLEFTBORDER": bmp24(4, 10, lambda x, y: (60, 60, 60)),
        "SKIN2_FORMRIGHTBORDER": bmp24(4, 10, lambda x, y: (60, 60, 60)),
        "SKIN2_FORMBOTTOMBORDER1": bmp24(10, 4, lambda x, y: (60, 60, 60)),
        "SKIN2_FORMBOTTOMBORDER2": bmp24(10, 4, lambda x, y: (61, 60, 60)),
        "SKIN2_TITLEBUTTONS": bmp24(18 * 16, 14, lambda x, y: (x // 16 * 14, 200, 100)),
        "SKIN2_BUTTON": bmp24(3 * 15, 21, lambda x, y: (200 - x, 200, 210)),
        "SKIN2_CHECKBOX": bmp24(6 * 13, 13, lambda x, y: (x * 3, 0, 255)),
        "SKIN2_RADIOBUTTON": bmp24(4 * 13, 13, lambda x, y: (0, x * 4, 255)),
        "SKIN2_SCROLLBARUPBUTTON": bmp24(3 * 17, 17, lambda x, y: (255, 0, 255) if x == y else (120, 120, 200)),
        "SKIN2_SCROLLBARDOWNBUTTON": bmp24(3 * 17, 17, lambda x, y: (120, 120, 210)),
        "SKIN2_SCROLLBAR": bmp24(17, 33, lambda x, y: (100, 100 + y, 180)),
        "SKIN2_PROGRESSBAR1": bmp24(4, 14, lambda x, y: (0, 80, 0)),
        "SKIN2_PROGRESSBAR2": bmp24(6, 14, lambda x, y: (0, 200, 0)),
        "SKIN2_PROGRESSBAR3": bmp24(6, 14, lambda x, y: (230, 230, 230)),
        "SKIN2_PROGRESSBAR4": bmp24(4, 14, lambda x, y: (0, 80, 0)),
        "SKIN2_TABCONTROL": bmp24(2 * 20, 22, lambda x, y: (210, 210, 180 + x)),
        "SKIN2_ZZEXTRA": bmp24(3, 3, lambda x, y: (x, y, 9)),
    }
    bitmaps.update(extra or {})
    for name, data in bitmaps.items():
        if name not in leave_out:
            with open(os.path.join(folder, name + ".bmp"), "wb") as f:
                f.write(data)
    if manifest is None:
        manifest = ("; sample skin for the vsk tests\n"
                    "SKIN2_TRANSCOLOR = #FF00FF\n"
                    "SKIN2_FORMCOLOR = #C0C0C0\n"
                    "SKIN2_SCROLLBARCOLOR = 0x00E0D0C0\n"
                    "SKIN2_MENUBARSTARTCOLOR = #102030\n"
                    "SKIN2_MENUBARENDCOLOR = #405060\n"
                    "SKIN2_TITLEBARBUTTONPOSX = 4\n"
                    "SKIN2_TITLEBARICONPOSY = -2\n"
                    "SKIN2_TITLEBARNEEDREGION = 1\n"
                    "SKIN2_TITLEBARREGIONMINY = 0\n"
                    "SKIN2_TITLEBARREGIONMAXY = 5\n"
                    "flag SKIN2_SHOWICON = 1\n"
                    "SKIN2_AUTHOR = \"vsk \\\"tests\\\"\"\n"
                    "SKIN2_BUILD = 0xFFFFFFFF\n")
    with open(os.path.join(folder, "skin.txt"), "w", newline="") as f:
        f.write(manifest)
    return bitmaps


# ---- help ------------------------------------------------------------------------------------

code, out_text, err = run("--help")
check("help", code == 0 and all(c in out_text for c in ("pack", "unpack", "list", "verify", "preview", "exit status")),
      f"{code} {out_text} {err}")
for sub in ("pack", "unpack", "list", "verify", "preview", "extract", "dump"):
    for form in ((sub, "--help"), ("help", sub)):
        code, out_text, err = run(*form)
        check(f"help {form}", code == 0 and f"usage: vsk {sub}" in out_text, f"{code} {out_text} {err}")
for bad, expected in ((("pack",), 64), (("pack", "a", "b", "-o", "x"), 64), (("unpack", "x.vsk"), 64),
                      (("list",), 64), (("verify", "--bogus", "x"), 64), (("preview", "x.vsk"), 64),
                      (("nosuch",), 64), ((), 64)):
    code, _, err = run(*bad)
    check(f"usage {bad}", code == expected and "usage" in err, f"{code} {err}")

with tempfile.TemporaryDirectory() as tmp:
    src = os.path.join(tmp, "src")
    bitmaps = make_skin_folder(src)

    # ---- pack, read back by Info-ZIP unzip and by our own reader ------------------------------
    for password in (None, "s3cret pw"):
        skin = os.path.join(tmp, "plain.vsk" if password is None else "locked.vsk")
        extra = ["--password", password] if password else []
        code, _, err = run("pack", path(src), "-o", path(skin), *extra)
        check(f"pack {password}", code == 0 and os.path.exists(skin), f"{code} {err}")
        check(f"pack warns about unknown names {password}",
              "SKIN2_ZZEXTRA" in err and "SKIN2_SHOWICON" in err and "warning" in err, err)
        with open(skin, "rb") as f:
            check(f"pack signature {password}", f.read(2) == b"SK")
        rc, member, test_rc = member_by_unzip(skin, password)
        check(f"unzip reads pack {password}", rc == 0 and test_rc == 0, f"{rc} {test_rc}")
        if rc == 0:
            entries = container_entries(member)
            expect = {(n, 0): d for n, d in bitmaps.items()}
            expect.update({("SKIN2_TRANSCOLOR", 1): struct.pack("<I", 0xFF00FF),
                           ("SKIN2_FORMCOLOR", 1): struct.pack("<I", 0xC0C0C0),
                           ("SKIN2_SCROLLBARCOLOR", 1): struct.pack("<I", 0xE0D0C0),
                           ("SKIN2_MENUBARSTARTCOLOR", 1): struct.pack("<I", 0x302010),
                           ("SKIN2_MENUBARENDCOLOR", 1): struct.pack("<I", 0x605040),
                           ("SKIN2_TITLEBARBUTTONPOSX", 1): struct.pack("<i", 4),
                           ("SKIN2_TITLEBARICONPOSY", 1): struct.pack("<i", -2),
                           ("SKIN2_TITLEBARNEEDREGION", 2): b"\1",
                           ("SKIN2_TITLEBARREGIONMINY", 1): struct.pack("<i", 0),
                           ("SKIN2_TITLEBARREGIONMAXY", 1): struct.pack("<i", 5),
                           ("SKIN2_SHOWICON", 2): b"\1",
                           ("SKIN2_AUTHOR", 3): b'vsk "tests"',
                           ("SKIN2_BUILD", 1): struct.pack("<i", -1)})
            check(f"pack container {password}", entries == expect,
                  f"{sorted(set(entries.items()) ^ set(expect.items()))[:3]}")
        if password:
            rc, _, _ = member_by_unzip(skin, "wrong")
            check("unzip wrong password", rc != 0, f"{rc}")

    plain, locked = os.path.join(tmp, "plain.vsk"), os.path.join(tmp, "locked.vsk")

    # ---- list ----------------------------------------------------------------------------------
    code, out_text, err = run("list", path(plain))
    lines = [l.split() for l in out_text.splitlines()]
    check("list ok", code == 0, f"{code} {err}")
    for expected in (["colour", "SKIN2_FORMCOLOR", "#C0C0C0"], ["bitmap", "SKIN2_TITLEBAR1", "30x24"],
                     ["integer", "SKIN2_TITLEBARICONPOSY", "-2"], ["flag", "SKIN2_TITLEBARNEEDREGION", "1"],
                     ["flag", "SKIN2_SHOWICON", "1", "(not", "in", "the", "vocabulary)"],
                     ["missing", "SKIN2_TITLEBAR5", "bitmap"], ["missing", "SKIN2_TITLEFIVESECT", "flag"],
                     ["missing", "SKIN2_TITLEFONTCOLOR", "colour"]):
        check(f"list line {expected}", expected in lines, out_text)
    check("list present not missing", ["missing", "SKIN2_FORMCOLOR", "colour"] not in lines, out_text)
    code, out_text, err = run("list", path(locked))
    check("list locked without password", code == 2 and "password" in err, f"{code} {err}")
    code, out_text, err = run("list", path(locked), "--password", "s3cret pw")
    check("list locked", code == 0 and "SKIN2_TITLEBAR1" in out_text, f"{code} {err}")
    # Archives made by Info-ZIP zip.
    for name, extra in (("sample-skin.vsk", []), ("sample-skin-encrypted.vsk", ["--password", "skin"])):
        code, out_text, err = run("list", path(os.path.join(archive, name)), *extra)
        lines = [l.split() for l in out_text.splitlines()]
        check(f"list {name}", code == 0 and ["bitmap", "SKIN2_TITLEBAR1", "40x20"] in lines
              and ["colour", "SKIN2_FORMCOLOR", "#C0C0C0"] in lines
              and ["string", "SKIN2_AUTHOR", '"velskin', 'tests"', "(not", "in", "the", "vocabulary)"] in lines,
              f"{code} {out_text} {err}")
    code, _, err = run("list", path(os.path.join(archive, "with-comment.vsk")))
    check("list unreadable", code == 1 and "Failed to read skin file!" in err, f"{code} {err}")
    code, _, err = run("dump", path(plain))
    check("dump of pack", code == 0, f"{code} {err}")

    # ---- unpack and pack again ------------------------------------------------------------------
    for source, password in ((plain, None), (locked, "s3cret pw"), (os.path.join(archive, "sample-skin.vsk"), None)):
        out_dir = os.path.join(tmp, "unpacked-" + os.path.basename(source))
        extra = ["--password", password] if password else []
        code, _, err = run("unpack", path(source), "-o", path(out_dir), *extra)
        check(f"unpack {source}", code == 0 and os.path.exists(os.path.join(out_dir, "skin.txt")), f"{code} {err}")
        again = os.path.join(tmp, "again-" + os.path.basename(source))
        code, _, err = run("pack", path(out_dir), "-o", path(again))
        check(f"pack of unpack {source}", code == 0, f"{code} {err}")
        rc1, first, _ = member_by_unzip(source, password)
        rc2, second, _ = member_by_unzip(again)
        if rc1 == 0 and rc2 == 0:
            a, b = container_entries(first), container_entries(second)
            check(f"round trip names {source}", set(a) == set(b), f"{sorted(set(a) ^ set(b))}")
            same = all(bmp_pixels(a[k])[:2] == bmp_pixels(b[k])[:2] and bmp_pixels(a[k])[2] == bmp_pixels(b[k])[2]
                       if k[1] == 0 else a[k] == b[k] for k in a if k in b)
            check(f"round trip values {source}", same)
        else:
            check(f"round trip unzip {source}", False, f"{rc1} {rc2}")
    code, _, err = run("unpack", path(plain), "-o", path(os.path.join(tmp, "unpacked-plain.vsk")))
    check("unpack refuses a used folder", code == 1 and "not an empty folder" in err, f"{code} {err}")
    code, _, err = run("unpack", path(locked), "-o", path(os.path.join(tmp, "nope")), "--password", "bad")
    check("unpack wrong password", code == 2 and not os.path.exists(os.path.join(tmp, "nope")), f"{code} {err}")

    # ---- pack errors: named file and line, nothing written ------------------------------------
    bad_cases = [
        ("bad line", "SKIN2_FORMCOLOR = #C0C0C0\n; fine\nSKIN2_MENUBARSTARTCOLOR #102030\n", {}, "skin.txt:3:"),
        ("bad colour", "SKIN2_FORMCOLOR = #C0C0\n", {}, "skin.txt:1: SKIN2_FORMCOLOR"),
        ("bad flag", "\nSKIN2_TITLEFIVESECT = 300\n", {}, "skin.txt:2: SKIN2_TITLEFIVESECT"),
        ("duplicate", "SKIN2_FORMCOLOR = 1\nSKIN2_FormColor = 2\n", {}, "skin.txt:2: duplicate entry"),
        ("unreadable bmp", "", {"SKIN2_BUTTON": b"BM this is no bitmap"}, "SKIN2_BUTTON.bmp: not a readable BMP"),
        ("truncated bmp", "", {"SKIN2_CHECKBOX": bmp24(20, 20, lambda x, y: (1, 2, 3))[:100]},
         "SKIN2_CHECKBOX.bmp: not a readable BMP"),
        ("bitmap in manifest", "SKIN2_TITLEBAR1 = 1\n", {}, "skin.txt:1: SKIN2_TITLEBAR1 is a bitmap"),
    ]
    for label, manifest, extra, message in bad_cases:
        folder = os.path.join(tmp, "bad-" + label.replace(" ", "-"))
        make_skin_folder(folder, manifest=manifest, extra=extra)
        out = os.path.join(tmp, "bad.vsk")
        code, _, err = run("pack", path(folder), "-o", path(out))
        check(f"pack error {label}", code == 1 and message in err and not os.path.exists(out), f"{code} {err}")
    code, _, err = run("pack", path(os.path.join(tmp, "no-such-folder")), "-o", path(os.path.join(tmp, "x.vsk")))
    check("pack missing folder", code == 1 and "not a folder" in err, f"{code} {err}")

    # ---- verify ---------------------------------------------------------------------------------
    code, out_text, err = run("verify", path(plain))
    check("verify good", code == 0 and "ok" in out_text, f"{code} {out_text} {err}")
    code, out_text, err = run("verify", path(locked))
    check("verify needs password", code == 2, f"{code} {err}")
    verify_cases = [
        ("no title piece", dict(leave_out=("SKIN2_TITLEBAR3",)), "missing frame bitmap SKIN2_TITLEBAR3"),
        ("no caption buttons", dict(leave_out=("SKIN2_TITLEBUTTONS",)), "missing frame bitmap SKIN2_TITLEBUTTONS"),
        ("odd buttons", dict(extra={"SKIN2_TITLEBUTTONS": bmp24(100, 14, lambda x, y: (1, 1, 1))}),
         "SKIN2_TITLEBUTTONS is 100 pixels wide"),
        ("odd check box", dict(extra={"SKIN2_CHECKBOX": bmp24(50, 13, lambda x, y: (1, 1, 1))}), "its 6 frames"),
        ("odd tab", dict(extra={"SKIN2_TABCONTROL": bmp24(41, 13, lambda x, y: (1, 1, 1))}), "its 2 frames"),
        ("region rows", dict(manifest="SKIN2_TITLEBARNEEDREGION = 1\nSKIN2_TITLEBARREGIONMINY = 2\n"
                                      "SKIN2_TITLEBARREGIONMAXY = 24\n"), "lie outside SKIN2_TITLEBAR1"),
    ]
    for label, kwargs, message in verify_cases:
        folder = os.path.join(tmp, "verify-" + label.replace(" ", "-"))
        make_skin_folder(folder, **kwargs)
        skin = os.path.join(tmp, "verify.vsk")
        code, _, err = run("pack", path(folder), "-o", path(skin))
        check(f"verify pack {label}", code == 0, f"{code} {err}")
        code, out_text, err = run("verify", path(skin))
        check(f"verify {label}", code == 1 and message in out_text, f"{code} {out_text} {err}")

    # ---- preview ------------------------------------------------------------------------------
    sheet = os.path.join(tmp, "sheet.png")
    code, _, err = run("preview", path(locked), "-o", path(sheet), "--password", "s3cret pw")
    check("preview", code == 0 and os.path.exists(sheet), f"{code} {err}")
    if os.path.exists(sheet):
        w, h, rows = png_pixels(sheet)
        colours = {p for row in rows for p in row}
        check("preview size", w >= 500 and h >= 300, f"{w}x{h}")
        check("preview shows the title bar", TITLE_COLOUR in colours)
        check("preview shows the progress fill", (0, 200, 0) in colours)
        check("preview shows the menu gradient ends", (0x10, 0x20, 0x30) in colours)
        # The scroll buttons' transparent colour is replaced by the track colour.
        check("preview recolours scroll buttons", (255, 0, 255) not in colours and (0xC0, 0xD0, 0xE0) in colours)
    code, _, err = run("preview", path(locked), "-o", path(sheet))
    check("preview needs password", code == 2, f"{code} {err}")
    code, _, err = run("preview", path(os.path.join(archive, "with-comment.vsk")), "-o", path(sheet))
    check("preview unreadable", code == 1, f"{code} {err}")

for f in failures:
    print("FAILED", f)
print(f"{passed} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
