#pragma once
// The title screen: the animated title in the player's language with a spinning star, three
// toys that move about, the baby idling, the sound button with its music notes, the
// language button and the play button that leads to the level screen.

#include "scene/Layer.h"

namespace eng {
class ParticleSystem;
class Sprite;
}  // namespace eng

class Character;

class Main_Screen : public eng::Layer {
public:
    static eng::Scene* scene();
    static Main_Screen* create();
    bool init() override;
    /// Has the level screen's images decoded while the main screen shows: the play button
    /// leads there at once.
    void onEnter() override;

    void Idle_Effect();
    void title_sound();
    void title_sound_off();
    void soundOFF();

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;
    void keyBackClicked() override;

    /// The title image for a language number ("English.png" outside 0 to 10).
    static const char* TitleImageFor(int languageId);
    /// The language number for a two-letter device code (10 for any other code).
    static int LanguageIdForDeviceCode(const std::string& code);

    eng::Sprite* background = nullptr;
    eng::Sprite* title = nullptr;
    eng::Sprite* star = nullptr;
    eng::Sprite* language_button = nullptr;
    eng::Sprite* play_button = nullptr;
    eng::Sprite* sound_button = nullptr;
    eng::Sprite* toy[3] = {nullptr, nullptr, nullptr};
    eng::ParticleSystem* note[3] = {nullptr, nullptr, nullptr};
    eng::ParticleSystem* play_particle = nullptr;
    Character* baby = nullptr;
    bool title_sound_flag = false;

private:
    void fixLanguage();
    void buildLayout();
    void showNotes(bool show);
    eng::Vec2 m_lastTouch;
};
