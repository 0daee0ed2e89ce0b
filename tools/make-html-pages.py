#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Builds two large HTML pages from the OneStopEnglish texts for measuring the HTML reader.

prose: each text an <article> of a news page (a heading, paragraphs with links, emphasis and entities), the
page with a head, a script, navigation and a footer; about two thirds of its bytes are text.
markup: the same texts as a markup-heavy page: nested <div>s with classes, each sentence a <span> with
attributes, every few words a link, paragraphs as table rows and list items; about a fifth of its bytes are
text.

Usage: make-html-pages.py ONESTOP_DIR OUT_DIR [MB]   Writes OUT_DIR/prose.html and OUT_DIR/markup.html of
about MB megabytes each (default 20) and prints their sizes.
"""
import glob, html, os, re, sys

src, out = sys.argv[1], sys.argv[2]
target = int(sys.argv[3] if len(sys.argv) > 3 else 20) * 1_000_000
texts = []
for level in ('ele', 'int', 'adv'):
    for name in sorted(glob.glob(os.path.join(src, level, '*.txt'))):
        raw = open(name, 'rb').read()
        if raw.startswith(b'\xef\xbb\xbf'):
            raw = raw[3:]
        try:
            text = raw.decode('utf-8')
        except UnicodeDecodeError:
            text = raw.decode('cp1252')
        lines = [line.strip() for line in text.replace('\r', '\n').split('\n') if line.strip()]
        if lines:
            texts.append(lines)
if len(texts) < 500:
    sys.exit(f'expected the OneStopEnglish texts in {src}, found {len(texts)}')

HEAD = ('<!DOCTYPE html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n<title>News in levels</title>\n'
        '<link rel="stylesheet" href="/static/site.css">\n<script>window.dataLayer = window.dataLayer || [];'
        ' function gtag(){dataLayer.push(arguments);} gtag("js", new Date());</script>\n'
        '<style>body { font-family: serif; } .story p { margin: 0 0 1em; }</style>\n</head>\n<body>\n'
        '<nav class="site-nav" role="navigation"><ul><li><a href="/">Home</a></li><li><a href="/world">World</a>'
        '</li><li><a href="/science">Science</a></li></ul></nav>\n<main id="content">\n')
TAIL = ('</main>\n<footer class="site-footer"><p>&copy; 2026 The Example News. All rights reserved.</p>'
        '</footer>\n</body>\n</html>\n')


def inline(paragraph, every, word_markup):
    """The paragraph escaped, every `every`-th word wrapped by word_markup(i, word)."""
    words = html.escape(paragraph, quote=False).replace('\u2014', '&mdash;').split(' ')
    return ' '.join(word_markup(i, w) if i % every == every - 1 else w for i, w in enumerate(words))


def prose_article(n, lines):
    def mark(i, word):
        return f'<a href="/topics/{n}-{i}">{word}</a>' if i % 3 == 0 else f'<em>{word}</em>'
    body = ''.join(f'<p>{inline(p, 14, mark)}</p>\n' for p in lines[1:])
    return (f'<article class="story" id="story-{n}">\n<header><h2 class="headline">'
            f'{html.escape(lines[0], quote=False)}</h2><p class="byline">By Staff Reporter</p></header>\n'
            f'<div class="story-body">\n{body}</div>\n</article>\n')


def markup_article(n, lines):
    def mark(i, word):
        return (f'<a class="term" href="/glossary/{n}/{i}" title="Glossary entry {i}">{word}</a>' if i % 2
                else f'<span class="w" data-i="{i}"><b>{word}</b></span>')
    rows = []
    for k, p in enumerate(lines[1:]):
        sentences = re.split(r'(?<=[.!?]) ', p)
        spans = ' '.join(f'<span class="sentence" data-n="{k}-{s}">{inline(t, 4, mark)}</span>'
                         for s, t in enumerate(sentences))
        if k % 2:
            rows.append(f'<tr class="row"><td class="num">{k}</td><td class="cell"><div class="text">{spans}'
                        f'</div></td></tr>\n')
        else:
            rows.append(f'<tr class="row alt"><td class="num">{k}</td><td class="cell"><ul class="points">'
                        f'<li class="point"><i>{spans}</i></li></ul></td></tr>\n')
    return (f'<div class="wrap"><div class="container"><div class="row"><div class="col-12"><section '
            f'class="card" data-story="{n}"><div class="card-header"><h3 class="card-title">'
            f'{html.escape(lines[0], quote=False)}</h3></div><div class="card-body" style="padding: 4px">\n'
            f'<table class="story-table"><tbody>\n{"".join(rows)}</tbody></table>\n'
            f'<div class="share" aria-hidden="true"><a href="#">Share</a> <a href="#">Print</a></div>\n'
            f'</div></section></div></div></div></div>\n')


os.makedirs(out, exist_ok=True)
for name, article in (('prose', prose_article), ('markup', markup_article)):
    path = os.path.join(out, name + '.html')
    size = len(HEAD.encode()) + len(TAIL.encode())
    with open(path + '.tmp', 'w', encoding='utf-8', newline='\n') as f:
        f.write(HEAD)
        n = 0
        while True:
            part = article(n, texts[n % len(texts)])
            length = len(part.encode('utf-8'))
            if size + length > target:
                break
            f.write(part)
            size += length
            n += 1
        f.write(TAIL)
    os.replace(path + '.tmp', path)
    print(path, size)
