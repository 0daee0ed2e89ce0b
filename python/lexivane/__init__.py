# SPDX-License-Identifier: MIT
"""Readability and lexical variety of English texts, from Python.

A thin layer over Lexivane's core: every record holds exactly the keys and
values of ``lexivane-cli analyze --format jsonl``.

    >>> import lexivane
    >>> records = lexivane.analyze(texts={"a": "The cat sat on the mat."})
    >>> records[0]["file"]
    'a'
"""
from __future__ import annotations

import json
import os
import warnings
from collections.abc import Iterable, Mapping
from typing import Any, Optional, Union

from . import _native

__all__ = ["TextError", "analyze", "list_texts", "merge", "to_pandas", "explain", "lemma", "syllables"]

Record = dict[str, Any]


class TextError(Exception):
    """A text (a file, a folder, or a text given in memory) could not be measured.

    ``name`` is the path or id of the text, when the failure is one text's;
    the message names it in any case.
    """

    def __init__(self, message: str, name: Optional[str] = None) -> None:
        super().__init__(message)
        self.name = name


def _records(jsonl: bytes) -> list[Record]:
    return [json.loads(line) for line in jsonl.splitlines()]


def _check_settings(basis: int, mattr_window: int, jobs: int, codepage: Optional[str]) -> None:
    # The ranges of lexivane-cli analyze's options.
    if not isinstance(basis, int) or basis < 100 or basis > 4000 or basis % 100:
        raise ValueError(f"basis must be 100, 200, ... 4000, not {basis!r}")
    if not isinstance(mattr_window, int) or not 1 <= mattr_window <= 1000000:
        raise ValueError(f"mattr_window must be 1 to 1000000, not {mattr_window!r}")
    if not isinstance(jobs, int) or not 0 <= jobs <= 1024:
        raise ValueError(f"jobs must be 0 (one per core) to 1024, not {jobs!r}")
    if codepage is not None and not _native.is_known_codepage(codepage):
        raise ValueError(f"unknown code page {codepage!r}")


def _text_pairs(texts: Union[Iterable[str], Mapping[str, str]]) -> list[tuple[str, bytes]]:
    """(id, UTF-8 bytes) of each text: a mapping's keys, or a list's positions."""
    items = texts.items() if isinstance(texts, Mapping) else enumerate(texts)
    pairs = []
    for key, text in items:
        name = str(key)
        if not isinstance(text, str):
            raise TypeError(f"text {name!r} is {type(text).__name__}, not str")
        try:
            pairs.append((name, text.encode("utf-8")))
        except UnicodeEncodeError as error:
            raise TextError(f'"{name}": not valid Unicode: {error}', name) from None
    return pairs


def analyze(
    paths: Optional[Iterable[Union[str, os.PathLike]]] = None,
    texts: Optional[Union[Iterable[str], Mapping[str, str]]] = None,
    *,
    basis: int = 100,
    mattr_window: int = 50,
    codepage: Optional[str] = None,
    jobs: int = 0,
    keep_going: bool = False,
    filter: Optional[str] = None,
    as_dataframe: bool = False,
    unicode_letters: bool = False,
) -> Any:
    """Measures files and folders, or texts held in memory.

    paths: files and folders, as the PATH operands of ``lexivane-cli
    analyze``; the records are the ones (and in the order) its ``--format
    jsonl`` gives. A folder gives its texts (.txt and .doc names), a path
    listed twice counts once (a warning says so).

    texts: a list of str (each named by its position, "0", "1", ...) or a
    dict from an id to a str; each text is measured as a .txt file holding
    it in UTF-8 would be, its id taking the place of the file name, and the
    records keep the texts' order.

    basis: the STTR basis (100 ... 4000 in steps of 100); mattr_window: the
    MATTR window in tokens; codepage: the code page of files that are
    neither UTF-8 nor marked (paths only); jobs: texts measured at a time
    (0: one per core); filter: the --filter text (paths only);
    unicode_letters: keep letters beyond ASCII, as --unicode-letters does.

    A text that cannot be measured raises TextError naming it; with
    keep_going=True it gets a record whose "error" says why instead.
    Ctrl+C stops the run within one text: the KeyboardInterrupt raised
    says in ``texts_measured`` how many texts the run had measured.

    Returns a list of dicts, or with as_dataframe=True a pandas DataFrame
    (see to_pandas).
    """
    if (paths is None) == (texts is None):
        raise TypeError("analyze() takes either paths or texts")
    _check_settings(basis, mattr_window, jobs, codepage)
    if paths is not None:
        result = _native.analyze_paths(
            _path_list(paths), filter, basis, mattr_window, codepage or "", jobs, keep_going, unicode_letters
        )
        for path in result.get("already_listed", []):
            warnings.warn(f'"{path}" is already in the list', stacklevel=2)
    else:
        if codepage is not None or filter is not None:
            raise TypeError("codepage and filter apply to paths, not texts")
        if isinstance(texts, str):
            raise TypeError("texts is a list or a dict of str, not one str")
        result = _native.analyze_texts(
            _text_pairs(texts), basis, mattr_window, jobs, keep_going, unicode_letters
        )
    if result["interrupt"] is not None:
        # Raised by a signal handler between two texts: the run stopped there.
        interrupt = result["interrupt"]
        interrupt.texts_measured = result["measured"]
        raise interrupt
    for notice in result["notices"]:
        warnings.warn(notice, stacklevel=2)
    if result["error"] is not None:
        raise TextError(result["error"], result["failed"])
    records = _records(result["jsonl"])
    return to_pandas(records) if as_dataframe else records


