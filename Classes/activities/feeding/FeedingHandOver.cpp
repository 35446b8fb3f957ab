/*
 * Keeps the shared p3_select flags that carry the feeding activity from one variant to the next. A
 * slot is set when its scene is about to open, not when it is finished, so the last variant
 * already finds three marks when it ends.
 */
#include "FeedingHandOver.h"

#include "Activities.h"
#include "BabyReactions.h"
#include "GlobalState.h"
#include "P3_Milk_View.h"
#include "Phase_3_Flake_View.h"
#include "Progress.h"
#include "SettingPanal.h"
#include "p3_Fruit_View.h"
#include "scene/Director.h"

namespace FeedingHandOver {

int VariantsDone() {
    int done = 0;
    for (int i = 1; i <= 3; ++i)
        if (p3_select[i] != 0) ++done;
    return done;
}

bool FinishVariant(SettingPanal* panel) {
    if (VariantsDone() < 3) return false;
    // A missing panel skips only the unfolding; the progress is still earned.
    if (panel) panel->Open_Setting_Penal();
    EarnProgress(kFeeding);
    return true;
}

void ShowNextVariant() {
    eng::Scene* next = nullptr;
    if (!p3_select[1]) {
        p3_select[1] = 1;
        next = P3_Milk_View::scene();
    } else if (!p3_select[2]) {
        p3_select[2] = 1;
        next = Phase_3_Flake_View::scene();
    } else if (!p3_select[3]) {
        p3_select[3] = 1;
        next = p3_Fruit_View::scene();
    }
    if (next) eng::Director::getInstance()->replaceScene(next);
}

}  // namespace FeedingHandOver
