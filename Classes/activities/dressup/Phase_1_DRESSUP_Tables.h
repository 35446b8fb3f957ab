#pragma once
// The dress-up's fixed data: the five clothing categories with their strips, images,
// voices and drop targets, the room's props, the baby's parts, the pants fit per item and
// the praise voices. Positions are design points (the baby's in its containers' spaces).

#include "base/Geometry.h"

namespace dressup {

enum Category { kDiaper, kTop, kPants, kSocks, kShoes, kCategoryCount };

/// Ten items in every strip, after its "none" entry.
constexpr int kItemsPerStrip = 10;
/// The tool menus sit this high in their strip's content (which is lowered by 440).
constexpr float kToolMenuY = 475;
constexpr float kStripOffsetY = -440;
/// Where unused drag sprites wait, far off-screen.
constexpr float kParkedX = 10000;
constexpr float kParkedY = 151565;
/// A pick starts a drag only once the finger is this far above where it landed.
constexpr float kDragThreshold = 30;
/// The recorded touch x must lie strictly inside this band for a button or tool to react.
constexpr float kActionMinX = 100;
constexpr float kActionMaxX = 668;

struct CategoryRow {
    const char* button;  // the category button in the left column
    int buttonTag;
    int noneTag;
    int firstItemTag;
    const char* toolImage;  // "%d" is the item number 0-9
    const char* wornImage;
    const char* dragImage;  // what the drag sprite shows once item n is picked
    // The drag sprite before the first pick.
    const char* dragStartImage;
    float dragScale;
    // The tool strip.
    eng::Vec2 stripPosition;
    float openX;
    float parkedX;
    // The voice the category's first opening asks for, 0.5 s later.
    const char* promptTimer;
    const char* promptVoice;
    const char* sparkle;
    // The sprite the baby wears: where, how big, and how wide the drop box above a finger is.
    eng::Vec2 wornPosition;
    float wornScaleX;
    float wornScaleY;
    float dropWidth;
};

inline constexpr CategoryRow kCategories[kCategoryCount] = {
    {"Diper_Phase1.png", 1, 10, 11, "Diper_Tool_Phase1_0%d.png", "diper _phase1_0%d.png", "diper _phase1_0%d.png",
     "diper _phase1_0%d.png", 1.0f, {120, 120}, 900, -1850, "diperVocalhelp", "let's change the diaper .mp3",
     "sparkle for diaper.mp3", {190, 223}, 1.07f, 1.07f, 50},
    {"Top_Phase1.png", 2, 21, 22, "Top_Tool_Phase1_0%d.png", "Top_phase1_0%d.png", "Top_phase1_0%d.png",
     "diper _phase1_0%d.png", 1.0f, {120, 120}, 730, -1680, "topVocalhelp", "choose the t-shirt for the baby .mp3",
     "sparkle for t-shirt.mp3", {189, 281}, 1.0f, 1.0f, 50},
    {"Pants_Phase1.png", 3, 32, 33, "Pant_Tool_Phase1_0%d.png", "pants _phase1_0%d.png", "Pant_Tool_Phase1_0%d.png",
     "Pant_Tool_Phase1_0%d.png", 2.1f, {120, 120}, 1150, -11050, "pantVocalhelp",
     "pick matching pants with t-shirt for the baby .mp3", "sparkle for pant.mp3", {189, 216}, 0.95f, 0.95f, 50},
    {"Socke_Phase1.png", 4, 43, 44, "Shocks_Tool_Phase1_0%d.png", "Shocks _phase1_0%d.png", "Shocks _phase1_0%d.png",
     "Shocks_Tool_Phase1_0%d.png", 1.2f, {110, 120}, 1050, -11050, "shockVocalhelp",
     "now select a nice pair of sock for the baby .mp3", "sparkle for socks.mp3", {197, 209}, 1.05f, 1.0f, 550},
    {"Shoe_Phase1.png", 5, 54, 55, "Shoes_Tool_Phase1_0%d.png", "Shoes _phase1_0%d.png", "Shoes _phase1_0%d.png",
     "Shoes _phase1_0%d.png", 1.25f, {110, 120}, 1150, -11070, "shoeVocalhelp",
     "now choose the nice pair of shoes for the baby .mp3", "sparkle for shoes.mp3", {197, 211}, 1.05f, 1.05f, 550},
};

/// The drag sprites start showing item 1 of their start image.
constexpr int kDragStartItem = 1;
/// Scale of the "none" entry and of the items in a strip, and the gap between entries.
constexpr float kNoneScale = 0.45f;
constexpr float kItemScale = 0.85f;
constexpr float kEntrySpacing = 50;

/// How each pair of pants sits on the baby (body space).
struct PantsFit {
    eng::Vec2 position;
    float scaleX;
    float scaleY;
};
inline constexpr PantsFit kPantsFit[kItemsPerStrip] = {
    {{189, 216}, 0.95f, 1.05f}, {{195, 206}, 1.0f, 1.0f},   {{185, 230}, 1.0f, 1.0f},   {{192, 212}, 0.95f, 0.95f},
    {{192, 210}, 0.98f, 0.98f}, {{192, 210}, 0.95f, 1.05f}, {{192, 210}, 0.95f, 1.05f}, {{189, 216}, 0.95f, 0.95f},
    {{189, 216}, 0.95f, 0.95f}, {{189, 216}, 0.95f, 0.95f},
};

/// Praise voices by random index (0-6): the diaper's, the top's, and those of the rest.
inline constexpr const char* kPraiseDiaper[7] = {"awesome .mp3",      "beautiful .mp3", "fantastic .mp3",
                                                 "hmhm good .mp3",    "hmmm suitable .mp3", "wow .mp3",
                                                 "very good .mp3"};
inline constexpr const char* kPraiseTop[7] = {"awesome .mp3",   "beautiful .mp3", "nice color .mp3",
                                              "it's nice t- shirt .mp3", "it's lovely .mp3", "wow .mp3",
                                              "very good .mp3"};
inline constexpr const char* kPraiseOther[7] = {"awesome .mp3",     "beautiful .mp3", "nice color .mp3",
                                                "nice choice .mp3", "it's lovely .mp3", "wow .mp3",
                                                "very good .mp3"};

/// The room's props, drawn under the baby.
struct Prop {
    const char* image;
    eng::Vec2 position;
    int z;
    bool visible;
};
inline constexpr Prop kProps[] = {
    {"Toy_phase1-1.png", {193, 334}, 2, true},  {"Toy_phase1-2.png", {0, 0}, 0, false},
    {"Toy_phase1-3.png", {80, 252}, 2, true},   {"Toy_phase1-4.png", {316, 434}, 0, true},
    {"Toy_phase1-5.png", {384, 512}, 2, true},  {"Toy_phase1-6.png", {518, 831}, 0, true},
    {"Toy_phase1-7.png", {618, 263}, 1, true},  {"Toy_phase1-8.png", {715, 335}, 2, true},
    {"Toy_phase1-9.png", {503, 413}, 0, true},  {"Toy_phase1-10.png", {684, 478}, 2, true},
    {"Toy_phase1-11.png", {691, 794}, 0, true}, {"Basket_Phase1.png", {65, 409}, 0, true},
    {"Chair_Phase1.png", {691, 447}, 0, true},  {"Floor-sheet_Phase1.png", {371, 226}, 0, true},
};

/// A part of the baby in its container.
struct Part {
    const char* image;
    eng::Vec2 position;
    int z;
};
/// In the body container.
inline constexpr Part kBodyParts[] = {
    {"body.png", {190, 268}, 0},   {"hand_L.png", {116, 324}, -1}, {"hand_R.png", {269, 320}, -1},
    {"leg_L.png", {113, 214}, 3}, {"leg_R.png", {268, 216}, 3},
};
/// In the face container, in drawing order. The eyeballs and the lids are picked out by
/// index: they follow the finger and blink.
inline constexpr Part kFaceParts[] = {
    {"face.png", {178, 124}, 0},           {"hair1.png", {176, 253}, 0},         {"L_eyebrow.png", {116, 175}, 0},
    {"R_eyebrow.png", {242, 180}, 0},      {"L_eye_whitepart.png", {111, 128}, 0}, {"R_eye_white_part.png", {243, 128}, 0},
    {"L_eye_boll.png", {112, 120}, 0},     {"R_eyeboll.png", {240, 120}, 0},     {"L_eyeshadow.png", {115, 130}, 0},
    {"R_eyeshadow.png", {240, 130}, 0},    {"L_eye_less.png", {111, 132}, 0},    {"R_eye_less.png", {243, 131}, 0},
    {"nose.png", {181, 89}, 0},            {"Lips_happy.png", {179, 49}, 0},     {"left_ear.png", {49, 94}, -1},
    {"right_ear.png", {310, 99}, -1},
};
constexpr int kLeftEyeball = 6;
constexpr int kRightEyeball = 7;
constexpr int kLeftLid = 10;
constexpr int kRightLid = 11;

inline constexpr const char* kLeftBlink[4] = {"L_eye_less.png", "L_eye_ani_1.png", "L_eye_ani_2.png",
                                              "L_eye_less.png"};
inline constexpr const char* kRightBlink[4] = {"R_eye_less.png", "R_eye_ani_1.png", "R_eye_ani_2.png",
                                               "R_eye_less.png"};

}  // namespace dressup
