#pragma once
// actions: what changes a node over time. Interval actions (move, scale, rotate, jump,
// fade, tint, delay, frame animation) and instant ones (show, hide, place, call a
// function), composed in sequences, spawns, repeats and repeat-forevers, played at a
// speed factor or along an easing curve. Built on the Action base and the ActionManager
// of scene, which step every running action once a frame; this module depends on scene
// (and through it on base and render) only, never on a device library or on the game.
//
// Every action is made by a static `create(...)` that returns an autoreleased object (the
// node that runs it, or the composite that holds it, keeps it alive); `clone()` gives a
// fresh copy that has not started. "To" actions end on their named value, "by" actions on
// start + amount; however large a step, an action lands exactly on its end state.

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "actions/Animate.h"
#include "actions/Colour.h"
#include "actions/Ease.h"
#include "actions/FiniteTimeAction.h"
#include "actions/Move.h"
#include "actions/Repeat.h"
#include "actions/Sequence.h"
#include "actions/Speed.h"
#include "actions/Transform.h"
