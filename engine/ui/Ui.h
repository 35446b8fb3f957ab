#pragma once
// ui: the touchable widgets. Image buttons (MenuItemImage) gathered in menus that fire an
// item when the finger lifts on it and swallow the touch, and a horizontal scroll view
// that clips its content and lets a finger drag it sideways without swallowing the touch.
// Built on scene (layers, sprites, the touch dispatcher) and actions (animated offsets);
// it never includes a device library or the game. Menus that fire on touch-down are the
// game's own subclasses of Menu.

#include "ui/Menu.h"
#include "ui/MenuItem.h"
#include "ui/ScrollView.h"
