#pragma once
// Every activity scene the level screen can start.

#include "Phase_1_DRESSUP.h"
#include "P2_Hidden_Obj.h"
#include "Phase_3_Flake_View.h"
#include "p3_Fruit_View.h"
#include "P3_Milk_View.h"
#include "P4_Bath_View.h"
#include "P5_CleanUp_view.h"
#include "Phase6_sleep_view.h"
