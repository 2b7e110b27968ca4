// Helpers of the canvas suites: which backend a canvas is, pictures of failed pixel tests, and
// pixel maps written as text.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Png.h"
#include "platform/gfx/RasterCanvas.h"
#include "platform/os/Os.h"

namespace gfxtest {

// The raster canvas has exactly known text metrics; the GDI canvas uses real fonts.
inline bool IsRaster(TCanvas& canvas) { return dynamic_cast<TRasterCanvas*>(&canvas) != nullptr; }

// A bitmap of w x h filled with one colour through its canvas.
inline void Fill(TBitmap& bmp, int w, int h, TColor color) {
    bmp.SetSize(w, h);
    bmp.Canvas().Brush().SetColor(color);
    bmp.Canvas().Brush().SetStyle(TBrushStyle::bsSolid);
    bmp.Canvas().FillRect(Rect(0, 0, w, h));
}

// Saves the bitmap as a PNG in the temporary directory when the current test has failed, and
// says where.
inline void DumpIfFailed(const TBitmap& bmp, const std::string& what) {
    if (!::testing::Test::HasFailure() || bmp.Empty()) return;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("velskin-gfx-") + info->test_suite_name() + "-" + info->name() + "-" + what;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') c = '_';
    const std::string path = os::TempDirectory() + name + ".png";
    try {
        SaveBitmapToPng(bmp, path);
        std::printf("Picture of the failed canvas: %s\n", path.c_str());
    } catch (const std::exception& e) {
        std::printf("Could not save %s: %s\n", path.c_str(), e.what());
    }
}

// The bitmap as rows of characters: legend maps colours to characters, '?' for anything else.
inline std::vector<std::string> Map(const TBitmap& bmp, const std::vector<std::pair<TColor, char>>& legend) {
    std::vector<std::string> rows;
    for (int y = 0; y < bmp.Height(); ++y) {
        std::string row;
        for (int x = 0; x < bmp.Width(); ++x) {
            char c = '?';
            for (const auto& [color, ch] : legend)
                if (bmp.Pixel(x, y) == color) c = ch;
            row += c;
        }
        rows.push_back(row);
    }
    return rows;
}

inline std::string Joined(const std::vector<std::string>& rows) {
    std::string s;
    for (const auto& r : rows) s += r + "\n";
    return s;
}

}  // namespace gfxtest
