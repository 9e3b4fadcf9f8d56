#!/usr/bin/python3
"""Draws the category pictures, "icon_customword", the explore list's icons and the application icon.

Each picture is a big emoji (or letter) on a soft two-colour gradient in a rounded square, drawn
with Cairo and Pango (Debian's python3-cairo, python3-gi, gir1.2-pango-1.0). Emoji come from
Debian's fonts-noto-color-emoji (SIL Open Font License 1.1, copied beside the pictures); letters
use the bundled rounded font from resources/fonts. Writes resources/images/<name>@2x.png and @3x.png
(160 x 160 points), resources/images/AppIcon.png (512 x 512 pixels) and their licence file.
Run from anywhere; the output is committed.
"""
import os
import shutil
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
IMAGES = os.path.join(ROOT, "resources", "images")
FONTS = os.path.join(ROOT, "resources", "fonts")
EMOJI_LICENCE = "/usr/share/doc/fonts-noto-color-emoji/copyright"

# Fontconfig must see the bundled rounded font before Pango starts.
_conf = tempfile.NamedTemporaryFile("w", suffix=".conf", delete=False)
_conf.write('<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd"><fontconfig>'
            '<include ignore_missing="yes">/etc/fonts/fonts.conf</include>'
            f"<dir>{FONTS}</dir></fontconfig>")
_conf.close()
os.environ["FONTCONFIG_FILE"] = _conf.name

import cairo  # noqa: E402
import gi  # noqa: E402

gi.require_version("Pango", "1.0")
gi.require_version("PangoCairo", "1.0")
from gi.repository import Pango, PangoCairo  # noqa: E402

POINTS = 160
# name: (glyph, top colour, bottom colour); a glyph of one ASCII letter is drawn in the rounded font.
PICTURES = {
    "ALL": ("🌈", "#FFE3F1", "#C9B8FF"),
    "ANIMALS": ("🦁", "#FFF1C9", "#FFC98A"),
    "FOOD": ("🍕", "#FFE8D6", "#FFB38A"),
    "TOYS": ("🧸", "#FBE7D2", "#E6BFA0"),
    "ACT IT OUT": ("🎭", "#E9DDFF", "#B9A2F5"),
    "RED ITEMS": ("🍎", "#FFE1E1", "#FF9E9E"),
    "WATER ANIMALS": ("🐙", "#DDF4FF", "#8FD3F5"),
    "BACKYARD": ("🌳", "#E6F8DF", "#A8DE94"),
    "GREEN ITEMS": ("🐸", "#E9FBE3", "#9FE08A"),
    "SPORTS": ("⚽", "#E3F0FF", "#9FC3F5"),
    "RANDOM": ("🎲", "#FFF0F6", "#F5A8C8"),
    "COMMON": ("💡", "#FFF9D6", "#FFE27A"),
    "HOUSE ITEMS": ("🛋️", "#F3E9E1", "#D9BFA8"),
    "LETTER A": ("A", "#FFE6D1", "#FF9E6B"),
    "BLUE ITEMS": ("🫐", "#E0EBFF", "#93B4FA"),
    "LETTER B": ("B", "#DDF7F0", "#7FD8C0"),
    "SCHOOL ITEMS": ("🎒", "#FFEDE0", "#FFBC8F"),
    "KIDS MOVIES": ("🎬", "#EDE6FF", "#B8A6F0"),
    "CARTOON PEOPLE": ("🦸", "#FFF6D6", "#FFD66B"),
    "CANDY": ("🍭", "#FFE6F4", "#FFA6D5"),
    "icon_customword": ("✏️", "#FFF6D6", "#FFC8A0"),
    # The explore list's app icons.
    "explore_draw": ("🎨", "#FFEFD9", "#FFB37A"),
    "explore_sing": ("🎤", "#F1E4FF", "#C39BF7"),
    "explore_spelling": ("🐝", "#FFF7CC", "#FFD23F"),
    "explore_numbers": ("🔢", "#DDF0FF", "#8CC4F7"),
    "explore_memory": ("🃏", "#E3F7E8", "#8FD9A8"),
    "explore_story": ("📖", "#FFE5EC", "#F7A1B8"),
}
ICON = ("🤪", "#9B6BFF", "#5B22C9")


def rgb(hex_colour):
    value = int(hex_colour[1:], 16)
    return ((value >> 16) & 255) / 255, ((value >> 8) & 255) / 255, (value & 255) / 255


def rounded_square(ctx, size, radius):
    ctx.new_sub_path()
    ctx.arc(size - radius, radius, radius, -1.5708, 0)
    ctx.arc(size - radius, size - radius, radius, 0, 1.5708)
    ctx.arc(radius, size - radius, radius, 1.5708, 3.1416)
    ctx.arc(radius, radius, radius, 3.1416, 4.7124)
    ctx.close_path()


def draw(path, pixels, glyph, top, bottom, radius_fraction=0.22):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, pixels, pixels)
    ctx = cairo.Context(surface)
    rounded_square(ctx, pixels, pixels * radius_fraction)
    gradient = cairo.LinearGradient(0, 0, pixels * 0.35, pixels)
    gradient.add_color_stop_rgb(0, *rgb(top))
    gradient.add_color_stop_rgb(1, *rgb(bottom))
    ctx.set_source(gradient)
    ctx.fill()

    letter = len(glyph) == 1 and glyph.isascii()
    layout = PangoCairo.create_layout(ctx)
    font = Pango.FontDescription.from_string(
        ("SFProRounded-Bold" if letter else "Noto Color Emoji") + f" {pixels * (0.52 if letter else 0.40)}px")
    font.set_absolute_size(pixels * (0.62 if letter else 0.50) * Pango.SCALE)
    layout.set_font_description(font)
    layout.set_text(glyph, -1)
    ink, _ = layout.get_pixel_extents()
    x = (pixels - ink.width) / 2 - ink.x
    y = (pixels - ink.height) / 2 - ink.y
    if letter:
        # A soft shadow under the white letter keeps it readable on the light gradient.
        ctx.move_to(x + pixels * 0.015, y + pixels * 0.025)
        ctx.set_source_rgba(0.12, 0.10, 0.18, 0.25)
        PangoCairo.show_layout(ctx, layout)
        ctx.set_source_rgb(1, 1, 1)
    ctx.move_to(x, y)
    PangoCairo.show_layout(ctx, layout)
    surface.write_to_png(path)


def main():
    os.makedirs(IMAGES, exist_ok=True)
    for name, (glyph, top, bottom) in PICTURES.items():
        for scale in (2, 3):
            draw(os.path.join(IMAGES, f"{name}@{scale}x.png"), POINTS * scale, glyph, top, bottom)
    draw(os.path.join(IMAGES, "AppIcon.png"), 512, *ICON)
    shutil.copyfile(EMOJI_LICENCE, os.path.join(IMAGES, "NotoColorEmoji-LICENSE.txt"))
    os.unlink(_conf.name)


if __name__ == "__main__":
    main()
