#include <gtest/gtest.h>

#include <string>

#include "DrawTestSupport.h"
#include "draw/Text.h"

namespace {

TEST(ReplaceAllText, Table) {
    struct Case {
        const char *text, *find, *replacement, *expected;
    };
    const Case cases[] = {
        {"a&&b&c", "&", "", "abc"},
        {"abab", "ab", "x", "xx"},
        {"nothing here", "zz", "y", "nothing here"},
        {"", "a", "b", ""},
        // A replacement that completes an occurrence with the text before it is replaced again,
        // as a search from the beginning finds it.
        {"aab", "ab", "b", "b"},
        {"xaaaay", "aa", "a", "xay"},
        {"aaabbb", "ab", "", ""},
        // Replacements containing the search text are not searched again (that would not end).
        {"a-a", "a", "aa", "aa-aa"},
        {"&x", "&", "&&", "&&x"},
        // Nor are those at least as long as it: this one would grow forever from the start.
        {"aab", "ab", "bbaa", "abbaa"},
        // Nothing to find: unchanged.
        {"abc", "", "x", "abc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReplaceAllText(c.text, c.find, c.replacement), c.expected)
            << c.text << " / " << c.find << " / " << c.replacement;
}

TEST(RemoveAmpersands, EveryAmpersandGoes) {
    EXPECT_EQ(RemoveAmpersands("&&Word"), "Word");
    EXPECT_EQ(RemoveAmpersands("&File"), "File");
    EXPECT_EQ(RemoveAmpersands("Save && &Exit"), "Save  Exit");
    EXPECT_EQ(RemoveAmpersands("&&&&"), "");
    EXPECT_EQ(RemoveAmpersands("plain"), "plain");
}

class EllipsisTest : public ::testing::Test {
protected:
    void SetUp() override { drawtest::MakeSolid(bitmap, 200, 40, clWhite); }
    TCanvas& canvas() { return bitmap.Canvas(); }
    TBitmap bitmap;
};

TEST_F(EllipsisTest, TextThatFitsIsUnchanged) {
    const int width = canvas().TextWidth("Hello world");
    EXPECT_EQ(EllipsisText(canvas(), "Hello world", width), "Hello world");
    EXPECT_EQ(EllipsisText(canvas(), "Hello world", width + 50), "Hello world");
    EXPECT_EQ(EllipsisTextW(canvas(), L"Hello world", width), L"Hello world");
}

TEST_F(EllipsisTest, ShortestPrefixThatReachesTheWidth) {
    ASSERT_LT(canvas().TextWidth("He..."), canvas().TextWidth("Hel..."));
    for (int delta : {0, -1}) {
        const int maxWidth = canvas().TextWidth("Hel...") + delta;
        EXPECT_EQ(EllipsisText(canvas(), "Hello world", maxWidth), "Hel...") << delta;
        EXPECT_EQ(EllipsisTextW(canvas(), L"Hello world", maxWidth), L"Hel...") << delta;
    }
    // One pixel more needs the next character, and the result is then wider than asked.
    const int wider = canvas().TextWidth("Hel...") + 1;
    EXPECT_EQ(EllipsisText(canvas(), "Hello world", wider), "Hell...");
    EXPECT_GT(canvas().TextWidth("Hell..."), wider);
    // Even no room at all keeps the first character.
    EXPECT_EQ(EllipsisText(canvas(), "Hello world", 0), "H...");
}

TEST_F(EllipsisTest, NoShorterPrefixLeavesTheTextUnchanged) {
    // A single character that does not fit.
    EXPECT_EQ(EllipsisText(canvas(), "W", 1), "W");
    EXPECT_EQ(EllipsisTextW(canvas(), L"W", 1), L"W");
    // Two characters: the first one with the dots reaches any small width, even though that is
    // wider than the text itself.
    EXPECT_EQ(EllipsisText(canvas(), "ab", 1), "a...");
}

TEST_F(EllipsisTest, PrefixesEndOnWholeCharacters) {
    const std::string text = "\xC3\xA4\xC3\xB6\xC3\xBC test";  // "äöü test"
    EXPECT_EQ(EllipsisText(canvas(), text, 0), "\xC3\xA4...");
    EXPECT_EQ(EllipsisTextW(canvas(), L"\u00E4\u00F6\u00FC test", 0), L"\u00E4...");
    const int maxWidth = canvas().TextWidth("\xC3\xA4\xC3\xB6...");
    EXPECT_EQ(EllipsisText(canvas(), text, maxWidth), "\xC3\xA4\xC3\xB6...");
}

TEST_F(EllipsisTest, TextWidthW) {
    EXPECT_EQ(TextWidthW(canvas(), L""), 0);
    EXPECT_EQ(TextWidthW(canvas(), L"Hello"), canvas().TextWidth("Hello"));
    EXPECT_GT(TextWidthW(canvas(), L"WW"), TextWidthW(canvas(), L"W"));
}

}  // namespace
