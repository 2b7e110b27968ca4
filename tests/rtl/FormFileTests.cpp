// The text form-file format: parsing into a tree, errors with line and column, writing back.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "platform/rtl/FormFile.h"
#include "platform/rtl/Streams.h"

namespace {

using V = TFormValue;

// The single property of "object A: TA / <line> / end".
TFormValue ValueOf(const std::string& propertyLine) {
    const TFormObject obj = ParseFormFile("object A: TA\n  " + propertyLine + "\nend\n", "t.vfm");
    // EXPECT instead of ASSERT because the helper must still return a value; streaming the line
    // names the failing case.
    EXPECT_EQ(obj.Properties.size(), 1u) << propertyLine;
    // With no property a default value is returned, so the caller's comparison fails instead of
    // indexing an empty vector.
    return obj.Properties.empty() ? TFormValue() : obj.Properties[0].Value;
}

// Narrows each int with static_cast, so values above 255 keep only their low eight bits; it lets
// tests write byte lists without casts.
std::vector<std::uint8_t> Bytes(std::initializer_list<int> b) {
    std::vector<std::uint8_t> r;
    for (int x : b) r.push_back(static_cast<std::uint8_t>(x));
    return r;
}

}  // namespace

// One root that uses every plain value kind, a value spread over two lines, a named child and a
// child with no name.
TEST(FormFile, ParsesTheExampleDialog) {
    const char* text =
        "object HostDialog: THostDialog\n"
        "  Left = 100\n"
        "  Caption = '\xE6\x8F\x90\xE7\xA4\xBA'\n"
        "  Font.Height = -12\n"
        "  BorderStyle = bsDialog\n"
        "  BorderIcons = [biSystemMenu, biMinimize]\n"
        "  Lines.Strings = ('one' 'two')\n"
        "  SkinData = {0A1B\n"
        "    2C}\n"
        "  object Button1: TButton\n"
        "    Caption = 'OK'\n"
        "  end\n"
        "  object TTimer\n"
        "  end\n"
        "end\n";
    const TFormObject obj = ParseFormFile(text, "dlg.vfm");
    EXPECT_EQ(obj.Name, "HostDialog");
    EXPECT_EQ(obj.ClassName, "THostDialog");
    // Listed in file order, which shows properties stay in the order they appear; SkinData joins
    // "0A1B" and "2C" from two lines into three bytes.
    const std::vector<std::pair<std::string, TFormValue>> expected = {
        {"Left", V::Integer(100)},
        {"Caption", V::String("\xE6\x8F\x90\xE7\xA4\xBA")},
        {"Font.Height", V::Integer(-12)},
        {"BorderStyle", V::Ident("bsDialog")},
        {"BorderIcons", V::Set({"biSystemMenu", "biMinimize"})},
        {"Lines.Strings", V::List({V::String("one"), V::String("two")})},
        {"SkinData", V::Binary(Bytes({0x0A, 0x1B, 0x2C}))},
    };
    ASSERT_EQ(obj.Properties.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(obj.Properties[i].Name, expected[i].first);
        EXPECT_EQ(obj.Properties[i].Value, expected[i].second) << expected[i].first;
        EXPECT_EQ(obj.Properties[i].Line, static_cast<int>(i) + 2);
        EXPECT_EQ(obj.Properties[i].Column, 3);
    }
    ASSERT_EQ(obj.Children.size(), 2u);
    EXPECT_EQ(obj.Children[0].Name, "Button1");
    EXPECT_EQ(obj.Children[0].ClassName, "TButton");
    EXPECT_EQ(obj.Children[0].Line, 10);
    ASSERT_EQ(obj.Children[0].Properties.size(), 1u);
    EXPECT_EQ(obj.Children[0].Properties[0].Value, V::String("OK"));
    // "object TTimer" with no colon gives an empty Name and takes the single word as the class.
    EXPECT_EQ(obj.Children[1].Name, "");
    EXPECT_EQ(obj.Children[1].ClassName, "TTimer");
}

