// The checks of vsk verify on a loaded skin: what the engine would draw wrongly.
#pragma once

#include <string>
#include <vector>

class TvelSkinReader;

// One readable line per problem; empty when the skin draws as intended.
//  - a frame-defining bitmap is missing or empty: the title bar pieces (the fifth when
//    SKIN2_TITLEFIVESECT is set), the left, right and bottom borders (the third bottom piece when
//    SKIN2_BOTTOMBORDERTHREESECT is set) and the caption buttons;
//  - a strip's width does not divide into its frames: caption buttons 18, check box 6, radio
//    button 4, button 3, tab 2, scroll bar buttons 3 (checked on the strips the skin has);
//  - with SKIN2_TITLEBARNEEDREGION (SKIN2_BOTTOMBORDERNEEDREGION) set, the region rows
//    SKIN2_TITLEBARREGIONMINY..MAXY (SKIN2_BOTTOMREGIONMINY..MAXY) missing, reversed or outside
//    the rows of SKIN2_TITLEBAR1 (SKIN2_FORMBOTTOMBORDER1).
std::vector<std::string> CheckSkin(const TvelSkinReader& reader);
