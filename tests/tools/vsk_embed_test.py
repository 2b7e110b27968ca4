#!/usr/bin/env python3
"""Runs vsk embed and vsk extract-embedded on real form files and skin archives, as a skin author
would, and checks exit codes, the files and the messages.

usage: vsk_embed_test.py VSK FIXTURE_DIR [RUNNER]   (RUNNER: the Wine wrapper for Windows builds)"""
import os
import re
import subprocess
import sys
import tempfile

vsk, fixtures = sys.argv[1], sys.argv[2]
runner = sys.argv[3:]
windows = bool(runner)
failures = []

archive_dir = os.path.join(fixtures, "archive")
PLAIN = os.path.join(archive_dir, "sample-skin.vsk")
LOCKED = os.path.join(archive_dir, "sample-skin-encrypted.vsk")  # password "skin"
NOT_A_SKIN = os.path.join(archive_dir, "with-comment.vsk")


def path(p):
    """A path as the program under test opens it."""
    return "Z:" + p.replace("/", "\\") if windows else p


def run(*args):
    r = subprocess.run(runner + [vsk, *args], capture_output=True, timeout=300)
    return r.returncode, r.stdout.decode("utf-8", "replace"), r.stderr.decode("utf-8", "replace")


def check(name, condition, detail=""):
    if not condition:
        failures.append(f"{name}: {detail}")


def read(p):
    with open(p, "rb") as f:
        return f.read()


def write(p, text):
    with open(p, "w", encoding="utf-8", newline="") as f:
        f.write(text)


FORM = """object MainForm: TForm
  Caption = 'Skinned'
  object Panel1: TPanel
    Caption = ''
  end
  object Engine: TvelSkinEngine
    Active = True
{extra}  end
end
"""


def engine_block(text):
    """The lines of the engine object in a form file."""
    m = re.search(r"^( *)object \w+: TvelSkinEngine\n(.*?)^\1end$", text, re.S | re.M)
    return m.group(2) if m else ""


def skin_data(text):
    """The bytes of the engine's SkinData, or None."""
    m = re.search(r"SkinData = \{(.*?)\}", engine_block(text), re.S)
    return bytes.fromhex(re.sub(r"\s", "", m.group(1))) if m else None


with tempfile.TemporaryDirectory() as tmp:
    form = os.path.join(tmp, "main.vfm")
    out = os.path.join(tmp, "out.vsk")

    # ---- embedding a plain skin, taking it out again, embedding once more -------------------
    write(form, FORM.format(extra=""))
    code, _, err = run("embed", path(PLAIN), path(form))
    text = read(form).decode()
    check("embed plain", code == 0 and skin_data(text) == read(PLAIN), f"{code} {err}")
    check("embed sets BuiltIn", "BuiltIn = True" in engine_block(text), text[:400])
    check("embed keeps the other properties", "Active = True" in engine_block(text) and "Caption = 'Skinned'" in text,
          text[:400])
    check("embed message", len(err.strip().splitlines()) == 1 and "stored" in err, err)

    code, _, err = run("extract-embedded", path(form), "-o", path(out))
    check("extract-embedded", code == 0 and read(out) == read(PLAIN), f"{code} {err}")

    code, _, err = run("embed", path(LOCKED), path(form), "--password", "skin")
    text = read(form).decode()
    check("embed replaces", code == 0 and skin_data(text) == read(LOCKED) and text.count("SkinData") == 1,
          f"{code} {err}")
    check("embed stores the password", "Password = 'skin'" in engine_block(text), engine_block(text)[:300])

    # ---- the password the form already gives the engine --------------------------------------
    write(form, FORM.format(extra="    Password = 'skin'\n"))
    code, _, err = run("embed", path(LOCKED), path(form))
    check("embed with the form's password", code == 0 and skin_data(read(form).decode()) == read(LOCKED),
          f"{code} {err}")

    # ---- the engine nested deeper than the form's own children ----------------------------------
    nested = FORM.replace("  object Panel1: TPanel\n    Caption = ''\n  end\n", "").replace(
        "  object Engine: TvelSkinEngine\n    Active = True\n{extra}  end\n",
        "  object Frame1: TFrame\n    object Engine: TvelSkinEngine\n    end\n  end\n")
    write(form, nested)
    code, _, err = run("embed", path(PLAIN), path(form))
    check("embed nested engine", code == 0 and skin_data(read(form).decode()) == read(PLAIN), f"{code} {err}")

    # ---- refusals leave the form file as it was ------------------------------------------------
    refusals = [
        ("no password", FORM.format(extra=""), (LOCKED,), 2, "password"),
        ("wrong password", FORM.format(extra=""), (LOCKED, "--password", "nope"), 2, "password"),
        ("not a skin", FORM.format(extra=""), (NOT_A_SKIN,), 1, "Failed to read skin file!"),
        ("missing skin", FORM.format(extra=""), (os.path.join(tmp, "missing.vsk"),), 1, "missing.vsk"),
        ("no engine", "object MainForm: TForm\n  Caption = 'x' // note\nend\n", (PLAIN,), 1, "no TvelSkinEngine"),
        ("two engines", FORM.format(extra="").replace("object Panel1: TPanel", "object Second: TvelSkinEngine"),
         (PLAIN,), 1, "only one"),
        ("bad form", "object MainForm: TForm\n  Caption = 'unterminated\nend\n", (PLAIN,), 1, "main.vfm(2:"),
    ]
    for name, form_text, skin_args, expected, message in refusals:
        write(form, form_text)
        before = read(form)
        code, _, err = run("embed", path(skin_args[0]), path(form), *skin_args[1:])
        check(f"embed refuses: {name}", code == expected and read(form) == before, f"{code} {err}")
        check(f"embed refusal message: {name}", message in err and len(err.strip().splitlines()) == 1, err)
        check(f"embed leaves no scratch file: {name}", sorted(os.listdir(tmp)) == ["main.vfm", "out.vsk"],
              os.listdir(tmp))

    # ---- extract-embedded without a stored skin writes nothing ---------------------------------
    write(out, "keep me")
    for name, form_text in (("no SkinData", FORM.format(extra="")),
                            ("no engine", "object MainForm: TForm\nend\n")):
        write(form, form_text)
        code, _, err = run("extract-embedded", path(form), "-o", path(out))
        check(f"extract-embedded refuses: {name}", code == 1 and read(out) == b"keep me", f"{code} {err}")

    # ---- command lines that cannot be understood ------------------------------------------------
    for args in (("embed", path(PLAIN)), ("embed",), ("embed", "a", "b", "c"),
                 ("extract-embedded", path(form)), ("extract-embedded", "-o", path(out))):
        code, _, err = run(*args)
        check(f"usage {args}", code == 64 and "usage" in err, f"{code} {err}")
    for sub in ("embed", "extract-embedded"):
        code, out_text, _ = run(sub, "--help")
        check(f"help {sub}", code == 0 and f"usage: vsk {sub}" in out_text, out_text)

for f in failures:
    print("FAIL", f)
print(f"vsk embed: {len(failures)} failure(s)")
sys.exit(1 if failures else 0)