TEST(FormFile, ValueTable) {
    // Kept in a double so the 1e300 case compares against exactly the value a double literal
    // gives.
    const double big = 1e300;
    // Integers are 64-bit: 2147483648 still parses as an integer, "-$8000000000000000" reaches
    // INT64_MIN only through the minus, #n adds code points as UTF-8, '' inside quotes is one
    // quote, and "end" or "object" may name a property.
    const struct {
        const char* line;
        TFormValue expected;
    } cases[] = {
        {"P = 0", V::Integer(0)},
        {"P = 2147483648", V::Integer(2147483648LL)},
        {"P = -12", V::Integer(-12)},
        {"P = $7F", V::Integer(127)},
        {"P = $ffffffff", V::Integer(0xFFFFFFFFLL)},
        {"P = -$10", V::Integer(-16)},
        {"P = 9223372036854775807", V::Integer(INT64_MAX)},
        {"P = -9223372036854775808", V::Integer(INT64_MIN)},
        {"P = $7FFFFFFFFFFFFFFF", V::Integer(INT64_MAX)},
        {"P = -$8000000000000000", V::Integer(INT64_MIN)},
        {"P = 1.5", V::FloatValue(1.5)},
        {"P = -0.25", V::FloatValue(-0.25)},
        {"P = 2e3", V::FloatValue(2000)},
        {"P = 1.0E-3", V::FloatValue(0.001)},
        {"P = 1e300", V::FloatValue(big)},
        {"P = ''", V::String("")},
        {"P = 'it''s'", V::String("it's")},
        {"P = ''''", V::String("'")},
        {"P = 'one'#13#10'two'", V::String("one\r\ntwo")},
        {"P = #65#$42'c'", V::String("ABc")},
        {"P = #$4E2D#25991", V::String("\xE4\xB8\xAD\xE6\x96\x87")},  // 中文
        {"P = #$1F600", V::String("\xF0\x9F\x98\x80")},
        {"P = #0", V::String(std::string(1, '\0'))},
        {"P = 'ab' + 'cd'", V::String("abcd")},
        {"P = 'a // not a comment'", V::String("a // not a comment")},
        {"P = '\xE7\x95\x8C\xE9\x9D\xA2'  // comment", V::String("\xE7\x95\x8C\xE9\x9D\xA2")},
        {"P = True", V::Boolean(true)},
        {"P = false", V::Boolean(false)},
        {"P = bsDialog", V::Ident("bsDialog")},
        {"P = _x1", V::Ident("_x1")},
        {"P = []", V::Set({})},
        {"P = [ a ,b,c ]", V::Set({"a", "b", "c"})},
        {"P = ()", V::List({})},
        {"P = (1 'x' [a] (True) {FF})",
         V::List({V::Integer(1), V::String("x"), V::Set({"a"}), V::List({V::Boolean(true)}), V::Binary(Bytes({0xFF}))})},
        {"P = {}", V::Binary({})},
        {"P = <>", V::CollectionValue({})},
        {"P = < >", V::CollectionValue({})},
        {"P = { 00 ff 7a }", V::Binary(Bytes({0x00, 0xFF, 0x7A}))},
        {"Font.Style.Bold = 1", V::Integer(1)},
        {"P=1", V::Integer(1)},
        {"end = 1", V::Integer(1)},
        {"object = 2", V::Integer(2)},
    };
    // Each case goes through ValueOf; the streamed line identifies which row failed.
    for (const auto& c : cases) EXPECT_EQ(ValueOf(c.line), c.expected) << c.line;
}

// CRLF endings; a string may continue after '+' across a blank line and a comment, and (), [] and
// {} may span lines.
TEST(FormFile, ValuesMaySpanLinesInsideBracketsAndAfterPlus) {
    const char* text =
        "object A: TA\r\n"
        "  S = 'one' +\r\n"
        "      'two' + // joined\r\n"
        "\r\n"
        "      #33\r\n"
        "  L = (\r\n"
        "    'a'\r\n"
        "    // comment inside a list\r\n"
        "    'b')\r\n"
        "  Q = [x,\r\n"
        "       y]\r\n"
        "  B = {01 02\r\n"
        "       03}\r\n"
        "  N = 5\r\n"
        "end";
    const TFormObject obj = ParseFormFile(text, "t.vfm");
    ASSERT_EQ(obj.Properties.size(), 5u);
    // 'one' + 'two' + #33 joins into one string, #33 adding the character with code 33, "!".
    EXPECT_EQ(obj.Properties[0].Value, V::String("onetwo!"));
    EXPECT_EQ(obj.Properties[1].Value, V::List({V::String("a"), V::String("b")}));
    EXPECT_EQ(obj.Properties[2].Value, V::Set({"x", "y"}));
    EXPECT_EQ(obj.Properties[3].Value, V::Binary(Bytes({1, 2, 3})));
    EXPECT_EQ(obj.Properties[4].Value, V::Integer(5));
    // CRLF counts as one line break: counting from the header, "N = 5" is the fourteenth line,
    // with the blank line and the comment line included.
    EXPECT_EQ(obj.Properties[4].Line, 14);
}

