#!/usr/bin/env python3
"""Runs tools/check-layers over small trees planted in a temporary folder:
a component cycle no file chain shows, a file cycle, and a clean tree."""
import os, subprocess, sys, tempfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools', 'check-layers')

def run(tree):
    with tempfile.TemporaryDirectory() as src:
        for path, text in tree.items():
            os.makedirs(os.path.dirname(os.path.join(src, path)), exist_ok=True)
            with open(os.path.join(src, path), 'w', encoding='utf-8') as f:
                f.write(text)
        r = subprocess.run([sys.executable, CHECK, src], capture_output=True, text=True)
        return r.returncode, r.stdout

failures = []
def expect(name, tree, code, lines):
    got, out = run(tree)
    if got != code or any(l not in out for l in lines):
        failures.append(f'{name}: exit {got} (wanted {code}), output:\n{out}')

# a.cpp -> b.h and b.cpp -> a.h: no chain of files closes, the components do.
expect('component cycle', {
    'support/A.h': '#pragma once\n',
    'support/A.cpp': '#include "support/A.h"\n#include "support/B.h"\n',
    'support/B.h': '#pragma once\n',
    'support/B.cpp': '#include "support/B.h"\n#include "support/A.h"\n',
}, 1, ['cycle between components: support/A -> support/B -> support/A'])

# Three components in a ring, through headers and sources mixed.
expect('ring of three', {
    'app/A.h': '#pragma once\n#include "app/B.h"\n',
    'app/B.h': '#pragma once\n',
    'app/B.cpp': '#include "app/C.h"\n',
    'app/C.h': '#pragma once\n',
    'app/C.cpp': '#include "app/A.h"\n',
}, 1, ['cycle between components: app/A -> app/B -> app/C -> app/A'])

expect('file cycle', {
    'support/A.h': '#pragma once\n#include "support/B.h"\n',
    'support/B.h': '#pragma once\n#include "support/A.h"\n',
}, 1, ['cycle: support/A.h -> support/B.h -> support/A.h',
       'cycle between components: support/A -> support/B -> support/A'])

expect('room above', {
    'support/A.h': '#pragma once\n#include "app/B.h"\n',
    'app/B.h': '#pragma once\n',
}, 1, ['support/A.h includes app/B.h: app lies above support'])

# A lower room naming a class of a higher one ahead, without an include.
expect('class named ahead', {
    'support/A.h': '#pragma once\nclass Picture;\nPicture *shown();\n',
    'themes/Picture.h': '#pragma once\nclass Picture\n{\n};\n',
}, 1, ['support/A.h names Picture of themes/Picture.h: themes lies above support'])

# One way only, and a header with its own source: no problem.
expect('clean', {
    'support/A.h': '#pragma once\n',
    'support/A.cpp': '#include "support/A.h"\n',
    'app/B.h': '#pragma once\n#include "support/A.h"\nclass A;\n',
    'app/B.cpp': '#include "app/B.h"\n#include "support/A.h"\n',
}, 0, ['0 problems'])

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
