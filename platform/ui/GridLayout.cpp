/*
 * Works out one direction of a grid from a count, a fixed count, a default size, sizes set one by
 * one and a line width. Each position is a sum of Extent values (size plus line): first over the
 * fixed cells, then from the first scrolled cell. Nothing is cached, so Start, IndexAt,
 * LastFullyVisible and MaxFirst are recomputed from the first cell and the pixel extent passed on
 * each call.
 */
#include "platform/ui/GridLayout.h"

#include <algorithm>

void TGridAxis::SetCount(int value) {
    FCount = std::max(value, 0);
    // Keeps at least one scrolled cell where there are cells: with 3 cells the fixed count is at
    // most 2.
    FFixedCount = std::min(FFixedCount, std::max(FCount - 1, 0));
    // Sizes past the new count are dropped, so cells added later start at the default again.
    if (FSizes.size() > static_cast<std::size_t>(FCount)) FSizes.resize(static_cast<std::size_t>(FCount));
}

void TGridAxis::SetFixedCount(int value) { FFixedCount = std::clamp(value, 0, std::max(FCount - 1, 0)); }

void TGridAxis::SetDefaultSize(int value) {
    FDefaultSize = std::max(value, 0);
    FSizes.clear();
}

int TGridAxis::Size(int index) const {
    if (index < 0 || index >= FCount) return 0;
    const auto i = static_cast<std::size_t>(index);
    // Unset entries are -1 (SetSize pads with -1), so only entries of 0 or more override the
    // default.
    return i < FSizes.size() && FSizes[i] >= 0 ? FSizes[i] : FDefaultSize;
}

void TGridAxis::SetSize(int index, int value) {
    if (index < 0 || index >= FCount) return;
    const auto i = static_cast<std::size_t>(index);
    if (FSizes.size() <= i) FSizes.resize(i + 1, -1);
    FSizes[i] = std::max(value, 0);
}

int TGridAxis::FixedExtent() const {
    int extent = 0;
    for (int i = 0; i < FFixedCount; ++i) extent += Extent(i);
    return extent;
}

// E.g. one fixed cell and extents of 25: Start(3, 2) is 25 + 25 = 50, and Start(1, 2) is -1
// because cell 1 is scrolled out.
int TGridAxis::Start(int index, int first) const {
    if (index < FFixedCount) {
        int pos = 0;
        for (int i = 0; i < index; ++i) pos += Extent(i);
        return pos;
    }
    if (index < first) return -1;
    int pos = FixedExtent();
    for (int i = first; i < index; ++i) pos += Extent(i);
    return pos;
}

int TGridAxis::IndexAt(int pos, int first) const {
    if (pos < 0) return -1;
    int start = 0;
    for (int i = 0; i < FFixedCount; ++i) {
        start += Extent(i);
        if (pos < start) return i;
    }
    // Scrolled cells before first are skipped, so positions past the fixed part count from first.
    for (int i = std::max(first, FFixedCount); i < FCount; ++i) {
        start += Extent(i);
        if (pos < start) return i;
    }
    return -1;
}

int TGridAxis::LastFullyVisible(int first, int extent) const {
    int end = FixedExtent();
    int last = first;
    for (int i = first; i < FCount; ++i) {
        end += Extent(i);
        if (end > extent) break;
        last = i;
    }
    return std::min(last, FCount - 1);
}

int TGridAxis::MaxFirst(int extent) const {
    const int room = extent - FixedExtent();
    int used = 0;
    int first = FCount;
    // Takes cells from the end while they fit beside the fixed part. E.g. 5 cells, 1 fixed,
    // extents 25, extent 80: room is 55, cells 4 and 3 fit, so the result is 3.
    while (first > FFixedCount && used + Extent(first - 1) <= room) {
        used += Extent(first - 1);
        --first;
    }
    // Nothing fits at all: the last cell is still the end of the range.
    return std::clamp(first, FFixedCount, std::max(FCount - 1, FFixedCount));
}