// The byte order mark is skipped, a tab counts as indent, keywords match in any case, and comments
// may stand before, after and beside the objects.
TEST(FormFile, ByteOrderMarkBlankLinesCommentsAndCaseOfKeywords) {
    const char* text =
        "\xEF\xBB\xBF// a dialog\n"
        "\n"
        "OBJECT a: TA // the root\n"
        "\tP = 1\n"
        "  Object b: TB\n"
        "  END\n"
        "End\n"
        "\n"
        "// trailing comment";
    const TFormObject obj = ParseFormFile(text, "t.vfm");
    EXPECT_EQ(obj.Name, "a");
    EXPECT_EQ(obj.Line, 3);
    ASSERT_EQ(obj.Children.size(), 1u);
    EXPECT_EQ(obj.Children[0].ClassName, "TB");
}

TEST(FormFile, ErrorTable) {
    // Errors at the end of the text point just past the last newline, as with "// nothing\n\n" at
    // 3:1; a missing 'end' is reported there too.
    const struct {
        const char* text;
        int line;
        int column;
        const char* what;  // a part of the message
    } cases[] = {
        {"", 1, 1, "holds no object"},
        {"// nothing\n\n", 3, 1, "holds no object"},
        {"thing A: TA\nend\n", 1, 1, "expected 'object'"},
        {"object\nend\n", 1, 7, "expected an object name"},
        {"object A:\nend\n", 1, 10, "expected a class name"},
        {"object A: TA extra\nend\n", 1, 14, "expected the end of the line"},
        {"object A: TA\n  P = 1\n", 3, 1, "missing 'end' of object 'A' started at line 1"},
        {"object A: TA\n  object B: TB\n  end\n", 4, 1, "missing 'end'"},
        {"object A: TA\nend\nend\n", 3, 1, "after the end of the root object"},
        {"object A: TA\nend\nobject B: TB\nend\n", 3, 1, "after the end of the root object"},
        {"object A: TA\n  P 1\nend\n", 2, 5, "expected '='"},
        {"object A: TA\n  P. = 1\nend\n", 2, 5, "property name after '.'"},
        {"object A: TA\n  P =\nend\n", 2, 6, "expected a value, found end of line"},
        {"object A: TA\n  P = 1 2\nend\n", 2, 9, "expected the end of the line"},
        {"object A: TA\n  = 1\nend\n", 2, 3, "expected a property, 'object' or 'end'"},
        {"object A: TA\n  P = 'abc\nend\n", 2, 7, "unterminated string"},
        {"object A: TA\n  P = 'ab''\nend\n", 2, 7, "unterminated string"},
        {"object A: TA\n  P = #\nend\n", 2, 8, "expected a code point"},
        {"object A: TA\n  P = #$110000\nend\n", 2, 14, "code point out of range"},
        {"object A: TA\n  P = #55296\nend\n", 2, 13, "surrogate"},
        {"object A: TA\n  P = 'a\xFF'\nend\n", 2, 9, "invalid UTF-8"},
        {"object A: TA\n  P = '\xE4\xB8'\nend\n", 2, 8, "invalid UTF-8"},
        {"object A: TA\n  P = 'a' +\nend\n", 3, 1, "expected a string after '+'"},
        {"object A: TA\n  P = 9223372036854775808\nend\n", 2, 7, "integer out of range"},
        {"object A: TA\n  P = -9223372036854775809\nend\n", 2, 7, "integer out of range"},
        {"object A: TA\n  P = $10000000000000000\nend\n", 2, 24, "integer out of range"},
        {"object A: TA\n  P = 1e999\nend\n", 2, 7, "out of range"},
        {"object A: TA\n  P = 12ab\nend\n", 2, 9, "invalid number"},
        {"object A: TA\n  P = -\nend\n", 2, 8, "expected digits after '-'"},
        {"object A: TA\n  P = $\nend\n", 2, 8, "expected hex digits after '$'"},
        {"object A: TA\n  P = [a b]\nend\n", 2, 10, "expected ',' or ']'"},
        {"object A: TA\n  P = [a,]\nend\n", 2, 10, "expected an identifier in the set"},
        {"object A: TA\n  P = [1]\nend\n", 2, 8, "expected an identifier in the set"},
        {"object A: TA\n  P = [a,\n", 3, 1, "end of file in the set started at line 2"},
        {"object A: TA\n  P = [a\n", 3, 1, "end of file in the set started at line 2"},
        {"object A: TA\n  P = ('a'\nend\n", 4, 1, "end of file in the list started at line 2"},
        {"object A: TA\n  P = (=)\nend\n", 2, 8, "expected a value"},
        {"object A: TA\n  P = {0A1}\nend\n", 2, 11, "odd number of hex digits"},
        {"object A: TA\n  P = {0G}\nend\n", 2, 9, "odd number of hex digits"},
        {"object A: TA\n  P = {zz}\nend\n", 2, 8, "expected hex digits or '}'"},
        {"object A: TA\n  P = {00\n  Q = 1\nend\n", 3, 3, "expected hex digits or '}'"},
        {"object A: TA\n  P = {00\n", 3, 1, "end of file in the binary data started at line 2"},
        {"object A: TA\r\n  P = 1\r\n  Q = ?\r\nend\r\n", 3, 7, "found '?'"},
        {"object A: TA\r  P = 1\r  Q = \x01\rend\r", 3, 7, "found character #1"},
        {"object A: TA\n  P = <item\n  end>\nend\n", 2, 8, "expected the end of the line"},
        {"object A: TA\n  P = <\n    thing\n    end>\nend\n", 3, 5, "expected 'item' or '>'"},
        {"object A: TA\n  P = <\n    item\n      X 1\n    end>\nend\n", 4, 9, "expected '='"},
        {"object A: TA\n  P = <\n    item\n    end x\nend\n", 4, 9, "expected the end of the line"},
        {"object A: TA\n  P = <\n    item\n", 4, 1, "missing 'end' of the collection item started at line 3"},
        {"object A: TA\n  P = <\n    item\n    end\n", 5, 1, "end of file in the collection started at line 2"},
        {"object A: TA\n  P = <\n    item\n      [\n    end>\nend\n", 4, 7, "expected a property or 'end'"},
    };
    for (const auto& c : cases) {
        try {
            ParseFormFile(c.text, "bad.vfm");
            // ADD_FAILURE records the miss but lets the loop go on with the other cases.
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const EFormFileError& e) {
            EXPECT_EQ(e.FileName(), "bad.vfm");
            EXPECT_EQ(e.Line(), c.line) << c.text << "\n" << e.what();
            EXPECT_EQ(e.Column(), c.column) << c.text << "\n" << e.what();
            // The fragment is searched in What(); the "file(line:column): " prefix is checked on
            // what() below.
            EXPECT_NE(e.What().find(c.what), std::string::npos) << c.text << "\n" << e.what();
            const std::string prefix =
                "bad.vfm(" + std::to_string(c.line) + ":" + std::to_string(c.column) + "): ";
            EXPECT_EQ(std::string(e.what()).substr(0, prefix.size()), prefix);
        }
    }
}

