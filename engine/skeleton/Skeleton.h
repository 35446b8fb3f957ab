#pragma once
// skeleton: skeletal animation in the Spine JSON layout (3.8 and 4.x) with its text atlas.
// It owns the loaders (TextureAtlas, SkeletonJson, loadSkeleton), the shared read-only
// SkeletonData, a posable SkeletonPose (bones, slots, world transforms), the animation
// tracks (AnimationState: set, queue, clear, time scale, a short default fade) and the
// SkeletonAnimation node that draws region attachments as quads through the DrawList.
// It depends on base, render (textures, DrawList) and scene (Node); it never talks to a
// device and never includes the game. Meshes, clipping and constraints are not posed:
// the first two are skipped with a log line, a file with constraints is refused.
// Between animations the pose fades over AnimationState::kDefaultMix (0.15 s) unless a
// node is given another mix; queue timing is never changed by the fade.

#include "skeleton/Animation.h"
#include "skeleton/AnimationState.h"
#include "skeleton/KeyFrames.h"
#include "skeleton/SkeletonAnimation.h"
#include "skeleton/SkeletonData.h"
#include "skeleton/SkeletonJson.h"
#include "skeleton/SkeletonLoader.h"
#include "skeleton/SkeletonPose.h"
#include "skeleton/TextureAtlas.h"
