// Points, sizes and rectangles. Right and Bottom are exclusive.
#pragma once

struct TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const TSize&, const TSize&) = default;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    // Nothing clamps the result: Rect(5, 0, 2, 0).Width() is -3, and IsEmpty reports that
    // rectangle as empty.
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    // Nothing inside: Right <= Left or Bottom <= Top.
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

constexpr TPoint Point(int x, int y) { return {x, y}; }
constexpr TRect Rect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }
// Bounds(10, 20, 30, 40) yields Right 40 and Bottom 60, and Width() gives back 30 because Right is
// exclusive.
constexpr TRect Bounds(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }
