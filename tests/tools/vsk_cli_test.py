#!/usr/bin/env python3
"""Runs the vsk tool as a skin author would and checks exit codes, files and messages.

usage: vsk_cli_test.py VSK FIXTURE_DIR [RUNNER]   (RUNNER: the Wine wrapper for Windows builds)"""
import os
import subprocess
import sys
import tempfile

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

for f in failures:
    print("FAILED", f)
print(f"{passed} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
