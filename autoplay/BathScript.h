#pragma once
// Bathes the baby the way a child does: rub the soap over the body, carry the shampoo
// bottle from the shelf to the head, tap it to spray and rub the hair, turn the shower on
// and off at the tap knob, wipe every drop off with the towel, pull the plug and give a
// toy. Everything goes through touches and what is on screen (sprites found by image
// name); nothing calls into the scene, so any driver can run it.

#include <string>

#include "Driver.h"
#include "base/Geometry.h"

namespace autoplay {

/// What a bath did, step by step.
struct BathRun {
    int soapFoamShown = 0;     ///< soap foam on the baby when the soap was put back
    int shampooFoamShown = 0;  ///< shampoo foam in the hair when the rubbing stopped
    int dropsLeft = -1;        ///< water drops still on the baby after the towel
    bool drained = false;      ///< the tub was emptied
    bool toyGiven = false;
    /// True when the level screen came back by itself after the last step.
    bool returnedToLevelScreen = false;
    /// Empty on success; otherwise where the bath got stuck, for the test's message.
    std::string failure;
};

/// Rubs the soap over the body until the foam covers it (the soap step ends by itself).
/// Returns the soap foam shown afterwards.
int SoapTheBaby(Driver& driver);
/// Takes the bottle from the shelf to the head, sprays and rubs the hair. Returns the
/// shampoo foam shown afterwards.
int ShampooTheHair(Driver& driver);
/// Taps the tap knob (on or off) and waits until the knob takes touches again.
void TurnTheTap(Driver& driver);
/// Takes the towel and wipes over every drop on the baby. Returns the drops still shown.
int DryTheBaby(Driver& driver);
/// Taps the plug; true when the water ran out.
bool PullThePlug(Driver& driver);
/// Taps the toy panel's toy `number` (1 to 5); true when the toy left the panel.
bool GiveToy(Driver& driver, int number);

/// The whole bath, each step with a picture ("bath: soaped", "bath: shampooed",
/// "bath: showering", "bath: dried", "bath: drained"), then waits up to `returnWait` s
/// for the level screen. The bath must be running and awake.
BathRun BatheBaby(Driver& driver, float returnWait = 3.0f);

}  // namespace autoplay
