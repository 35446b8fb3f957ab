#include "Progress.h"

#include "Activities.h"
#include "storage/UserDefault.h"

int StoredProgress() { return eng::UserDefault::getInstance()->getIntegerForKey(kProgressKey); }

bool AdvanceProgress(int from) {
    eng::UserDefault* store = eng::UserDefault::getInstance();
    if (store->getIntegerForKey(kProgressKey) != from) return false;
    store->setIntegerForKey(kProgressKey, from + 1);
    store->flush();
    return true;
}

bool EarnProgress(int number) {
    const Activity* activity = FindActivity(number);
    if (!activity || activity->progressFrom < 0) return false;
    return AdvanceProgress(activity->progressFrom);
}

std::optional<unsigned char> TileOpacity(int number, int progress) {
    if (progress < 0 || progress > 5) return std::nullopt;
    // The bath waits until the feeding is done, but only while the feeding is the next step.
    if (progress == 2 && number == kBath) return 150;
    return 255;
}