// Collections of items, one with a property named end and a nested empty collection, then a
// property after the closing '>'.
TEST(FormFile, Collections) {
    const char* text =
        "object A: TA\n"
        "  Skins = <\n"
        "    item\n"
        "      SkinFile = 'blue.skn'\n"
        "      SkinData = {0102}\n"
        "    end\n"
        "    item\n"
        "      end = 1 // a property called end\n"
        "      Inner = <\n"
        "        item\n"
        "        end>\n"
        "    end\n"
        "    item\n"
        "    end\n"
        "  >\n"
        "  After = 2\n"
        "end\n";
    const TFormObject obj = ParseFormFile(text, "c.vfm");
    ASSERT_EQ(obj.Properties.size(), 2u);
    const TFormValue& skins = obj.Properties[0].Value;
    ASSERT_EQ(skins.Kind, TFormValueKind::Collection);
    ASSERT_EQ(skins.Collection.size(), 3u);
    // Line and Column are 0 here while the parsed properties carry real positions, so these
    // comparisons hold only if property equality ignores them.
    const std::vector<TFormProperty> first = {{"SkinFile", V::String("blue.skn"), 0, 0},
                                              {"SkinData", V::Binary(Bytes({1, 2})), 0, 0}};
    EXPECT_EQ(skins.Collection[0].Properties, first);
    EXPECT_EQ(skins.Collection[0].Line, 3);
    // A default item stands for "item" followed straight by "end>", an item with no properties.
    TFormItem empty;
    // "end = 1" is read as a property because '=' follows it, not as the end of the item.
    const std::vector<TFormProperty> second = {{"end", V::Integer(1), 0, 0},
                                               {"Inner", V::CollectionValue({empty}), 0, 0}};
    EXPECT_EQ(skins.Collection[1].Properties, second);
    EXPECT_TRUE(skins.Collection[2].Properties.empty());
    EXPECT_EQ(obj.Properties[1].Value, V::Integer(2));
    // "After = 2" is the sixteenth line of the text, after the fourteen lines of the collection.
    EXPECT_EQ(obj.Properties[1].Line, 16);
    // The written text of the parsed tree must parse back into an equal tree.
    EXPECT_EQ(ParseFormFile(WriteFormFile(obj), "c2.vfm"), obj);
}

