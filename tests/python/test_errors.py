# SPDX-License-Identifier: MIT
# Texts that cannot be measured, bad arguments, and Ctrl+C.
import _thread
import os
import sys
import threading

import pytest

import lexivane
from conftest import SAMPLES

# A run of letters longer than the longest token the core measures (1 MiB).
UNBROKEN = "x" * (1024 * 1024 + 1)


def test_a_failing_text_raises_text_error_naming_it(tmp_path):
    missing = tmp_path / "missing.txt"
    folder = tmp_path / "closed"
    folder.mkdir()
    cases = [
        (dict(paths=[SAMPLES / "study-notes.txt", missing]), str(missing)),
        (dict(texts={"fine": "A text.", "long one": UNBROKEN}), "long one"),
        (dict(texts=["ok", "bad \ud800 surrogate"]), "1"),
    ]
    for arguments, name in cases:
        with pytest.raises(lexivane.TextError) as raised:
            lexivane.analyze(**arguments)
        assert name in str(raised.value), raised.value
        assert raised.value.name == name
    if os.geteuid() != 0:
        folder.chmod(0)
        try:
            with pytest.raises(lexivane.TextError, match="closed"):
                lexivane.analyze(paths=[folder])
        finally:
            folder.chmod(0o755)
    with pytest.raises(lexivane.TextError, match="missing.txt"):
        lexivane.explain(missing)


def test_keep_going_gives_a_record_with_the_error(tmp_path):
    missing = tmp_path / "missing.txt"
    records = lexivane.analyze(paths=[SAMPLES / "study-notes.txt", missing], keep_going=True)
    assert [r["file"] for r in records] == ["missing.txt", "study-notes.txt"]
    assert str(missing) in records[0]["error"] and records[1]["error"] is None
    records = lexivane.analyze(texts={"a": "One.", "b": UNBROKEN, "c": "Two."}, keep_going=True, jobs=2)
    assert [(r["file"], r["error"] is None) for r in records] == [("a", True), ("b", False), ("c", True)]


def test_bad_arguments_are_refused_before_any_text():
    cases = [
        (dict(texts=["a"], basis=150), ValueError),
        (dict(texts=["a"], basis=4100), ValueError),
        (dict(texts=["a"], mattr_window=0), ValueError),
        (dict(texts=["a"], jobs=-1), ValueError),
        (dict(paths=[SAMPLES], codepage="no-such-page"), ValueError),
        (dict(paths=[SAMPLES], filter="(unclosed"), ValueError),
        (dict(), TypeError),
        (dict(paths=[SAMPLES], texts=["a"]), TypeError),
        (dict(texts="one str"), TypeError),
        (dict(texts=[b"bytes"]), TypeError),
        (dict(texts=["a"], codepage="cp1252"), TypeError),
    ]
    for arguments, error in cases:
        with pytest.raises(error):
            lexivane.analyze(**arguments)


def test_ctrl_c_stops_the_run_inside_it():
    # The helper thread interrupts as soon as it holds the GIL. With a long
    # switch interval it gets the GIL only when the run releases it, so the
    # interrupt arrives while the run works, long before its last text.
    texts = ["The cat sat on the mat. " * 100] * 3000
    started = threading.Event()

    def interrupt():
        started.wait()
        _thread.interrupt_main()

    interval = sys.getswitchinterval()
    sys.setswitchinterval(30)
    try:
        helper = threading.Thread(target=interrupt)
        helper.start()
        started.set()
        with pytest.raises(KeyboardInterrupt) as raised:
            lexivane.analyze(texts=texts, jobs=1)
    finally:
        sys.setswitchinterval(interval)
    helper.join()
    # Raised by the run itself, which stopped early, not before it began or
    # after it ended.
    assert 0 <= raised.value.texts_measured < len(texts) // 2, raised.value.texts_measured
