#pragma once
// base: the bottom of the engine. Reference counting and the autorelease pool, geometry
// and colour types, the log facility, the random source, sine, cosine, arc tangent and
// powers that round alike on every processor, the notification centre and
// content file lookup. It depends on the C++ standard library only and must never know
// about nodes, drawing, devices or the game.

#include "base/AutoreleasePool.h"
#include "base/Color.h"
#include "base/FileUtils.h"
#include "base/Geometry.h"
#include "base/Log.h"
#include "base/NotificationCenter.h"
#include "base/Maths.h"
#include "base/Random.h"
#include "base/Ref.h"