def _path_list(paths: Union[str, os.PathLike, Iterable[Union[str, os.PathLike]]]) -> list[str]:
    if isinstance(paths, (str, bytes, os.PathLike)):
        paths = [paths]
    return [os.fsdecode(path) for path in paths]


def list_texts(
    paths: Union[str, os.PathLike, Iterable[Union[str, os.PathLike]]], *, filter: Optional[str] = None
) -> list[str]:
    """The paths of the texts that files and folders stand for, in the order
    a run takes them: what to split into parts to measure them apart (with
    Dask, on a cluster), then put together with merge().
    """
    return _native.list_texts(_path_list(paths), filter)


def merge(parts: Iterable[list[Record]]) -> list[Record]:
    """The records of analyze(paths=...) runs over consecutive parts of one
    list_texts() list, in the order that one run over the whole list gives
    (the CLI's: by file name, equal names in list order).

    Runs over parts of texts held in memory keep the texts' order: their
    records are merged by joining the parts in order.
    """
    records = [record for part in parts for record in part]
    return [records[i] for i in _native.file_order([record["file"] for record in records])]


def to_pandas(records: list[Record]) -> Any:
    """The records as a pandas DataFrame: the columns and dtypes that
    ``pandas.read_csv`` gives for ``lexivane-cli analyze --format csv``.

    Needs pandas (Debian python3-pandas).
    """
    import io

    import pandas

    if not records:
        return pandas.DataFrame()
    # The csv output joins a record's warnings with "; " and leaves an
    # undefined value empty; reading such a table back gives the dtypes a
    # user of the csv file gets.
    columns = list(records[0].keys())
    frame = pandas.DataFrame.from_records(
        [{key: "; ".join(value) if isinstance(value, list) else value for key, value in record.items()}
         for record in records],
        columns=columns,
    )
    buffer = io.StringIO()
    frame.to_csv(buffer, index=False)
    buffer.seek(0)
    return pandas.read_csv(buffer)


def explain(
    text_or_path: Union[str, os.PathLike],
    *,
    top: int = 10,
    codepage: Optional[str] = None,
    unicode_letters: bool = False,
) -> dict:
    """Each sentence of a text as the readability statistics count it, and
    what makes the text hard: ``lexivane-cli explain --format jsonl`` as
    Python objects.

    A str is the text itself; a path (pathlib.Path or another os.PathLike)
    names a file to read. Returns {"sentences": [...], "summary": {...}}.
    Raises TextError naming a file that cannot be read.
    """
    if not isinstance(top, int) or top < 0:
        raise ValueError(f"top must be 0 or more, not {top!r}")
    if codepage is not None and not _native.is_known_codepage(codepage):
        raise ValueError(f"unknown code page {codepage!r}")
    try:
        if isinstance(text_or_path, os.PathLike):
            path = os.fsdecode(text_or_path)
            output = _native.explain(path, None, codepage or "", top, unicode_letters)
        elif isinstance(text_or_path, str):
            path = None
            output = _native.explain(None, text_or_path.encode("utf-8"), codepage or "", top, unicode_letters)
        else:
            raise TypeError(f"explain() takes a str or a path, not {type(text_or_path).__name__}")
    except (RuntimeError, UnicodeEncodeError) as error:
        raise TextError(str(error), path) from None
    lines = _records(output)
    return {"sentences": lines[:-1], "summary": lines[-1]["summary"]}


def lemma(word: str) -> str:
    """The lemma of an English word form ("geese" -> "goose"); the word
    itself when it has none."""
    return _native.lemma(word)


def syllables(word: str) -> int:
    """The syllables of an English word, as the readability formulas count
    them."""
    return _native.syllables(word)
