#pragma once
// The game's process-wide state: the design size, the layout factors every scene places
// its nodes with, and the globals that carry state from one scene to the next. Only one
// scene exists at a time, so plain variables are enough; everything runs on the main thread.

#include "base/Geometry.h"

namespace eng {
class Node;
}

// --- design space and layout factors -------------------------------------------------------

/// The design size, set once at launch to 768 x 1024.
extern eng::Size My_ScreenSize;

/// Horizontal layout factor: scene width over 768 in portrait (1024 in landscape).
float POSX();
/// Vertical layout factor: scene height over 1024 in portrait (768 in landscape).
float POSY();
/// (POSX + POSY) / 2.
float UniformScale();
/// The position of design point (x, y): (POSX * x, POSY * y).
eng::Vec2 DesignPoint(float x, float y);
/// Horizontal scale POSX * k, vertical POSY * k.
void SetStretchedScale(eng::Node* node, float k);
/// Both scales UniformScale() * k.
void SetUniformScale(eng::Node* node, float k);

// --- shared globals ------------------------------------------------------------------------

/// Vertical size of the running scene in percent of the screen height, as the host last asked.
extern float ScalePixels;
/// Current language number (0 to 10 once the main screen has been built).
extern int LanguageID;
/// 1 while the background music is switched on.
extern int sound_flag;
/// The activity scene built last (1 dress-up, 3 cereal bowl, 6 sleep); the baby reads it.
extern int check_last_phase;
/// Feeding cycle: [1] milk, [2] cereal, [3] fruit shown in this cycle; [0] unused.
extern unsigned char p3_select[4];
/// 2 from the level screen, changed by the sleep scene; read by the touch-down menu.
extern int check_phase6_touch;
/// Language pop-up bookkeeping: which screen opened it (1 main screen, 2 level screen).
extern int isopen_multi_lang;
/// Non-zero while the language pop-up is open.
extern int multi_lang_open;
/// The language pop-up opened on the level screen, and the one opened on the main screen.
extern eng::Node* language_level;
extern eng::Node* language;
/// Dress-up choice per clothing slot; -1 means nothing chosen.
extern int PantCheck;
extern int ShoesCheck;
extern int ShockCheck;
extern int TopCheck;
extern int DiperCheck;
/// The baby is in the middle of an expression (one flag for the whole program).
extern bool exp_running;
// NOTE: the care scenes' poke counter `Touch` is declared in TouchCounter.h: its name would
// clash with eng::Touch in every file that uses the engine's namespace.
/// The baby turned sad from waiting in a care scene (0 when the scene is built).
extern bool SadExpreessCall;
/// Set while the tooth-brushing sound may not start again.
extern bool sound_brush;
/// Bath flags, set to false whenever the bath is built.
extern bool shop_comp;    ///< the soap step is done (until the shower starts)
extern bool sampoo_take;  ///< the shampoo bottle is taken from the shelf and not yet sprayed
extern bool sampoo_comp;  ///< the shampoo is sprayed (until the shower starts)
extern bool shower_on;    ///< the shower is running
extern bool water_out;    ///< the tub is emptied
extern bool tool_done;    ///< the tub is emptied (the completion test reads this one)
extern bool toy_use;      ///< a toy went into the water before the tub was emptied

/// Puts every global back to its value at library load (tests start each case from there).
void ResetGlobalState();