TEST(FormFile, DeepNestingIsAnErrorNotACrash) {
    std::string objects;
    // 100000 headers with no 'end'; the error must come at the first header past FormFileMaxDepth,
    // before the end of the text.
    for (int i = 0; i < 100000; ++i) objects += "object A: TA\n";
    std::string lists = "object A: TA\n  P = " + std::string(100000, '(');
    std::string collections = "object A: TA\n  P = <\n";
    for (int i = 0; i < 1000; ++i) collections += "item\nP = <\n";
    const struct {
        std::string text;
        int line;
        const char* what;
    } cases[] = {
        {objects, FormFileMaxDepth + 1, "objects nest too deeply"},
        {lists, 2, "lists nest too deeply"},
        {collections, 2 * FormFileMaxDepth, "collections nest too deeply"},
    };
    for (const auto& c : cases) {
        try {
            ParseFormFile(c.text, "deep.vfm");
            ADD_FAILURE() << c.what;
        } catch (const EFormFileError& e) {
            EXPECT_EQ(e.Line(), c.line);
            EXPECT_NE(e.What().find(c.what), std::string::npos) << e.what();
        }
    }
    // The deepest nesting allowed still parses.
    std::string ok;
    // FormFileMaxDepth objects each holding the next, then as many 'end' lines to close them.
    for (int i = 0; i < FormFileMaxDepth; ++i) ok += "object A: TA\n";
    for (int i = 0; i < FormFileMaxDepth; ++i) ok += "end\n";
    const TFormObject root = ParseFormFile(ok, "ok.vfm");
    // Starts at 1 to count the root; the loop adds one per level by following the first child.
    int depth = 1;
    for (const TFormObject* o = &root; !o->Children.empty(); o = &o->Children[0]) ++depth;
    EXPECT_EQ(depth, FormFileMaxDepth);
}

// Every proper prefix of a valid file must raise EFormFileError and never parse or crash.
TEST(FormFile, EveryTruncationOfAValidFileFailsCleanly) {
    const std::string text =
        "object HostDialog: THostDialog\n"
        "  Caption = 'a''b'#13'\xE6\x8F\x90' + 'c'\n"
        "  N = -$1F\n"
        "  F = 1.5e3\n"
        "  S = [x, y]\n"
        "  L = ('one' (2) [z])\n"
        "  B = {0A1B\n"
        "    2C}\n"
        "  object Button1: TButton\n"
        "  end\n"
        "end\n";
    // The full text must parse, or the failures below would prove nothing.
    ParseFormFile(text, "full.vfm");
    // n + 1 < size leaves out the cut that drops only the final newline, since a file ending in
    // "end" without one parses.
    for (std::size_t n = 0; n + 1 < text.size(); ++n) {
        try {
            ParseFormFile(text.substr(0, n), "cut.vfm");
            ADD_FAILURE() << "a file cut at " << n << " parsed";
        } catch (const EFormFileError& e) {
            EXPECT_GE(e.Line(), 1);
        }
    }
}

