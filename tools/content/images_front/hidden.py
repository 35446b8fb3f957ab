"""Hidden-objects scene."""


def drawers():
    return {}
