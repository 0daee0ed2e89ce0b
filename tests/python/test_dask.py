# SPDX-License-Identifier: MIT
# The Dask example of tools/ on a real cluster of two worker processes gives
# the records of one analyze run, record for record.
import importlib.util

import pytest
from distributed import Client, LocalCluster

import lexivane
from conftest import SAMPLES, SOURCE_DIR, generated_texts

spec = importlib.util.spec_from_file_location("lexivane_dask", SOURCE_DIR / "tools" / "lexivane-dask.py")
example = importlib.util.module_from_spec(spec)
spec.loader.exec_module(example)


@pytest.fixture(scope="module")
def client():
    cluster = LocalCluster(n_workers=2, threads_per_worker=1, processes=True, dashboard_address=None)
    client = Client(cluster)
    assert len(client.scheduler_info()["workers"]) == 2
    yield client
    client.close()
    cluster.close()


def test_folders_measured_in_parts_equal_one_run(client, tmp_path):
    # Two folders whose names interleave and repeat: the merge must put the
    # parts in file-name order with equal names in list order.
    texts = generated_texts(60)
    for n, (name, text) in enumerate(texts.items()):
        folder = tmp_path / ("b" if n % 2 else "a")
        folder.mkdir(exist_ok=True)
        (folder / (name if n % 3 else f"z{name}")).write_text(text, encoding="utf-8")
        if n % 5 == 0:
            (tmp_path / "a" / f"same{n % 4}.txt").write_text(text, encoding="utf-8")
            (tmp_path / "b").mkdir(exist_ok=True)
            (tmp_path / "b" / f"same{n % 4}.txt").write_text(text[::-1], encoding="utf-8")
    paths = [tmp_path / "b", tmp_path / "a", SAMPLES]
    single = lexivane.analyze(paths=paths)
    assert len(single) > 60
    for parts in (1, 2, 7, 1000):
        assert example.measure_paths(client, paths, parts) == single, parts


def test_a_table_measured_in_parts_equals_one_run(client):
    texts = generated_texts(80, seed=11)
    single = lexivane.analyze(texts=texts)
    for parts in (3, 80):
        assert example.measure_texts(client, texts, parts) == single, parts
