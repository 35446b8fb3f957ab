"""Shared drawing style and file helpers for every content generator.

Import from here, not from the sub-modules, so the style stays one:

    from common import style, svg, raster, names
"""
