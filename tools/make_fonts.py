#!/usr/bin/python3
"""Builds the bundled fonts in resources/fonts/ from Debian's open-licence fonts.

- Quicksand (OFL-1.1, fonts-quicksand) renamed to the three rounded names the game asks for:
  SFProRounded-Regular (Regular), SFProRounded-Semibold (Medium), SFProRounded-Bold (Bold).
  Each name is its own family, so fontconfig matches the exact name.
- ZorbelloSymbols: three glyphs of Material Icons (Apache-2.0, fonts-material-design-icons-iconfont)
  moved to the private-use code points the game's texts hold.

Needs python3-fonttools. Run from anywhere; the output is committed.
"""
import os
import re
import shutil

from fontTools.subset import Options, Subsetter
from fontTools.ttLib import TTFont
from fontTools.ttLib.tables._c_m_a_p import CmapSubtable

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "resources", "fonts")
QUICKSAND = "/usr/share/fonts/truetype/quicksand"
MATERIAL = "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"

ROUNDED = [
    ("Quicksand-Regular.ttf", "SFProRounded-Regular", 400),
    ("Quicksand-Medium.ttf", "SFProRounded-Semibold", 600),
    ("Quicksand-Bold.ttf", "SFProRounded-Bold", 700),
]

# Material Icons code point -> the code point our texts use.
SYMBOLS = {
    0xE8B8: 0x100307,  # settings (gear)
    0xE5E0: 0x100189,  # arrow_back_ios (back chevron)
    0xE87D: 0x1002B5,  # favorite (heart)
}


def set_names(font, family, style, full, postscript):
    name = font["name"]
    # Drop the typographic family records so no program sees the old family.
    name.names = [n for n in name.names if n.nameID not in (1, 2, 3, 4, 6, 16, 17, 21, 22)]
    for name_id, text in ((1, family), (2, style), (3, postscript), (4, full), (6, postscript)):
        name.setName(text, name_id, 3, 1, 0x409)
        name.setName(text, name_id, 1, 0, 0)


def build_rounded():
    for source, target, weight in ROUNDED:
        font = TTFont(os.path.join(QUICKSAND, source), recalcTimestamp=False)
        set_names(font, target, "Regular", target, target)
        font["OS/2"].usWeightClass = weight
        # Regular style bits: not bold, not italic, so nothing gets emboldened twice.
        font["OS/2"].fsSelection = (font["OS/2"].fsSelection & ~0b1100001) | 0b1000000
        font["head"].macStyle = 0
        font.save(os.path.join(OUT, target + ".ttf"))


def build_symbols():
    font = TTFont(MATERIAL, recalcTimestamp=False)
    cmap = font.getBestCmap()
    glyphs = {cmap[src]: dst for src, dst in SYMBOLS.items()}
    options = Options()
    options.layout_features = []
    options.name_IDs = ["*"]
    options.notdef_outline = True
    subsetter = Subsetter(options)
    subsetter.populate(glyphs=list(glyphs))
    subsetter.subset(font)
    font["cmap"].tables = []
    for platform_id, encoding_id in ((3, 10), (0, 4)):
        table = CmapSubtable.newSubtable(12)
        table.platformID, table.platEncID, table.language = platform_id, encoding_id, 0
        table.cmap = dict((dst, glyph) for glyph, dst in glyphs.items())
        font["cmap"].tables.append(table)
    set_names(font, "ZorbelloSymbols", "Regular", "ZorbelloSymbols", "ZorbelloSymbols")
    font.save(os.path.join(OUT, "ZorbelloSymbols.ttf"))


def copy_licences():
    with open("/usr/share/doc/fonts-quicksand/copyright", encoding="utf-8") as f:
        text = f.read()
    block = text[text.index("License: OFL-1.1"):]
    body = "\n".join(re.sub(r"^ \.?", "", line) for line in block.splitlines()[1:])
    with open(os.path.join(OUT, "SFProRounded-LICENSE.txt"), "w", encoding="utf-8") as f:
        f.write("SFProRounded-Regular, -Semibold and -Bold are renamed copies of Quicksand\n"
                "(Copyright 2011 The Quicksand Project Authors), under the SIL Open Font License 1.1.\n\n")
        f.write(body.strip() + "\n")
    with open(os.path.join(OUT, "ZorbelloSymbols-LICENSE.txt"), "w", encoding="utf-8") as f:
        f.write("ZorbelloSymbols holds three glyphs of Material Icons (Copyright 2014-2020 Material Design\n"
                "Authors), moved to other code points, under the Apache License 2.0.\n\n")
        with open("/usr/share/common-licenses/Apache-2.0", encoding="utf-8") as src:
            shutil.copyfileobj(src, f)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    build_rounded()
    build_symbols()
    copy_licences()
