// Form files: the text that describes a form (or any component) as one root object with its
// properties and nested child objects, the tree it parses to, and the writer that prints a tree back.
//
// Format (UTF-8; a leading byte-order mark is skipped; lines end in LF, CRLF or CR):
//
//   object HostDialog: THostDialog        an object: "object", its name, ':', its class name
//     Left = 100                          a property: a (dotted) name, '=', a value
//     Font.Height = -12                   dotted names address properties of sub-objects
//     Caption = '提示'
//     object Button1: TButton             child objects follow (or mix with) the properties
//       Caption = 'OK'
//     end
//   end                                   the root's "end"; only blanks and comments may follow
//
// Lexical rules
//   - Blanks are spaces and tabs. "//" starts a comment that runs to the end of the line (not
//     inside a quoted string). Blank lines are ignored.
//   - Identifiers: a letter or '_', then letters, digits, '_'. The words "object", "end", "True"
//     and "False" are recognised regardless of case; every other identifier keeps its spelling.
//     "object" and "end" are keywords only at the start of a line that is not a property (a
//     property name is followed by '=' or '.'), so properties may still be called that.
//   - Each "object" header, each property and each "end" stands on a line of its own. A value
//     starts on the line of its '=' and may continue over further lines only inside (...), [...]
//     and {...}, or after a '+' that joins two string pieces.
//   - An object without a name is written "object TClassName".
//
// Values
//   Integer   decimal digits or '$' and hex digits, optionally preceded by '-'; the value must fit
//             in 64 signed bits:                      12   -12   $7F   -$10
//   Float     digits with a '.' and/or an exponent:   1.5   -0.25   2e10   1.0E-3
//   String    one or more pieces written without space between them: a quoted piece 'text'
//             ('' stands for one quote; the text is UTF-8 and may not cross a line end) or a code
//             point #nnn (decimal) / #$hhh (hex), stored as UTF-8; pieces on different lines are
//             joined with '+':                    'it''s'   'one'#13#10'two'   'ab' + 'cd'
//   Boolean   True or False
//   Ident     any other identifier (an enumeration value, a component name): bsDialog
//   Set       identifiers in brackets, separated by commas; may be empty: [biSystemMenu, biMinimize]
//   List      values in parentheses separated by blanks or line ends; may be empty or nested:
//             ('one' 'two')
//   Binary    pairs of hex digits in braces; blanks and line ends between pairs are ignored:
//             {0A1B2C ...}
//   Collection  items in angle brackets, for collection properties; "<" ends its line, each item
//             is "item" on a line, its properties, then "end"; the closing ">" follows the last
//             "end" on its line or stands on a line of its own; "<>" is empty:
//               Skins = <
//                 item
//                   SkinFile = 'blue.skn'
//                 end
//                 item
//                   SkinFile = 'green.skn'
//                 end>
//
// Limits: objects, lists and collections nest at most FormFileMaxDepth deep. Every violation raises
// EFormFileError with the file name, line and column (1-based; columns count bytes).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Exception.h"

class TStream;

enum class TFormValueKind { Integer, Float, String, Boolean, Ident, Set, List, Binary, Collection };

const char* FormValueKindName(TFormValueKind kind);

struct TFormProperty;
// One item of a collection value: its properties in file order.
struct TFormItem {
    std::vector<TFormProperty> Properties;
    int Line = 0;
    int Column = 0;
    friend bool operator==(const TFormItem& a, const TFormItem& b);
};

// One property value. Which members are meaningful depends on Kind; Line/Column tell where the
// value starts in the file and take no part in comparisons.
struct TFormValue {
    TFormValueKind Kind = TFormValueKind::Integer;
    std::int64_t Int = 0;                 // Integer
    double Float = 0;                     // Float
    bool Bool = false;                    // Boolean
    std::string Text;                     // String (UTF-8) and Ident
    std::vector<std::string> Names;       // Set
    std::vector<TFormValue> Items;        // List
    std::vector<std::uint8_t> Bytes;      // Binary
    std::vector<TFormItem> Collection;    // Collection
    int Line = 0;
    int Column = 0;

    static TFormValue Integer(std::int64_t v);
    static TFormValue FloatValue(double v);
    static TFormValue String(std::string v);
    static TFormValue Boolean(bool v);
    static TFormValue Ident(std::string v);
    static TFormValue Set(std::vector<std::string> names);
    static TFormValue List(std::vector<TFormValue> items);
    static TFormValue Binary(std::vector<std::uint8_t> bytes);
    static TFormValue CollectionValue(std::vector<TFormItem> items);

    friend bool operator==(const TFormValue& a, const TFormValue& b);
};

struct TFormProperty {
    std::string Name;  // as written, dots included ("Font.Height")
    TFormValue Value;
    int Line = 0;
    int Column = 0;
    friend bool operator==(const TFormProperty& a, const TFormProperty& b) {
        return a.Name == b.Name && a.Value == b.Value;
    }
};

struct TFormObject {
    std::string Name;  // may be empty
    std::string ClassName;
    std::vector<TFormProperty> Properties;  // in file order
    std::vector<TFormObject> Children;      // in file order
    int Line = 0;
    int Column = 0;
    friend bool operator==(const TFormObject& a, const TFormObject& b) {
        return a.Name == b.Name && a.ClassName == b.ClassName && a.Properties == b.Properties &&
               a.Children == b.Children;
    }
};

// A form file that cannot be read. The message reads "file(line:column): what".
class EFormFileError : public Exception {
public:
    EFormFileError(std::string fileName, int line, int column, const std::string& what);
    const std::string& FileName() const { return FFileName; }
    int Line() const { return FLine; }
    int Column() const { return FColumn; }
    const std::string& What() const { return FWhat; }

private:
    std::string FFileName;
    int FLine;
    int FColumn;
    std::string FWhat;
};

// How deep objects and lists may nest (the root object is depth 1).
inline constexpr int FormFileMaxDepth = 64;

// Parses a whole form file. fileName only labels error messages.
TFormObject ParseFormFile(std::string_view text, const std::string& fileName);
// Reads the stream from its position to its end and parses that.
TFormObject ParseFormFile(TStream& stream, const std::string& fileName);

// Prints a tree in the format above, two blanks of indentation per level, properties before
// children. Parsing the result gives a tree equal to obj. Raises Exception when the tree cannot
// be written (an identifier or property name that is not one, a string that is not valid UTF-8,
// a float that is not finite).
std::string WriteFormFile(const TFormObject& obj);
