#pragma once
// The care scenes' poke counter, one of the globals of GlobalState.cpp. It lives in a
// header of its own because its name is the engine's touch class's: declared in
// GlobalState.h, it would make `Touch` ambiguous in every file that uses `namespace eng`.
// Include it only where the counter is used, and name the engine's class `eng::Touch` there.

/// Pokes on the baby's body in the care scenes, plus one: 1 when the program starts, never
/// reset by a scene, so the count carries over between visits. Every fourth makes the baby angry.
extern int Touch;
