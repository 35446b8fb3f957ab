#pragma once
// Treats the sick baby the way a child does: wait until the runny nose, the pimples and the
// cuts show, then take each tool from the shelf in turn. The tissue goes over the nose, the
// ointment tube from spot to spot until every pimple and cut has its cream and back onto
// its place on the shelf, the tooth brush scrubs at the mouth until the foam shows, and a
// clean diaper from the strip at the bottom goes onto the dirty one. Everything goes through
// touches and what is on screen (sprites found by image name); nothing calls into the
// scene, so any driver can run it: the test harness, the playthrough bot, the desktop runner.
//
// A tool is held a little above the finger and tests its own working end (the tissue, the
// tube's nozzle, the brush head), so the finger aims below and left of each spot; the aims
// follow from the spots' places and the baby's size on screen.

#include <string>

#include "Driver.h"
#include "base/Geometry.h"

namespace autoplay {

/// What a run did.
struct CareRun {
    /// Treatment steps finished, in order: nose, creams, teeth, diaper (0 to 4).
    int stepsDone = 0;
    /// Drags made to bring the diaper on (1 at once, 2 after a second try).
    int diaperDrags = 0;
    /// Empty on success; otherwise what went wrong, for the test's message.
    std::string failure;
};

/// The baby's drawn size: design units per unit of the baby's own, measured on its runny
/// nose (0 when the nose is not there).
float CareBabyScale(const Driver& driver);
/// Where the finger goes so the tissue wipes the nose.
bool CareNoseAim(const Driver& driver, eng::Vec2& finger);
/// Where the finger goes so the tube's nozzle puts cream on spot `k` (1-4 the pimples,
/// forehead, right cheek, left cheek, belly; 5 and 6 the cuts).
bool CareCreamAim(const Driver& driver, int k, eng::Vec2& finger);
/// Where the finger goes so the brush head is on the teeth.
bool CareMouthAim(const Driver& driver, eng::Vec2& finger);
/// Where the finger takes clean diaper `number` (1-10) from the strip: its centre, once it
/// lies where the strip reacts (swiping the strip along to bring it there when needed).
bool CareStripDiaperPoint(Driver& driver, int number, eng::Vec2& point);
/// Where the finger drops a carried diaper onto the one the baby wears.
bool CareDiaperDropAim(const Driver& driver, eng::Vec2& finger);
/// Creams on screen now (0 to 6).
int CareCreamsShown(const Driver& driver);
/// True when the baby wears clean diaper `number`.
bool CareWearsCleanDiaper(const Driver& driver, int number);

/// The whole treatment from a scene that has just started. `pause` is the wait after each
/// step (a step picture is taken there, and one while each tool is at work). The panel
/// unfolds by itself after the diaper; leaving is up to the caller.
CareRun TreatBaby(Driver& driver, int diaper = 1, float pause = 0.5f);

}  // namespace autoplay
