#pragma once
// scene: the scene graph and the frame loop. Nodes with transforms, z-order, actions and
// timers; layers, colour layers, sprites and scenes; the scheduler, the action manager and
// the touch dispatcher; the GL view's design resolution; the director that runs one scene
// at a time on the main thread. It depends on base and render, never on a device library
// or on the game.

#include "scene/Action.h"
#include "scene/ActionManager.h"
#include "scene/Director.h"
#include "scene/GLView.h"
#include "scene/Layer.h"
#include "scene/Node.h"
#include "scene/Scheduler.h"
#include "scene/Sprite.h"
#include "scene/Touch.h"
#include "scene/TouchDispatcher.h"
