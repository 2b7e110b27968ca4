/*
 * Defines TCanvas's constructor and destructor out of line, both defaulted.
 */
#include "platform/gfx/Canvas.h"

TCanvas::TCanvas() = default;
TCanvas::~TCanvas() = default;
