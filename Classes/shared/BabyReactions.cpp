/*
 * Small rules for a baby's voice, moods and draggable items, working on counters, nodes and timers
 * that the calling scene owns. Voices go through Speak, moods end in a Character expression, and
 * the sadness timer lives on the owner node under one shared name.
 */
#include "BabyReactions.h"

#include "Character.h"
#include "audio/AudioEngine.h"
#include "base/Random.h"
#include "scene/Node.h"

void Speak(const char* file) {
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    // This also silences loops started through LoopingSounds, whose ids stay listed until stopAll.
    audio.stopAllEffects();
    audio.playEffect(file);
}

int SpeakRandom(const char* const* files, int count) {
    // Leaves before the modulo, which would divide by zero for an empty list.
    if (count <= 0) return -1;
    const int index = static_cast<int>(eng::random32() % static_cast<uint32_t>(count));
    Speak(files[index]);
    return index;
}

bool PokeBaby(int& counter, Character* baby) {
    ++counter;
    // Pokes 1 to 3 return false and poke 4 fires, even when baby is null.
    if (counter % 4 != 0) return false;
    if (baby) baby->AngreeExpression();
    return true;
}

void PraiseReaction(int& reaction_count, Character* baby) {
    ++reaction_count;
    if (!baby) return;
    if (reaction_count % 2 != 0) baby->HappyExpression();
    else baby->ClapExpression();
}

void RestartSadness(eng::Node* owner, std::function<void()> onSad, float seconds) {
    // Dropping the old timer first makes the full wait start again from now.
    owner->unschedule(kLongTimeSad);
    owner->scheduleOnce(kLongTimeSad, seconds, [onSad = std::move(onSad)](float) { onSad(); });
}

void CancelSadness(eng::Node* owner) { owner->unschedule(kLongTimeSad); }

bool HitShown(const eng::Node* node, eng::Vec2 point) {
    if (!node) return false;
    const eng::Rect box = node->boundingBox();
    return box.size.width > 0 && box.size.height > 0 && box.containsPoint(point);
}

bool DragItem::grab(eng::Vec2 point) {
    if (!node || !enabled || !node->boundingBox().containsPoint(point)) return false;
    held = true;
    return true;
}

void DragItem::follow(eng::Vec2 point) const {
    if (node && held) node->setPosition(point);
}

void DragItem::release() {
    // Goes home even if the item was never grabbed.
    held = false;
    if (node) node->setPosition(home);
}

void LoopingSounds::play(const char* file) { m_ids.push_back(eng::AudioEngine::instance().playEffect(file, true)); }

void LoopingSounds::stopAll() {
    for (unsigned id : m_ids) eng::AudioEngine::instance().stopEffect(id);
    m_ids.clear();
}