// A tree built in code, written, parsed back and written again.
TEST(FormFile, RoundTrip) {
    TFormObject button;
    button.Name = "Button1";
    button.ClassName = "TButton";
    // The quote and the tab must be escaped on writing; "#1" is plain text inside the string and
    // must stay text.
    button.Properties = {{"Caption", V::String("O'K\t#1"), 0, 0}, {"Default", V::Boolean(true), 0, 0}};
    TFormObject timer;
    timer.ClassName = "TTimer";
    TFormObject root;
    root.Name = "HostDialog";
    root.ClassName = "THostDialog";
    std::vector<std::uint8_t> blob;
    // 300 bytes; i * 7 is cut to eight bits by the cast, so the values wrap around.
    for (int i = 0; i < 300; ++i) blob.push_back(static_cast<std::uint8_t>(i * 7));
    // Covers INT64_MIN, 0.1 that needs all its digits, 3.0 that must come back as a float and not
    // an integer, empty string, set, list, binary and collection, and a property named end.
    root.Properties = {
        {"Left", V::Integer(100), 0, 0},
        {"Big", V::Integer(INT64_MIN), 0, 0},
        {"Ratio", V::FloatValue(0.1), 0, 0},
        {"Whole", V::FloatValue(3), 0, 0},
        {"Huge", V::FloatValue(-1.25e200), 0, 0},
        {"Caption", V::String("\xE6\x8F\x90\xE7\xA4\xBA"), 0, 0},
        {"Lines", V::String("one\r\ntwo\x7F" + std::string(1, '\0')), 0, 0},
        {"Empty", V::String(""), 0, 0},
        {"Font.Height", V::Integer(-12), 0, 0},
        {"BorderStyle", V::Ident("bsDialog"), 0, 0},
        {"BorderIcons", V::Set({"biSystemMenu", "biMinimize"}), 0, 0},
        {"NoIcons", V::Set({}), 0, 0},
        {"Lines.Strings", V::List({V::String("one"), V::List({V::Integer(2), V::Binary(Bytes({1}))}), V::List({})}), 0, 0},
        {"SkinData", V::Binary(blob), 0, 0},
        {"NoData", V::Binary({}), 0, 0},
        {"Skins", V::CollectionValue({TFormItem{{{"SkinFile", V::String("a"), 0, 0}, {"Data", V::Binary(blob), 0, 0}}, 0, 0},
                                      TFormItem{}}), 0, 0},
        {"NoSkins", V::CollectionValue({}), 0, 0},
        {"end", V::Integer(1), 0, 0},
    };
    // The timer has no name, so it must be written as "object TTimer".
    root.Children = {button, timer};

    const std::string text = WriteFormFile(root);
    const TFormObject back = ParseFormFile(text, "rt.vfm");
    EXPECT_EQ(back, root) << text;
    // Writing the parsed tree gives the same text, so writer output does not drift over repeated
    // round trips.
    EXPECT_EQ(WriteFormFile(back), text);
    // The CJK caption is written as readable text, not as code points.
    EXPECT_NE(text.find("Caption = '\xE6\x8F\x90\xE7\xA4\xBA'"), std::string::npos) << text;
    // Control characters are written as #n between quoted parts; #127 and #0 follow "two"
    // directly.
    EXPECT_NE(text.find("Lines = 'one'#13#10'two'#127#0"), std::string::npos) << text;
    EXPECT_NE(text.find("  object Button1: TButton\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  object TTimer\n"), std::string::npos) << text;
}

// Comments, '+' joins, values over several lines and nested children are lost on reading, but the
// tree must survive writing and reading again.
TEST(FormFile, ParsedFilesRoundTrip) {
    const char* text =
        "object HostDialog: THostDialog // root\n"
        "  Caption = 'a' + #10 + 'b'\n"
        "  L = ('x'\n"
        "       [a, b] { 0A 0B })\n"
        "  B = {00112233445566778899AABBCCDDEEFF00112233445566778899AABBCCDDEEFF\n"
        "       FF}\n"
        "  object C: TC\n"
        "    object D: TD\n"
        "      Tag = $FF\n"
        "    end\n"
        "  end\n"
        "end\n";
    const TFormObject first = ParseFormFile(text, "a.vfm");
    const TFormObject second = ParseFormFile(WriteFormFile(first), "b.vfm");
    EXPECT_EQ(second, first);
    // The first line of B has 64 hex digits, 32 bytes, and "FF" adds one, 33.
    EXPECT_EQ(second.Properties[2].Value.Bytes.size(), 33u);
}

