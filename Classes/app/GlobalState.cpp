/*
 * Holds the globals the scenes share and computes the factors that fit the 768 by 1024 design to
 * the window. The factors ask the director for its size on each call and do not use My_ScreenSize,
 * so a node keeps the scale it was given until it is placed again.
 */
#include "GlobalState.h"
#include "TouchCounter.h"

#include "scene/Director.h"
#include "scene/Node.h"

eng::Size My_ScreenSize;

float ScalePixels = 100.0f;
int LanguageID = 13;
int sound_flag = 1;
int check_last_phase = 0;
unsigned char p3_select[4] = {0, 0, 0, 0};
int check_phase6_touch = 0;
int isopen_multi_lang = 0;
int multi_lang_open = 0;
eng::Node* language_level = nullptr;
eng::Node* language = nullptr;
int PantCheck = -1;
int ShoesCheck = -1;
int ShockCheck = -1;
int TopCheck = -1;
int DiperCheck = -1;
bool exp_running = false;
int Touch = 1;
bool SadExpreessCall = false;
bool sound_brush = false;
bool shop_comp = false;
bool sampoo_take = false;
bool sampoo_comp = false;
bool shower_on = false;
bool water_out = false;
bool tool_done = false;
bool toy_use = false;

float POSX() {
    const eng::Size s = eng::Director::getInstance()->getWinSize();
    // A 768 x 1280 window gives 1 here and 1.25 in POSY, so UniformScale is 1.125. A square window
    // fails the strict test in both functions, and both then divide by 1024.
    return s.width / (s.width < s.height ? 768.0f : 1024.0f);
}

float POSY() {
    const eng::Size s = eng::Director::getInstance()->getWinSize();
    return s.height / (s.width > s.height ? 768.0f : 1024.0f);
}

float UniformScale() { return (POSX() + POSY()) * 0.5f; }

eng::Vec2 DesignPoint(float x, float y) { return {POSX() * x, POSY() * y}; }

void SetStretchedScale(eng::Node* node, float k) {
    node->setScaleX(POSX() * k);
    node->setScaleY(POSY() * k);
}

void SetUniformScale(eng::Node* node, float k) { node->setScale(UniformScale() * k); }

void ResetGlobalState() {
    // These values repeat the initialisers above, so a new global needs an entry in both places.
    // The two node pointers are only set to null; no node is released.
    My_ScreenSize = {};
    ScalePixels = 100.0f;
    LanguageID = 13;
    sound_flag = 1;
    check_last_phase = 0;
    for (unsigned char& f : p3_select) f = 0;
    check_phase6_touch = 0;
    isopen_multi_lang = 0;
    multi_lang_open = 0;
    language_level = nullptr;
    language = nullptr;
    PantCheck = ShoesCheck = ShockCheck = TopCheck = DiperCheck = -1;
    exp_running = false;
    Touch = 1;
    SadExpreessCall = false;
    sound_brush = false;
    shop_comp = sampoo_take = sampoo_comp = shower_on = water_out = tool_done = toy_use = false;
}
