#pragma once
// The fruit scene's per-fruit data: the strip and drag images, the pop-up's whole fruit,
// halves and quarter pieces, and the pieces fed to the baby, each with the scale it is
// shown at. Indexed by the fruit tag (0 apple, 1 banana, 2 lemon, 3 orange, 4 pear,
// 5 pineapple).

#include "p3_Fruit_View.h"

namespace fruit {

/// How a fruit image is scaled: each axis by k times the horizontal (or vertical) layout
/// factor, or times the uniform scale.
struct Scale {
    float kx = 1.0f;
    bool xUniform = false;
    float ky = 1.0f;
    bool yUniform = false;
};

constexpr Scale Stretched(float k) { return {k, false, k, false}; }
constexpr Scale Uniform(float k) { return {k, true, k, true}; }
/// k·POSX across, ky·POSY up.
constexpr Scale Squeezed(float kx, float ky) { return {kx, false, ky, false}; }
/// Uniform kx across, ky·POSY up.
constexpr Scale UniformAcross(float kx, float ky) { return {kx, true, ky, false}; }

struct FruitRow {
    const char* whole;
    /// The whole fruit's scale when the pop-up opens; unchanged (it keeps whatever an
    /// earlier fruit left) when `setsWholeScale` is false.
    bool setsWholeScale;
    float wholeUniform;
    const char* halves[2];
    Scale halfScale;
    const char* quarters[p3_Fruit_View::kPieces];
    Scale quarterScale;
    const char* feed[p3_Fruit_View::kPieces];
    Scale feedScale;
};

inline const FruitRow kFruits[p3_Fruit_View::kFruitCount] = {
    {"Fruit_Apple.png", false, 1.0f,
     {"Fruit_Apple-Half.png", "Fruit_Apple-Half.png"}, Stretched(1.0f),
     {"Fruit_Apple-Second-Half0.png", "Fruit_Apple-Second-Half1.png", "Fruit_Apple-Second-Half2.png",
      "Fruit_Apple-Second-Half3.png"},
     Stretched(1.0f),
     {"Fruit_Apple_cut_00.png", "Fruit_Apple_cut_01.png", "Fruit_Apple_cut_02.png", "Fruit_Apple_cut_03.png"},
     Stretched(1.0f)},
    {"Fruit_Banana_2.png", true, 0.8f,
     {"Banana_cut_Piece-0.png", "Banana_cut_Piece-1.png"}, Squeezed(0.8f, 0.7f),
     {"Banana-_cut_small_piece.png", "Banana-_cut_small_piece.png", "Banana-_cut_small_piece.png",
      "Banana-_cut_small_piece.png"},
     Stretched(0.6f),
     {"Banana-_cut_small_piece.png", "Banana-_cut_small_piece.png", "Banana-_cut_small_piece.png",
      "Banana-_cut_small_piece.png"},
     UniformAcross(0.7f, 0.7f)},
    {"Fruit_Lemon.png", true, 0.7f,
     {"Fruit_Lemon-Half.png", "Fruit_Lemon-Half.png"}, Squeezed(0.8f, 0.7f),
     {"Fruit_Lemon-second-half-0.png", "Fruit_Lemon-second-half-1.png", "Fruit_Lemon-second-half-2.png",
      "Fruit_Lemon-second-half-3.png"},
     Stretched(0.6f),
     {"Fruit_Lemon_cut_00.png", "Fruit_Lemon_cut_01.png", "Fruit_Lemon_cut_02.png", "Fruit_Lemon_cut_03.png"},
     UniformAcross(0.7f, 0.7f)},
    {"Fruit_Orange.png", false, 1.0f,
     {"Fruit_Oranhe-half.png", "Fruit_Oranhe-half.png"}, Squeezed(0.8f, 0.7f),
     {"Fruit_Orange-second-half-0.png", "Fruit_Orange-second-half-1.png", "Fruit_Orange-second-half-2.png",
      "Fruit_Orange-second-half-3.png"},
     Stretched(0.6f),
     {"Fruit_Orange_cut_00.png", "Fruit_Orange_cut_01.png", "Fruit_Orange_cut_02.png", "Fruit_Orange_cut_03.png"},
     UniformAcross(0.7f, 0.7f)},
    {"Fruit_Pear.png", false, 1.0f,
     {"Fruit_Pear-Half.png", "Fruit_Pear-Half.png"}, Squeezed(0.8f, 0.7f),
     {"Fruit_Pear-second-half-0.png", "Fruit_Pear-second-half-1.png", "Fruit_Pear-second-half-2.png",
      "Fruit_Pear-second-half-3.png"},
     Stretched(0.6f),
     {"Fruit_Pear_cut_00.png", "Fruit_Pear_cut_01.png", "Fruit_Pear_cut_02.png", "Fruit_Pear_cut_03.png"},
     UniformAcross(0.7f, 0.7f)},
    {"Fruit_Pineaple.png", false, 1.0f,
     {"Fruit_Pineaple-half.png", "Fruit_Pineaple-half.png"}, Squeezed(0.8f, 0.7f),
     {"Fruit_Pineaple-Second-half-0.png", "Fruit_Pineaple-Second-half-1.png", "Fruit_Pineaple-Second-half-2.png",
      "Fruit_Pineaple-Second-half-3.png"},
     Stretched(0.6f),
     {"Fruit_Pineple_cut_00.png", "Fruit_Pineple_cut_01.png", "Fruit_Pineple_cut_02.png", "Fruit_Pineple_cut_03.png"},
     Stretched(0.7f)},
};

/// The strip and drag image of fruit `tag`: "Panel_Fruit_%d.png" with %d = tag + 1.
const char* StripImage(int tag);

/// Gives `node` the scale `s`.
void ApplyScale(eng::Node* node, const Scale& s);

}  // namespace fruit
