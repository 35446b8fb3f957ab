"""The one look of the game: palette, outline, stroke width, fonts.

Every picture is flat colour shapes with a dark rounded outline of STROKE
pixels (drawn at the image's final pixel size), plus at most a soft white
highlight.  Use the names below instead of literal colours so all images
share one palette.
"""

# Outline colour and width for every shape's contour.
OUTLINE = "#4a2f3f"
STROKE = 5
# Inner detail lines (folds, seams, mouths) use the same colour and width;
# use DETAIL only for tiny icons where STROKE would fill the shape.
DETAIL = 3

PALETTE = {
    # neutrals
    "white": "#ffffff",
    "cream": "#fff6e3",
    "paper": "#fdf0d5",
    "grey": "#c9c6d3",
    "grey_dark": "#8c889a",
    "black": "#2e2330",
    # skin and hair
    "skin": "#ffd9bf",
    "skin_shade": "#f4b99a",
    "cheek": "#ff9fa8",
    "lip": "#e86c7d",
    "hair": "#a0603a",
    "hair_dark": "#7a4426",
    "eye": "#3b2a3a",
    "eye_blue": "#5aa7e0",
    # brights
    "red": "#f2545b",
    "red_dark": "#c7373f",
    "orange": "#ff9f43",
    "orange_dark": "#e07b1c",
    "yellow": "#ffd93d",
    "yellow_dark": "#f0b400",
    "lime": "#a8e063",
    "green": "#5cc86b",
    "green_dark": "#35984a",
    "teal": "#3cc6c0",
    "sky": "#8fd3ff",
    "blue": "#4a9df0",
    "blue_dark": "#2d6fc0",
    "navy": "#34508f",
    "purple": "#a974e8",
    "purple_dark": "#7d4cc2",
    "pink": "#ff8fc2",
    "pink_light": "#ffc7e0",
    "pink_dark": "#e0609d",
    "brown": "#b07446",
    "brown_dark": "#7e4f2c",
    "wood": "#e0a86c",
    "wood_light": "#f2c891",
    "wood_dark": "#b97d45",
    # rooms
    "wall_nursery": "#ffe3ec",
    "wall_blue": "#dff1ff",
    "wall_mint": "#dff7ea",
    "wall_yellow": "#fff3c9",
    "floor": "#f0c995",
    "floor_dark": "#dba66b",
    "rug": "#bfe6ff",
}

# Fonts (Debian's fonts-noto-core, fonts-noto-cjk, fonts-noto-extra).
# Family names as fontconfig knows them, for SVG <text> rendered by rsvg.
FONT_LATIN = "Noto Sans"
FONT_ROUNDED = "Noto Sans"  # Noto has no rounded face; bold Noto Sans is used
FONT_FAMILY_BY_SCRIPT = {
    "latin": "Noto Sans",
    "cyrillic": "Noto Sans",
    "han_sc": "Noto Sans CJK SC",
    "han_jp": "Noto Sans CJK JP",
    "hangul": "Noto Sans CJK KR",
    "arabic": "Noto Sans Arabic",
    "devanagari": "Noto Sans Devanagari",
}


def c(name):
    """Palette colour by name; raises KeyError on a typo so mistakes show."""
    return PALETTE[name]


def mix(hex_a, hex_b, t):
    """Blend two '#rrggbb' colours: t=0 gives a, t=1 gives b."""
    a = [int(hex_a[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(hex_b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def shade(hex_col, amount=0.22):
    """Darker version of a colour (for shadows and the side of a shape)."""
    return mix(hex_col, "#000000", amount)


def tint(hex_col, amount=0.45):
    """Lighter version of a colour (for highlights)."""
    return mix(hex_col, "#ffffff", amount)
