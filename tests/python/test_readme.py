# SPDX-License-Identifier: MIT
# The README's Python example runs as written, from the top of the clone.
import os
import re
import subprocess
import sys

from conftest import SOURCE_DIR


def test_readme_example_runs_as_written():
    readme = (SOURCE_DIR / "README.md").read_text(encoding="utf-8")
    section = readme.split("\n## From Python\n", 1)[1].split("\n## ", 1)[0]
    blocks = re.findall(r"```python\n(.*?)```", section, re.S)
    assert blocks, "no Python example in the README's From Python section"
    done = subprocess.run([sys.executable, "-c", blocks[0]], cwd=SOURCE_DIR, capture_output=True, text=True,
                          env=os.environ)
    assert done.returncode == 0, done.stderr
    assert "failed:" in done.stdout and "goose" in done.stdout
