#pragma once
// The bath's fixed data: the layout rows, the toys' places, and where the water drops and
// the foam sit on the baby. Positions are design points, except the foam and the drops,
// which hang on the baby's skeleton and are in its units (the origin at the bottom centre
// of the sitting baby). The rows are placed with PlaceRow (SceneKit.h).

#include "SceneKit.h"
#include "base/Geometry.h"

namespace bath {

inline constexpr LayoutRow kBackground = {"p4_Background.png", {384, 512}, RowScale::Stretched, 0};
inline constexpr LayoutRow kTubBack = {"p4_watertub_obj-01.png", {384, 512}, RowScale::Stretched, 0};
inline constexpr LayoutRow kWaterBack = {"p4_watertub_obj-02.png", {384, 0}, RowScale::Stretched, 0};
inline constexpr LayoutRow kTubFront = {"p4_watertub_obj-03.png", {384, 512}, RowScale::Stretched, 0};
inline constexpr LayoutRow kWaterFront = {"p4_watertub_obj-04.png", {384, 512}, RowScale::Stretched, 4};
inline constexpr LayoutRow kTapKnob = {"p4_watertub_obj-05.png", {56, 462}, RowScale::Uniform, 4};
inline constexpr LayoutRow kPlug = {"p4_watertub_obj-06.png", {686, 581}, RowScale::Uniform, 4};
inline constexpr LayoutRow kTowelPanel = {"p4_Towel_On_Back_Panal.png", {79, 754}, RowScale::Uniform, 5};
inline constexpr LayoutRow kTowel = {"p4_towel.png", {79, 754}, RowScale::Uniform, 10};
inline constexpr LayoutRow kSoap = {"p4_shop.png", {130, 548}, RowScale::Stretched, 3};
inline constexpr LayoutRow kShelfBottle = {"p4_sampoo_obj-01.png", {90, 960}, RowScale::Uniform, 2};
inline constexpr LayoutRow kHandBottle = {"p4_sampoo_obj-02.png", {632, 610}, RowScale::Uniform, 5};
inline constexpr LayoutRow kToyPanel = {"P2_Panal.png", {384, 170}, RowScale::Stretched, 10};
inline constexpr LayoutRow kShowerHead = {"p4_shower.png", {738, 626}, RowScale::Stretched, 3};

/// The shampoo glob on the top of the head (skeleton units).
inline constexpr eng::Vec2 kGlobPoint = {50, 868};

/// Toys [1] to [5] ([0] unused): in the toy panel, floating, lying in the empty tub, and
/// where each one's ripple hangs under it (design units, in the toy).
inline constexpr eng::Vec2 kToyStart[6] = {{0, 0}, {100, 170}, {220, 170}, {360, 170}, {480, 170}, {600, 170}};
inline constexpr eng::Vec2 kPanelToy[6] = {{0, 0}, {100, 170}, {225, 170}, {370, 170}, {495, 170}, {625, 170}};
inline constexpr eng::Vec2 kToyWater[6] = {{0, 0}, {169, 320}, {301, 305}, {468, 330}, {580, 353}, {679, 370}};
inline constexpr eng::Vec2 kToyDry[6] = {{0, 0}, {169, 320}, {301, 280}, {468, 300}, {580, 353}, {679, 370}};
inline constexpr eng::Vec2 kRipple[6] = {{0, 0}, {50, -20}, {60, -20}, {55, -20}, {40, -20}, {30, -20}};

/// Bubbles [1] to [10] on the water.
inline constexpr eng::Vec2 kBubbles[11] = {{0, 0},     {165, 402}, {148, 308}, {72, 274},  {588, 396}, {663, 334},
                                           {567, 265}, {228, 315}, {496, 442}, {264, 440}, {723, 254}};

/// Water drops [1] to [30] that the shower leaves on the baby.
inline constexpr eng::Vec2 kWaterDrops[31] = {
    {0, 0},
    {238, 545},  {193, 490},  {198, 440}, {153, 461},  {102, 393}, {-130, 442}, {-41, 402}, {-56, 522},
    {-158, 483}, {-206, 530}, {-201, 729}, {-163, 703}, {-98, 779}, {-27, 684},  {62, 736},  {153, 785},
    {218, 683},  {58, 638},   {2, 243},   {-38, 212},  {58, 207},  {-115, 302}, {92, 260},  {28, 861},
    {5, 568},    {18, 355},   {228, 490}, {-181, 477}, {193, 724}, {-7, 628},
};

/// Shampoo foam [1] to [50] in the hair. Numbers 40, 48, 49 and 50 have no place and stay
/// at the skeleton origin (so rubbing the hair can paint at most 46 of them).
inline constexpr bool ShampooPlaced(int i) { return i >= 1 && i <= 47 && i != 40; }
inline constexpr eng::Vec2 kShampooFoam[51] = {
    {0, 0},
    {7, 888},   {-27, 861}, {-53, 843}, {-40, 813}, {-10, 813}, {22, 813},  {72, 829},   {82, 853},  {53, 864}, {18, 849},
    {18, 864},  {77, 824},  {108, 823}, {78, 799},  {42, 783},  {12, 783},  {-21, 793},  {-41, 809}, {-67, 818}, {-75, 839},
    {-7, 843},  {-25, 831}, {50, 824},  {43, 839},  {38, 883},  {-28, 888}, {-1, 871},   {75, 841},  {53, 883}, {-30, 831},
    {12, 824},  {27, 824},  {40, 853},  {73, 866},  {-53, 861}, {-43, 868}, {12, 799},   {58, 801},  {103, 844}, {0, 0},
    {0, 796},   {65, 783},  {98, 801},  {113, 844}, {-98, 824}, {72, 783},  {-41, 781},  {0, 0},     {0, 0},    {0, 0},
};

/// Soap foam [1] to [200] over the body, the head and the arms, x -283 to 303 and y 192 to
/// 809, about 40 units apart: a 50-unit square rubbed over the body reaches every one.
inline constexpr eng::Vec2 kSoapFoam[201] = {
    {0, 0},
    {-5, 192}, {20, 200}, {60, 204}, {30, 224}, {3, 245}, {-32, 215}, {-65, 194}, {-5, 254}, {-2, 283}, {0, 309},
    {-243, 192}, {237, 192}, {277, 192}, {-263, 227}, {-223, 227}, {-183, 227}, {-143, 227}, {-103, 227}, {-63, 227}, {97, 227},
    {137, 227}, {177, 227}, {257, 227}, {-243, 262}, {-203, 262}, {-163, 262}, {-123, 262}, {-83, 262}, {-43, 262}, {37, 262},
    {77, 262}, {117, 262}, {157, 262}, {197, 262}, {237, 262}, {-223, 296}, {-183, 296}, {-143, 296}, {-103, 296}, {-63, 296},
    {-23, 296}, {57, 296}, {97, 296}, {137, 296}, {177, 296}, {217, 296}, {-203, 331}, {-163, 331}, {-123, 331}, {-83, 331},
    {-43, 331}, {37, 331}, {77, 331}, {117, 331}, {157, 331}, {197, 331}, {-183, 366}, {-143, 366}, {-103, 366}, {-63, 366},
    {-23, 366}, {17, 366}, {57, 366}, {97, 366}, {137, 366}, {177, 366}, {-163, 401}, {-123, 401}, {-83, 401}, {-43, 401},
    {-3, 401}, {37, 401}, {77, 401}, {117, 401}, {157, 401}, {-143, 436}, {-103, 436}, {-63, 436}, {-23, 436}, {17, 436},
    {57, 436}, {97, 436}, {137, 436}, {177, 436}, {-163, 470}, {-123, 470}, {-83, 470}, {-43, 470}, {-3, 470}, {37, 470},
    {77, 470}, {117, 470}, {157, 470}, {197, 470}, {-183, 505}, {-143, 505}, {-103, 505}, {-63, 505}, {-23, 505}, {17, 505},
    {57, 505}, {97, 505}, {137, 505}, {177, 505}, {217, 505}, {-203, 540}, {-163, 540}, {-123, 540}, {-83, 540}, {-43, 540},
    {-3, 540}, {37, 540}, {77, 540}, {117, 540}, {157, 540}, {197, 540}, {237, 540}, {-223, 575}, {-183, 575}, {-143, 575},
    {-103, 575}, {-63, 575}, {-23, 575}, {17, 575}, {57, 575}, {97, 575}, {137, 575}, {177, 575}, {217, 575}, {257, 575},
    {-243, 610}, {-203, 610}, {-163, 610}, {-123, 610}, {-83, 610}, {-43, 610}, {-3, 610}, {37, 610}, {77, 610}, {117, 610},
    {157, 610}, {197, 610}, {237, 610}, {277, 610}, {-223, 644}, {-183, 644}, {-143, 644}, {-103, 644}, {-63, 644}, {-23, 644},
    {17, 644}, {57, 644}, {97, 644}, {137, 644}, {177, 644}, {217, 644}, {257, 644}, {297, 644}, {-203, 679}, {-163, 679},
    {-123, 679}, {-83, 679}, {-43, 679}, {-3, 679}, {37, 679}, {77, 679}, {117, 679}, {157, 679}, {197, 679}, {237, 679},
    {-183, 714}, {-143, 714}, {-103, 714}, {-63, 714}, {-23, 714}, {17, 714}, {57, 714}, {97, 714}, {137, 714}, {177, 714},
    {217, 714}, {-163, 749}, {-123, 749}, {-83, 749}, {-43, 749}, {-3, 749}, {37, 749}, {77, 749}, {117, 749}, {157, 749},
    {197, 749}, {-143, 784}, {-103, 784}, {-63, 784}, {-23, 784}, {17, 784}, {57, 784}, {97, 784}, {137, 784}, {177, 784},
};

}  // namespace bath
