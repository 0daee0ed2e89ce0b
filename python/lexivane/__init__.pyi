# SPDX-License-Identifier: MIT
# Type hints of the lexivane package.
import os
from collections.abc import Iterable, Mapping
from typing import Any, Optional, Union

import pandas

Record = dict[str, Any]
PathLike = Union[str, os.PathLike[str]]

class TextError(Exception):
    name: Optional[str]
    def __init__(self, message: str, name: Optional[str] = ...) -> None: ...

def analyze(
    paths: Optional[Union[PathLike, Iterable[PathLike]]] = ...,
    texts: Optional[Union[Iterable[str], Mapping[str, str]]] = ...,
    *,
    basis: int = ...,
    mattr_window: int = ...,
    codepage: Optional[str] = ...,
    jobs: int = ...,
    keep_going: bool = ...,
    filter: Optional[str] = ...,
    as_dataframe: bool = ...,
    unicode_letters: bool = ...,
) -> Union[list[Record], pandas.DataFrame]: ...
def list_texts(paths: Union[PathLike, Iterable[PathLike]], *, filter: Optional[str] = ...) -> list[str]: ...
def merge(parts: Iterable[list[Record]]) -> list[Record]: ...
def to_pandas(records: list[Record]) -> pandas.DataFrame: ...
def explain(
    text_or_path: Union[str, os.PathLike[str]],
    *,
    top: int = ...,
    codepage: Optional[str] = ...,
    unicode_letters: bool = ...,
) -> dict[str, Any]: ...
def lemma(word: str) -> str: ...
def syllables(word: str) -> int: ...