TEST(FormFile, TreesThatCannotBeWrittenRaise) {
    // Builds a valid root "A: TA" holding one property, so only that property makes the writer
    // fail.
    const auto withProperty = [](const std::string& name, TFormValue v) {
        TFormObject o;
        o.Name = "A";
        o.ClassName = "TA";
        o.Properties.push_back({name, std::move(v), 0, 0});
        return o;
    };
    TFormObject noClass;
    TFormObject badName;
    badName.Name = "1st";
    badName.ClassName = "TA";
    // A missing class, a name that starts with a digit, empty name parts, identifiers with spaces,
    // "true" that would read back as a Boolean, bytes that are not valid UTF-8, infinity, and bad
    // text inside a list.
    const TFormObject cases[] = {
        noClass,
        badName,
        withProperty("Font..Height", V::Integer(1)),
        withProperty("", V::Integer(1)),
        withProperty("P", V::Ident("bs Dialog")),
        withProperty("P", V::Ident("true")),
        withProperty("P", V::Set({"ok", "not ok"})),
        withProperty("P", V::String("bad \xC0\x80")),
        withProperty("P", V::FloatValue(std::numeric_limits<double>::infinity())),
        withProperty("P", V::List({V::String("\xFF")})),
    };
    // Any Exception is accepted here; the streamed Name helps tell the cases apart.
    for (const TFormObject& o : cases) EXPECT_THROW(WriteFormFile(o), Exception) << o.Name;
}

TEST(FormFile, ParsesFromAStream) {
    const std::string text = "object A: TA\n  B = {CAFE}\nend\n";
    // TBytesStream views the string's bytes; text stays alive for the whole parse.
    TBytesStream stream(text.data(), text.size());
    const TFormObject obj = ParseFormFile(stream, "s.vfm");
    ASSERT_EQ(obj.Properties.size(), 1u);
    EXPECT_EQ(obj.Properties[0].Value, V::Binary(Bytes({0xCA, 0xFE})));
}

// Every position is replaced with each byte in turn; the result must either parse and round-trip
// or fail with a position inside the text.
TEST(FormFile, DamagedFilesEitherRoundTripOrFailWithAPosition) {
    const std::string text =
        "object HostDialog: THostDialog\n"
        "  Caption = 'a''b'#13'\xE6\x8F\x90' + 'c'\n"
        "  N = -$1F\n"
        "  F = 1.5e3\n"
        "  S = [x, y]\n"
        "  L = ('one' (2) [z] {00})\n"
        "  B = {0A1B\n"
        "    2C}\n"
        "  C = <\n"
        "    item\n"
        "      X = 1\n"
        "    end>\n"
        "  object Button1: TButton\n"
        "  end\n"
        "end\n";
    // Syntax characters, NUL, newline, a byte that starts a multi-byte UTF-8 sequence and 0xFF,
    // which never occurs in UTF-8.
    const char replacements[] = {'\0', '\n', '\'', '#', '$', '(', ')', '[', ']', '{', '}', '+', '=', ':', '.', '-', '0',
                                 'e', ' ', '/', '\xE6', '\xFF', '<', '>'};
    // One more line may come from a '\n' replacement and one more for the position past the last
    // newline: 15 newlines give 17.
    const auto lineCount = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 2;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        for (char r : replacements) {
            std::string damaged = text;
            // Only one byte changes per try, so each failure points at a single damaged spot.
            damaged[pos] = r;
            try {
                const TFormObject tree = ParseFormFile(damaged, "damaged.vfm");
                // Whatever parses must write out and parse back to an equal tree.
                EXPECT_EQ(ParseFormFile(WriteFormFile(tree), "again.vfm"), tree) << damaged;
            } catch (const EFormFileError& e) {
                EXPECT_GE(e.Line(), 1);
                EXPECT_LE(e.Line(), lineCount) << e.what();
                EXPECT_GE(e.Column(), 1);
            }
        }
    }
}
