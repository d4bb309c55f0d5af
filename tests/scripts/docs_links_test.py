#!/usr/bin/env python3
"""Checks the README and the pages in docs/: every relative link leads to a file that is
there and, with a #fragment, to a heading of that page; every page of docs/ can be reached
from the README; the README opens with the player's quick start and still says how to run
the tests. Usage: docs_links_test.py SOURCE_DIR"""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else '.').resolve()
readme = root / 'README.md'
pages = [readme] + sorted((root / 'docs').glob('*.md'))
faults = []

# What a player must meet on the README's first screen: get it, point it at the game, run
# it, find the mission in the game (each game type's folder), and which game type to pick.
QUICK_START = ['windows-x64.zip', 'scripts/example.sh', 'il2_path', 'missiongen.exe',
               '../build/missiongen', 'game_type = single', 'side = 1', 'co-op server',
               'data\\Missions', 'Multiplayer\\Cooperative', 'Multiplayer\\Dogfight']
FIRST_SCREEN = 40
# The test command CI runs, and the promise that it installs what a fresh machine lacks.
README_KEEPS = ['bash scripts/test.sh', 'bash scripts/example.sh',
                'install what the machine lacks', 'docs/developer.md']


def prose(text):
    """The text without fenced code blocks and code spans, where brackets are no links."""
    text = re.sub(r'^```.*?^```', '', text, flags=re.S | re.M)
    return re.sub(r'`[^`\n]*`', '', text)


def anchors(path):
    """The fragments a heading of the page answers to, made as GitHub makes them."""
    seen = {}
    result = set()
    for line in re.sub(r'^```.*?^```', '', path.read_text(), flags=re.S | re.M).splitlines():
        heading = re.match(r'#{1,6}\s+(.*?)\s*#*\s*$', line)
        if not heading:
            continue
        slug = re.sub(r'[^\w\- ]', '', heading.group(1).lower()).replace(' ', '-')
        count = seen.get(slug, 0)
        seen[slug] = count + 1
        result.add(slug if count == 0 else f'{slug}-{count}')
    return result


for page in pages:
    for target in re.findall(r'\]\(([^)\s]+)(?:\s+"[^"]*")?\)', prose(page.read_text())):
        if re.match(r'[a-z]+:', target):
            continue  # an address on the web, or mailto:
        file_part, _, fragment = target.partition('#')
        linked = (page.parent / file_part).resolve() if file_part else page
        where = f'{page.relative_to(root)}: link "{target}"'
        if not linked.exists():
            faults.append(f'{where} names no file')
            continue
        if linked.suffix == '.md':
            if fragment and fragment not in anchors(linked):
                faults.append(f'{where}: {linked.name} has no heading "#{fragment}"')

# Every page must be reachable from the README, following links page by page.
visited = set()
frontier = [readme]
while frontier:
    page = frontier.pop()
    if page in visited:
        continue
    visited.add(page)
    for target in re.findall(r'\]\(([^)#\s]+)', prose(page.read_text())):
        linked = (page.parent / target).resolve()
        if linked.suffix == '.md' and linked.exists():
            frontier.append(linked)
for page in pages:
    if page not in visited:
        faults.append(f'{page.relative_to(root)} cannot be reached by links from README.md')

text = readme.read_text()
first_screen = '\n'.join(text.splitlines()[:FIRST_SCREEN])
for step in QUICK_START:
    if step not in first_screen:
        faults.append(f'README.md: "{step}" is not in its first {FIRST_SCREEN} lines (the quick start)')
flowing = ' '.join(text.split())
for kept in README_KEEPS:
    if kept not in flowing:
        faults.append(f'README.md no longer says "{kept}"')

for fault in faults:
    print(fault)
print(f'{len(pages)} pages checked, {len(faults)} faults')
sys.exit(1 if faults else 0)
