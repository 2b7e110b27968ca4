// The run-time library and OS layer: string helpers, string lists, streams, temporary names.
#include <gtest/gtest.h>

#include <set>

#include "platform/os/Os.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "tests/support/TestSupport.h"

// Every failure returns the default, -9. Leading spaces and a sign are accepted, trailing
// characters are not, and "$" or "0x" selects hex. Decimal values outside 32-bit range fail, but
// "$FFFFFFFF" is read as 32 bits and gives -1.
TEST(SysUtils, StrToIntDef) {
    struct Case {
        const char* text;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"0", 0},          {"42", 42},          {"-42", -42},        {"+7", 7},
        {"  12", 12},      {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
        {"2147483648", -9}, {"-2147483649", -9}, {"$FF", 255},       {"0x10", 16},
        {"$FFFFFFFF", -1}, {"", -9},            {"-", -9},           {"12a", -9},
        {"1 2", -9},       {"99999999999", -9},
    };
    // The quotes make empty and space-containing inputs visible in a failure message.
    for (const Case& c : cases) EXPECT_EQ(StrToIntDef(c.text, -9), c.expected) << '"' << c.text << '"';
}

// UpperCase and SameText change only ASCII letters: "ä" stays as it is, and "ä" does not match
// "Ä".
TEST(SysUtils, CaseRulesTouchAsciiLettersOnly) {
    EXPECT_EQ(UpperCase("skin2_Title-ä"), "SKIN2_TITLE-ä");
    EXPECT_TRUE(SameText("SKIN2_FormColor", "skin2_formcolor"));
    EXPECT_FALSE(SameText("SKIN2_A", "SKIN2_B"));
    EXPECT_FALSE(SameText("ä", "Ä"));
}

// Name look-ups ignore case and stop at the first match, so "ALPHA=3" is hidden behind "Alpha=1".
// A line without '=' has no name but is still found by IndexOf on the whole text.
TEST(StringList, NameValueItemsAndFirstMatchWins) {
    TStringList list;
    list.Add("Alpha=1");
    list.Add("beta=2");
    list.Add("ALPHA=3");
    list.Add("plain");
    EXPECT_EQ(list.IndexOfName("alpha"), 0);
    EXPECT_EQ(list.Values("ALPHA"), "1");
    EXPECT_EQ(list.Values("Beta"), "2");
    EXPECT_EQ(list.Values("gamma"), "");
    EXPECT_EQ(list.IndexOfName("plain"), -1);
    EXPECT_EQ(list.IndexOf("PLAIN"), 3);
    EXPECT_EQ(list.Names(1), "beta");
    list.Delete(0);
    // Once index 0 is deleted, "ALPHA=3" becomes the first match.
    EXPECT_EQ(list.Values("alpha"), "3");
}

// Read returns the count actually read, which can be short: 4 of 8 here from position 2 of 6.
// ReadBuffer throws on a short read. A negative position throws, while seeking past the end is
// allowed and reads nothing.
TEST(Streams, MemoryStreamReadsWritesAndSeeks) {
    TMemoryStream m;
    m.WriteBuffer("abcdef", 6);
    EXPECT_EQ(m.Size(), 6);
    m.SetPosition(2);
    // Zero-filled, so the 4 bytes read stay NUL-terminated for EXPECT_STREQ.
    char buf[8] = {};
    EXPECT_EQ(m.Read(buf, 8), 4u);
    EXPECT_STREQ(buf, "cdef");
    EXPECT_THROW(m.ReadBuffer(buf, 1), EReadError);
    EXPECT_THROW(m.Seek(-1, TSeekOrigin::soBeginning), EStreamError);
    m.Seek(10, TSeekOrigin::soBeginning);
    EXPECT_EQ(m.Read(buf, 1), 0u);
}

