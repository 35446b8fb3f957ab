"""Front screens: splash, main screen, level screen, language pop-up, panel, hints."""


def drawers():
    return {}