TEST(Streams, FileStreamRoundTripAndOpenErrors) {
    testsupport::ScratchFile file;
    {
        // The block ends out's lifetime before the file is reopened for reading.
        TFileStream out(file.Path(), fmCreate);
        out.WriteBuffer("velskin", 7);
    }
    TFileStream in(file.Path(), fmOpenRead | fmShareDenyNone);
    EXPECT_EQ(in.Size(), 7);
    TMemoryStream copy;
    // A count of 0 copies the whole source here: all 7 bytes arrive.
    copy.CopyFrom(in, 0);
    EXPECT_EQ(std::string(copy.Memory(), copy.Memory() + copy.Size()), "velskin");
    // Another reader and a writer may open the file while it is open for reading.
    TFileStream second(file.Path(), fmOpenRead | fmShareDenyNone);
    TFileStream writer(file.Path(), fmOpenReadWrite);
    // Opening a file that does not exist throws EFOpenError.
    EXPECT_THROW(TFileStream(file.Path() + ".missing", fmOpenRead), EFOpenError);
}

// Size must not move the read position. The bytes follow a pattern (i*7, truncated to a byte), so
// the second read proves it resumed at offset 3.
TEST(Streams, AskingTheSizeKeepsTheReadPosition) {
    testsupport::ScratchFile file;
    std::vector<std::uint8_t> bytes(10000);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
    testsupport::WriteFileBytes(file.Path(), bytes);
    TFileStream in(file.Path(), fmOpenRead | fmShareDenyNone);
    std::uint8_t b[3];
    in.ReadBuffer(b, 3);
    EXPECT_EQ(in.Size(), 10000);
    EXPECT_EQ(in.Position(), 3);
    in.ReadBuffer(b, 3);
    EXPECT_EQ(b[0], bytes[3]);
    EXPECT_EQ(b[2], bytes[5]);
}

// TempDirectory ends with the platform separator, so a file name can be appended directly, as the
// path below does.
TEST(Os, TempNamesAndFiles) {
    std::string dir = os::TempDirectory();
    ASSERT_FALSE(dir.empty());
#ifdef _WIN32
    EXPECT_EQ(dir.back(), '\\');
#else
    EXPECT_EQ(dir.back(), '/');
#endif
    std::set<std::string> names;
    for (int i = 0; i < 100; ++i) {
        std::string g = os::NewGuidString();
        // The GUID text is 38 characters: braces around 8-4-4-4-12 hex groups, with dashes at
        // indexes 9, 14, 19 and 24. Only two of the dashes are checked. 100 calls must give 100
        // distinct strings.
        ASSERT_EQ(g.size(), 38u);
        EXPECT_EQ(g.front(), '{');
        EXPECT_EQ(g.back(), '}');
        EXPECT_EQ(g[9], '-');
        EXPECT_EQ(g[24], '-');
        names.insert(g);
    }
    EXPECT_EQ(names.size(), 100u);

    std::string path = dir + os::NewGuidString();
    EXPECT_FALSE(os::FileExists(path));
    TFileStream(path, fmCreate).WriteBuffer("x", 1);
    EXPECT_TRUE(os::FileExists(path));
    // FileExists is false for a directory even though the directory exists.
    EXPECT_FALSE(os::FileExists(dir));  // a directory is not a file
    EXPECT_TRUE(os::RemoveFile(path));
    EXPECT_FALSE(os::FileExists(path));
    // Removing a file that is already gone returns false rather than throwing.
    EXPECT_FALSE(os::RemoveFile(path));
}

// The path is passed as a UTF-8 std::string containing non-ASCII characters. Create, exist, size
// and remove must all reach the same file.
TEST(Os, UnicodeFileNames) {
    std::string path = os::TempDirectory() + "velskin-皮肤-ä-" + os::NewGuidString() + ".vsk";
    TFileStream(path, fmCreate).WriteBuffer("ok", 2);
    EXPECT_TRUE(os::FileExists(path));
    EXPECT_EQ(TFileStream(path, fmOpenRead).Size(), 2);
    EXPECT_TRUE(os::RemoveFile(path));
}
