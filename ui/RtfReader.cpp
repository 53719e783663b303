/*
 * Reads RTF into a QTextDocument. ReadRtf skips a byte order mark and white space, checks the
 * "{\rtf" signature, and RtfParser walks the bytes once: run() splits them into groups, control
 * words and text; handleWord, through wordTable(), changes the GroupState on top of the group
 * stack or fills the font, colour, style and list tables. Text bytes wait in m_pendingBytes until
 * flushBytes decodes them in the current code page; addChar routes each character by destination,
 * and endParagraph turns the collected runs into a block with its formats and list. Limits stop
 * damaged input.
 */
#include "RtfReader.h"

#include "RtfCharset.h"

#include <QColor>
#include <QFile>
#include <QHash>
#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <algorithm>
#include <optional>
#include <vector>

// The parser's helpers have names of their own, so that they never meet
// the writer's when both are compiled together.
namespace RtfParsing {
namespace {

// Guards against damaged input. Groups nested deeper than this share the
// state of the deepest kept group; no real page comes near it.
constexpr int MaxGroupDepth = 1000;
// LoadRtfFile refuses larger files before reading them; ReadRtf itself applies no size limit.
constexpr qint64 MaxFileSize = 64 * 1024 * 1024;
// A page longer than this is shown up to here: a help page is a few
// thousand characters, and a damaged file must not keep the reader busy.
constexpr int MaxParagraphs = 50000;
// Counted by addChar for page text only; reaching it sets m_full, which ends run() and makes every
// later addChar return at once.
constexpr qint64 MaxCharacters = 2000000;
// Longer names are read to their end but kept at this length; every table name is shorter, so a
// cut name is looked up as Unknown.
constexpr int MaxWordLength = 32;
// Ten digits reach at most 9999999999, which fits qint64 before parseControl clamps it to int.
constexpr int MaxParamDigits = 10;
// Levels run 0..8: \ilvl is clamped to this range, and in \leveltext characters below 9 are the
// level placeholders.
constexpr int MaxListLevels = 9;
// 24 half points are 12 points, the size of text with no \fs or with a bare \fs.
constexpr int DefaultHalfPoints = 24;

// Where the characters of the current group go: Text becomes runs of the page, the table kinds
// feed the parser's tables, the small kinds collect into m_destText or m_listMarker, and Skip
// drops text and control words alike.
enum class Dest {
    Text,
    Skip,
    FontTable,
    ColorTable,
    StyleSheet,
    ListTable,
    ListOverrideTable,
    LevelText,
    ListText,
    Pn,
    PnTextBefore,
    PnTextAfter,
    FieldInstruction,
};

enum class Word {
    Unknown,
    // destinations
    FontTable,
    ColorTable,
    StyleSheet,
    ListTable,
    ListOverrideTable,
    List,
    ListLevel,
    ListOverride,
    LevelText,
    ListText,
    Pn,
    PnTextBefore,
    PnTextAfter,
    Field,
    FieldInstruction,
    FieldResult,
    SkippedDestination,
    // document
    Ansi,
    Mac,
    Pc,
    Pca,
    AnsiCodePage,
    DefaultFont,
    Uc,
    U,
    Bin,
    // tables of fonts, colours, styles and lists
    Font,
    FontCharset,
    Red,
    Green,
    Blue,
    ListId,
    LevelFormat,
    Ls,
    Ilvl,
    PnBullet,
    PnBody,
    PnContinue,
    PnDecimal,
    PnUpperLetter,
    PnLowerLetter,
    PnUpperRoman,
    PnLowerRoman,
    // characters
    Plain,
    FontSize,
    Bold,
    Italic,
    Underline,
    UnderlineDotted,
    UnderlineDash,
    UnderlineDashDot,
    UnderlineDashDotDot,
    UnderlineWave,
    UnderlineNone,
    Strike,
    Superscript,
    Subscript,
    NoSuperSub,
    Up,
    Down,
    Caps,
    SmallCaps,
    Hidden,
    ForegroundColour,
    BackgroundColour,
    Highlight,
    // paragraphs
    Pard,
    Par,
    Line,
    Tab,
    Cell,
    Row,
    Page,
    AlignLeft,
    AlignCenter,
    AlignRight,
    AlignJustify,
    LeftIndent,
    RightIndent,
    FirstIndent,
    SpaceBefore,
    SpaceAfter,
    LineSpacing,
    LineMultiple,
    TabPosition,
    TabRight,
    TabCenter,
    TabDecimal,
    OutlineLevel,
    Style,
    Special,
};

// The control words the reader acts on; every other word is ignored.
const QHash<QByteArray, Word> &wordTable()
{
    // Built once on the first call and shared afterwards; a function-local static is initialised
    // only once, even with concurrent callers.
    static const QHash<QByteArray, Word> table = [] {
        QHash<QByteArray, Word> t;
        const std::initializer_list<std::pair<const char *, Word>> words = {
            {"fonttbl", Word::FontTable},
            {"colortbl", Word::ColorTable},
            {"stylesheet", Word::StyleSheet},
            {"listtable", Word::ListTable},
            {"listoverridetable", Word::ListOverrideTable},
            {"list", Word::List},
            {"listlevel", Word::ListLevel},
            {"listoverride", Word::ListOverride},
            {"leveltext", Word::LevelText},
            {"listtext", Word::ListText},
            {"pntext", Word::ListText},
            {"pn", Word::Pn},
            {"pntxtb", Word::PnTextBefore},
            {"pntxta", Word::PnTextAfter},
            {"field", Word::Field},
            {"fldinst", Word::FieldInstruction},
            {"fldrslt", Word::FieldResult},
            {"ansi", Word::Ansi},
            {"mac", Word::Mac},
            {"pc", Word::Pc},
            {"pca", Word::Pca},
            {"ansicpg", Word::AnsiCodePage},
            {"deff", Word::DefaultFont},
            {"uc", Word::Uc},
            {"u", Word::U},
            {"bin", Word::Bin},
            {"f", Word::Font},
            {"fcharset", Word::FontCharset},
            {"red", Word::Red},
            {"green", Word::Green},
            {"blue", Word::Blue},
            {"listid", Word::ListId},
            {"levelnfc", Word::LevelFormat},
            {"levelnfcn", Word::LevelFormat},
            {"ls", Word::Ls},
            {"ilvl", Word::Ilvl},
            {"pnlvlblt", Word::PnBullet},
            {"pnlvlbody", Word::PnBody},
            {"pnlvl", Word::PnBody},
            {"pnlvlcont", Word::PnContinue},
            {"pndec", Word::PnDecimal},
            {"pnucltr", Word::PnUpperLetter},
            {"pnlcltr", Word::PnLowerLetter},
            {"pnucrm", Word::PnUpperRoman},
            {"pnlcrm", Word::PnLowerRoman},
            {"plain", Word::Plain},
            {"fs", Word::FontSize},
            {"b", Word::Bold},
            {"i", Word::Italic},
            {"ul", Word::Underline},
            {"ulw", Word::Underline},
            {"uldb", Word::Underline},
            {"ulth", Word::Underline},
            {"uld", Word::UnderlineDotted},
            {"ulthd", Word::UnderlineDotted},
            {"uldash", Word::UnderlineDash},
            {"ulthdash", Word::UnderlineDash},
            {"ulldash", Word::UnderlineDash},
            {"uldashd", Word::UnderlineDashDot},
            {"ulthdashd", Word::UnderlineDashDot},
            {"uldashdd", Word::UnderlineDashDotDot},
            {"ulthdashdd", Word::UnderlineDashDotDot},
            {"ulwave", Word::UnderlineWave},
            {"ulhwave", Word::UnderlineWave},
            {"ululdbwave", Word::UnderlineWave},
            {"ulnone", Word::UnderlineNone},
            {"strike", Word::Strike},
            {"striked", Word::Strike},
            {"super", Word::Superscript},
            {"sub", Word::Subscript},
            {"nosupersub", Word::NoSuperSub},
            {"up", Word::Up},
            {"dn", Word::Down},
            {"caps", Word::Caps},
            {"scaps", Word::SmallCaps},
            {"v", Word::Hidden},
            {"cf", Word::ForegroundColour},
            {"cb", Word::BackgroundColour},
            {"chcbpat", Word::BackgroundColour},
            {"highlight", Word::Highlight},
            {"pard", Word::Pard},
            {"par", Word::Par},
            {"line", Word::Line},
            {"tab", Word::Tab},
            {"cell", Word::Cell},
            {"nestcell", Word::Cell},
            {"row", Word::Row},
            {"nestrow", Word::Row},
            {"page", Word::Page},
            {"sect", Word::Page},
            {"ql", Word::AlignLeft},
            {"qc", Word::AlignCenter},
            {"qr", Word::AlignRight},
            {"qj", Word::AlignJustify},
            {"qd", Word::AlignJustify},
            {"li", Word::LeftIndent},
            {"lin", Word::LeftIndent},
            {"ri", Word::RightIndent},
            {"rin", Word::RightIndent},
            {"fi", Word::FirstIndent},
            {"sb", Word::SpaceBefore},
            {"sa", Word::SpaceAfter},
            {"sl", Word::LineSpacing},
            {"slmult", Word::LineMultiple},
            {"tx", Word::TabPosition},
            {"tb", Word::TabPosition},
            {"tqr", Word::TabRight},
            {"tqc", Word::TabCenter},
            {"tqdec", Word::TabDecimal},
            {"outlinelevel", Word::OutlineLevel},
            {"s", Word::Style},
        };
        for (const auto &[name, word] : words)
            t.insert(QByteArray(name), word);
        // Destinations whose content is never text of the page, whether or
        // not the writer marked them with \*.
        for (const char *name : {"info",         "pict",          "object",       "objdata",
                                 "header",       "headerl",       "headerr",      "headerf",
                                 "footer",       "footerl",       "footerr",      "footerf",
                                 "footnote",     "annotation",    "atnid",        "atnauthor",
                                 "atntime",      "atnref",        "atndate",      "atnicn",
                                 "comment",      "private",       "xe",           "tc",
                                 "txe",          "rxe",           "bkmkstart",    "bkmkend",
                                 "filetbl",      "revtbl",        "rsidtbl",      "generator",
                                 "themedata",    "listname",      "levelnumbers", "listpicture",
                                 "panose",       "falt",          "fontemb",      "fontfile",
                                 "shp",          "shpinst",       "shppict",      "nonshppict",
                                 "template",     "background",    "userprops",    "docvar",
                                 "xmlnstbl",     "latentstyles",  "datastore",    "colorschememapping",
                                 "pgdsctbl",     "mmathPr",       "ftnsep",       "ftnsepc",
                                 "ftncn",        "aftnsep",       "aftnsepc",     "aftncn",
                                 "pnseclvl",     "title",         "subject",      "author",
                                 "operator",     "keywords",      "doccomm",      "company",
                                 "manager",      "category",      "creatim",      "revtim",
                                 "printim",      "buptim",        "do",           "blipuid",
                                 "passwordhash", "wgrffmtfilter", "protusertbl",  "fchars",
                                 "lchars",       "formfield",     "datafield",    "hlinkbase"})
            t.insert(QByteArray(name), Word::SkippedDestination);
        // Each of these names has its character in specialCharacter(); handleWord adds that one
        // character for them.
        for (const char *name :
             {"emdash", "endash", "bullet", "lquote", "rquote", "ldblquote", "rdblquote", "emspace",
              "enspace", "qmspace", "zwj", "zwnj", "zwbo", "zwnbo", "ltrmark", "rtlmark"})
            t.insert(QByteArray(name), Word::Special);
        return t;
    }();
    return table;
}

QChar specialCharacter(const QByteArray &name)
{
    static const QHash<QByteArray, char16_t> table = {
        {"emdash", 0x2014},  {"endash", 0x2013},    {"bullet", 0x2022},    {"lquote", 0x2018},
        {"rquote", 0x2019},  {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", 0x2003},
        {"enspace", 0x2002}, {"qmspace", 0x2005},   {"zwj", 0x200D},       {"zwnj", 0x200C},
        {"zwbo", 0x200B},    {"zwnbo", 0xFEFF},     {"ltrmark", 0x200E},   {"rtlmark", 0x200F},
    };
    // 0 for a name not in the table; in text addChar drops characters below 0x20 other than tab,
    // so nothing is added.
    return QChar(table.value(name, 0));
}

// Character formatting of the current group; a run continues only while these compare equal, and
// the defaulted == includes href, so entering or leaving a link starts a new run.
struct CharProps
{
    int font = -1; // index into the font table; -1 is the document's default font
    int halfPoints = DefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool hidden = false;
    QTextCharFormat::UnderlineStyle underline = QTextCharFormat::NoUnderline;
    QTextCharFormat::VerticalAlignment vertical = QTextCharFormat::AlignNormal;
    QFont::Capitalization caps = QFont::MixedCase;
    // Also 0 when nothing is set: charFormat sets a foreground from entry 0 only when the table
    // gave that entry a colour.
    int foreground = 0; // colour table index; an "auto" entry leaves the colour open
    // Unlike the foreground, index 0 never gives a background: charFormat looks it up only above
    // 0.
    int background = 0;
    QString href;

    bool operator==(const CharProps &) const = default;
};

// Old-style numbering of a paragraph (Word 6, WordPad): {\*\pn ...}.
struct PnProps
{
    // Set when \pn opens inside text and cleared by \pnlvlcont, so a continued paragraph gets no
    // old-style list of its own.
    bool active = false;
    QTextListFormat::Style style = QTextListFormat::ListDecimal;
    QString before;
    QString after;
};

// Paragraph formatting in force for the current group; \pard resets it, and endParagraph reads it
// only when the paragraph ends, so a word anywhere in a paragraph applies to all of it.
struct ParaProps
{
    Qt::Alignment alignment = Qt::AlignLeft;
    int left = 0; // all distances in twips
    int right = 0;
    int first = 0;
    int before = 0;
    int after = 0;
    // Tells listFor whether the paragraph gave \li itself; if not, the list level's own indent is
    // used.
    bool leftGiven = false;
    int lineSpacing = 0;
    bool lineMultiple = false;
    // The \ls number; 0 means no list-table list, and listFor then looks at the old-style
    // numbering in pn.
    int listOverride = 0;
    int listLevel = 0;
    // -1 for none; blockFormat turns 0..5 into heading levels 1..6, ahead of the style sheet's
    // headings.
    int outlineLevel = -1;
    int style = 0;
    PnProps pn;
    QList<QTextOption::Tab> tabs;
    // Type for the next \tx only: \tqr, \tqc and \tqdec set it, and each \tx resets it to left
    // after use.
    QTextOption::TabType nextTabType = QTextOption::LeftTab;
};

// One entry of the group stack; a new group starts as a copy of its parent, so whatever is set
// inside a group is gone when it closes, and only a group that owns its destination has
// finishDestination run for it.
struct GroupState
{
    Dest dest = Dest::Text;
    bool ownsDest = false; // this group opened the destination
    CharProps chr;
    ParaProps para;
    int uc = 1;
    // Copied into nested groups, so the \fldinst and \fldrslt groups inside a \field group reach
    // the same instruction slot.
    int field = -1; // index into the parser's fields
};

struct FontDef
{
    QString name;
    // From the entry's \fcharset; 0 lets the document's code page apply.
    int codePage = 0;
};

struct LevelDef
{
    int format = 0; // \levelnfc
    QString text;   // \leveltext: a length, then text with level placeholders
    int left = -1;  // twips; -1 when the level does not say
};

struct ListDef
{
    int id = 0;
    QList<LevelDef> levels;
};

// A stretch of text with one set of properties; endParagraph inserts each run with its own char
// format.
struct Run
{
    QString text;
    CharProps props;
};

qreal twipsToPixels(int twips)
{
    // 15 twips to a pixel, from 1440 twips an inch at 96 pixels an inch: 720 twips give 48 pixels.
    return twips / 15.0;
}

// -1 for a byte that is no hex digit, which ends a \' escape early.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Any \levelnfc number not listed here, 0 included, gives decimal numbers.
QTextListFormat::Style styleOfLevelFormat(int format)
{
    switch (format) {
    case 1:
        return QTextListFormat::ListUpperRoman;
    case 2:
        return QTextListFormat::ListLowerRoman;
    case 3:
        return QTextListFormat::ListUpperAlpha;
    case 4:
        return QTextListFormat::ListLowerAlpha;
    case 23:
        return QTextListFormat::ListDisc;
    default:
        return QTextListFormat::ListDecimal;
    }
}

// Only the first character of the bullet text decides; empty text or any unlisted character gives
// a disc.
QTextListFormat::Style bulletStyle(const QString &bullet)
{
    switch (bullet.isEmpty() ? char16_t(0) : bullet.at(0).unicode()) {
    case u'o':
    case 0x25E6: // white bullet
    case 0x25CB: // white circle
    case 0xF06F: // Wingdings circle
        return QTextListFormat::ListCircle;
    case 0x25AA: // small black square
    case 0x25A0: // black square
    case 0xF0A7: // Wingdings square
    case 0xF06E:
    case 0x00A7: // the Wingdings square read as a Latin byte
        return QTextListFormat::ListSquare;
    default:
        return QTextListFormat::ListDisc;
    }
}

// The heading level of a style sheet name ("heading 2", "Überschrift 2"), or 0.
int headingOfStyleName(const QString &name)
{
    // Trimmed and lower-cased, so "Heading 3 " counts; a number outside 1..6 or none gives 0.
    const QString n = name.trimmed().toLower();
    for (const QString &prefix : {QStringLiteral("heading "), QStringLiteral("überschrift ")}) {
        if (n.startsWith(prefix)) {
            bool ok = false;
            const int level = n.mid(prefix.size()).toInt(&ok);
            if (ok && level >= 1 && level <= 6)
                return level;
        }
    }
    return 0;
}

// The target of a HYPERLINK field instruction, or empty.
QString hyperlinkTarget(const QString &instruction)
{
    const QString s = instruction.trimmed();
    if (!s.startsWith(QStringLiteral("HYPERLINK"), Qt::CaseInsensitive))
        return {};
    // A quoted target runs to the next quote, or to the end when it is missing: HYPERLINK "a b" \l
    // gives a b.
    const int open = s.indexOf(QLatin1Char('"'));
    if (open >= 0) {
        const int close = s.indexOf(QLatin1Char('"'), open + 1);
        return s.mid(open + 1, close < 0 ? -1 : close - open - 1);
    }
    // Unquoted, the second word is taken: HYPERLINK page.html gives page.html, a lone HYPERLINK an
    // empty target.
    const QStringList parts = s.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return parts.size() > 1 ? parts.at(1) : QString();
}

// Used once: run() reads the bytes into the document through m_cursor. The stack stays empty until
// the first '{', and until then text and control words are dropped.
class RtfParser
{
public:
    // The parser walks the bytes in place: they must outlive run().
    RtfParser(QByteArrayView data, QTextDocument *document)
        : m_p(data.data()), m_end(data.data() + data.size()), m_document(document), m_cursor(document)
    {
    }

    void run();

private:
    GroupState &state() { return m_stack.back(); }
    const GroupState &state() const { return m_stack.back(); }

    void parseControl();
    void handleWord(const QByteArray &name, bool hasParam, int param);
    void handleSymbol(char c);
    void setDest(Dest dest);
    void pushGroup();
    void popGroup();
    void finishDestination(const GroupState &closed);

    bool skipFallback();
    // A paragraph holding only a \listtext marker still counts as having content, so its marker is
    // not lost.
    bool paragraphHasContent() const { return !m_runs.isEmpty() || !m_listMarker.isEmpty(); }
    void flushBytes();
    void addText(const QString &text);
    void addChar(QChar c);
    int currentCodePage() const;

    void endParagraph();
    QTextCharFormat charFormat(const CharProps &props) const;
    QTextBlockFormat blockFormat(const ParaProps &para) const;
    QTextList *listFor(const ParaProps &para, QTextBlockFormat &format);
    std::optional<QColor> colour(int index) const;

    const char *m_p;
    const char *m_end;
    QTextDocument *m_document;
    QTextCursor m_cursor;
    // A cleared document already holds one empty block; the first paragraph formats it instead of
    // inserting a new one, so the page does not open with an empty line.
    bool m_firstBlock = true;

    std::vector<GroupState> m_stack;
    int m_overflow = 0;      // groups opened beyond MaxGroupDepth
    bool m_finished = false; // the document's outermost group has closed
    bool m_full = false;     // the page has reached its limits
    // Set by \* and consumed by the next control word, whatever it is; an unknown word after it
    // opens a skipped destination.
    bool m_ignorableNext = false;
    int m_skipCount = 0; // fallback characters still to skip after \uN
    // Text and \'xx bytes waiting to be decoded; flushed before every control word, symbol, brace
    // and tab, so each stretch is decoded in the code page in force when it was read.
    QByteArray m_pendingBytes;

    int m_ansiCodePage = RtfCharset::Cp1252;
    int m_defaultFont = 0;
    QHash<int, FontDef> m_fonts;
    // The font table entry being read; its name and code page are stored at its ';' or, failing
    // that, when the table's group closes.
    int m_fontEntry = 0;
    int m_fontEntryCodePage = 0;
    QString m_fontName;
    // nullopt marks an entry without \red, \green or \blue, which leaves the colour open.
    QList<std::optional<QColor>> m_colours;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colourGiven = false;
    QHash<int, int> m_styleHeadings; // style number -> heading level
    int m_styleEntry = 0;
    QString m_styleName;
    QList<ListDef> m_lists;
    QHash<int, int> m_overrides; // \ls -> \listid
    int m_overrideEntry = 0;
    QString m_destText; // text of the small destinations: leveltext, pntxtb/a, fldinst
    // One instruction text per \field, indexed by GroupState::field.
    QStringList m_fieldInstructions;

    QList<Run> m_runs;
    QString m_listMarker;
    int m_paragraphs = 0;
    qint64 m_characters = 0;
    // One QTextList per \ls number and level, so paragraphs of the same list and level continue
    // its numbering even with other paragraphs between them.
    QHash<QPair<int, int>, QTextList *> m_listObjects;
    // The last old-style list; it continues only with the directly following paragraph of the same
    // kind, judged by m_pnKey and m_lastWasPnItem.
    QTextList *m_pnList = nullptr;
    QString m_pnKey;
    bool m_lastWasPnItem = false;
};

void RtfParser::run()
{
    // The signature has been checked: the data starts with "{\rtf".
    while (m_p < m_end && !m_finished && !m_full) {
        const char c = *m_p;
        if (c == '{') {
            ++m_p;
            flushBytes();
            m_skipCount = 0;
            pushGroup();
        } else if (c == '}') {
            ++m_p;
            flushBytes();
            m_skipCount = 0;
            popGroup();
        } else if (c == '\\') {
            parseControl();
        } else {
            ++m_p;
            // Raw line breaks are layout of the file only; paragraphs come from \par.
            if (c == '\r' || c == '\n')
                continue;
            if (m_stack.empty() || skipFallback())
                continue;
            if (c == '\t') {
                flushBytes();
                // A tab is added as a character at once, so the bytes before it are decoded first
                // to keep the order.
                addChar(QLatin1Char('\t'));
            } else if (quint8(c) >= 0x20) {
                // Long stretches of text are decoded on the way, so that a
                // page's limits take effect within them too.
                if (m_pendingBytes.size() >= 65536)
                    flushBytes();
                // Bytes from 0x20 up are kept raw for decoding; other control bytes never reach
                // the page.
                m_pendingBytes.append(c);
            }
        }
    }
    // A cut-off document: keep what its last paragraph already holds.
    if (!m_finished && !m_stack.empty()) {
        flushBytes();
        if (paragraphHasContent())
            endParagraph();
    }
}

bool RtfParser::skipFallback()
{
    if (m_skipCount <= 0)
        return false;
    --m_skipCount;
    return true;
}

void RtfParser::parseControl()
{
    ++m_p; // the backslash
    if (m_p >= m_end)
        return;
    const char c = *m_p;
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter) {
        ++m_p;
        // At most two hex digits: "\'4" reads one, and "\'" with none adds nothing.
        if (c == '\'') {
            // \'xx: one byte in the current code page
            int value = 0;
            int digits = 0;
            while (digits < 2 && m_p < m_end && hexValue(*m_p) >= 0) {
                value = value * 16 + hexValue(*m_p);
                ++m_p;
                ++digits;
            }
            if (m_stack.empty() || skipFallback() || digits == 0)
                return;
            // Kept as a raw byte so that several \'xx forming one multi-byte character are decoded
            // together.
            m_pendingBytes.append(char(value));
            return;
        }
        flushBytes();
        if (m_stack.empty())
            return;
        // \* is never taken as a fallback character; every other symbol may be.
        if (c != '*' && skipFallback())
            return;
        handleSymbol(c);
        return;
    }

    QByteArray name;
    while (m_p < m_end && ((*m_p >= 'a' && *m_p <= 'z') || (*m_p >= 'A' && *m_p <= 'Z'))) {
        if (name.size() < MaxWordLength)
            name.append(*m_p);
        ++m_p;
    }
    bool hasParam = false;
    bool negative = false;
    qint64 value = 0;
    // A '-' is a sign only when a digit follows it.
    if (m_p < m_end && *m_p == '-' && m_p + 1 < m_end && std::isdigit(quint8(m_p[1]))) {
        negative = true;
        ++m_p;
    }
    int digits = 0;
    while (m_p < m_end && std::isdigit(quint8(*m_p))) {
        // Extra digits are read but do not count, so absurd numbers neither
        // overflow nor stop the reader.
        if (digits < MaxParamDigits)
            value = value * 10 + (*m_p - '0');
        ++digits;
        hasParam = true;
        ++m_p;
    }
    if (m_p < m_end && *m_p == ' ')
        ++m_p; // the delimiter belongs to the control word
    // Clamped to int for handleWord: \fs99999999999 keeps its first ten digits, 9999999999, which
    // becomes INT_MAX and then 3276 half points.
    value = std::clamp<qint64>(negative ? -value : value, std::numeric_limits<int>::min(),
                               std::numeric_limits<int>::max());

    // Text read before the word is decoded and added before it acts, so bytes before \b stay
    // unbold and keep the code page they were read in.
    flushBytes();
    if (m_stack.empty())
        return;
    handleWord(name, hasParam, int(value));
}

void RtfParser::handleSymbol(char c)
{
    switch (c) {
    case '*':
        m_ignorableNext = true;
        return;
    case '\\':
    case '{':
    case '}':
        // Escaped backslash and braces are plain text.
        addChar(QLatin1Char(c));
        return;
    case '~':
        addChar(QChar(0x00A0));
        return;
    case '-':
        addChar(QChar(0x00AD));
        return;
    case '_':
        addChar(QChar(0x2011));
        return;
    // A backslash before a raw line break acts as \par.
    case '\r':
    case '\n':
        handleWord(QByteArrayLiteral("par"), false, 0);
        return;
    case '\t':
        addChar(QLatin1Char('\t'));
        return;
    default:
        return; // \: \| and anything unknown
    }
}

void RtfParser::setDest(Dest dest)
{
    state().dest = dest;
    state().ownsDest = true;
}

void RtfParser::handleWord(const QByteArray &name, bool hasParam, int param)
{
    // \* reaches only the very next control word.
    const bool ignorable = std::exchange(m_ignorableNext, false);
    GroupState &st = state();

    // \bin carries raw bytes that must never be read as RTF.
    const Word word = wordTable().value(name, Word::Unknown);
    // Handled before the skip checks, so the raw bytes are passed over even inside a skipped
    // destination or as a fallback; the count is capped at the bytes left.
    if (word == Word::Bin) {
        const qint64 count = hasParam ? std::max(param, 0) : 0;
        m_p += std::min<qint64>(count, m_end - m_p);
        return;
    }
    if (skipFallback())
        return;
    if (st.dest == Dest::Skip)
        return;

    // A bare toggle word or a non-zero parameter turns it on; \b0 turns bold off.
    const bool on = !hasParam || param != 0;
    CharProps &chr = st.chr;
    ParaProps &para = st.para;

    switch (word) {
    case Word::Unknown:
        // An unknown word after \* makes its group a skipped destination; without \* it is
        // ignored.
        if (ignorable)
            setDest(Dest::Skip);
        return;
    case Word::SkippedDestination:
        setDest(Dest::Skip);
        return;
    case Word::FontTable:
        setDest(Dest::FontTable);
        m_fontName.clear();
        return;
    case Word::ColorTable:
        setDest(Dest::ColorTable);
        m_colourGiven = false;
        return;
    case Word::StyleSheet:
        setDest(Dest::StyleSheet);
        m_styleName.clear();
        return;
    case Word::ListTable:
        setDest(Dest::ListTable);
        return;
    case Word::ListOverrideTable:
        setDest(Dest::ListOverrideTable);
        return;
    case Word::List:
        if (st.dest == Dest::ListTable)
            m_lists.append(ListDef{});
        return;
    case Word::ListLevel:
        if (st.dest == Dest::ListTable) {
            // A level with no \list before it gets a list of its own, so the level words that
            // follow have somewhere to go.
            if (m_lists.isEmpty())
                m_lists.append(ListDef{});
            m_lists.last().levels.append(LevelDef{});
        }
        return;
    case Word::ListOverride:
        m_overrideEntry = 0;
        return;
    case Word::LevelText:
        if (st.dest == Dest::ListTable) {
            setDest(Dest::LevelText);
            m_destText.clear();
        } else {
            // \leveltext outside the list table is skipped with its group.
            setDest(Dest::Skip);
        }
        return;
    case Word::ListText:
        setDest(Dest::ListText);
        // The marker text collected here is dropped by endParagraph when the paragraph gets a real
        // list.
        m_listMarker.clear();
        return;
    case Word::Pn:
        if (st.dest == Dest::Text) {
            setDest(Dest::Pn);
            // A new \pn replaces the numbering the group inherited; the result reaches the text's
            // group when the Pn group closes.
            st.para.pn = PnProps{};
            st.para.pn.active = true;
        } else {
            setDest(Dest::Skip);
        }
        return;
    case Word::PnTextBefore:
    case Word::PnTextAfter:
        if (st.dest == Dest::Pn) {
            setDest(word == Word::PnTextBefore ? Dest::PnTextBefore : Dest::PnTextAfter);
            m_destText.clear();
        } else {
            setDest(Dest::Skip);
        }
        return;
    case Word::Field:
        m_fieldInstructions.append(QString());
        // Kept in this group's state, so the groups nested in the field find their instruction
        // slot.
        st.field = int(m_fieldInstructions.size()) - 1;
        return;
    case Word::FieldInstruction:
        setDest(Dest::FieldInstruction);
        m_destText.clear();
        return;
    case Word::FieldResult:
        if (st.field >= 0)
            chr.href = hyperlinkTarget(m_fieldInstructions.at(st.field));
        return;

    case Word::Ansi:
        m_ansiCodePage = RtfCharset::Cp1252;
        return;
    case Word::Mac:
        m_ansiCodePage = 10000;
        return;
    case Word::Pc:
        m_ansiCodePage = 437;
        return;
    case Word::Pca:
        m_ansiCodePage = 850;
        return;
    case Word::AnsiCodePage:
        // Only 1..99999 are taken; \ansicpg0 or a bare \ansicpg keeps the page in force.
        if (hasParam && param > 0 && param < 100000)
            m_ansiCodePage = param;
        return;
    case Word::DefaultFont:
        m_defaultFont = param;
        return;
    case Word::Uc:
        st.uc = std::clamp(param, 0, 16);
        return;
    case Word::U:
        if (!hasParam)
            return;
        addChar(QChar(char16_t(param < 0 ? param + 65536 : param)));
        // Set after the character is added, so the next uc characters are skipped as its fallback.
        m_skipCount = st.uc;
        return;
    case Word::Bin:
        return;

    case Word::Font:
        // In the font table \f starts a new entry, inside the list table it is ignored, anywhere
        // else it picks the font of the text.
        if (st.dest == Dest::FontTable) {
            m_fontEntry = param;
            m_fontEntryCodePage = 0;
            m_fontName.clear();
        } else if (st.dest != Dest::ListTable) {
            chr.font = param;
        }
        return;
    case Word::FontCharset:
        if (st.dest == Dest::FontTable)
            m_fontEntryCodePage = RtfCharset::codePageOfCharset(param);
        return;
    case Word::Red:
        // Clamped to 0..255; the colour is stored when addChar meets the ';' that closes the
        // entry.
        m_red = std::clamp(param, 0, 255);
        m_colourGiven = true;
        return;
    case Word::Green:
        m_green = std::clamp(param, 0, 255);
        m_colourGiven = true;
        return;
    case Word::Blue:
        m_blue = std::clamp(param, 0, 255);
        m_colourGiven = true;
        return;
    case Word::ListId:
        if (st.dest == Dest::ListTable && !m_lists.isEmpty())
            m_lists.last().id = param;
        else if (st.dest == Dest::ListOverrideTable)
            m_overrideEntry = param;
        return;
    case Word::LevelFormat:
        if (st.dest == Dest::ListTable && !m_lists.isEmpty() && !m_lists.last().levels.isEmpty())
            m_lists.last().levels.last().format = param;
        return;
    case Word::Ls:
        // In the override table \ls maps its number to the \listid read before it; in text it
        // picks the paragraph's list.
        if (st.dest == Dest::ListOverrideTable)
            m_overrides.insert(param, m_overrideEntry);
        else
            para.listOverride = param;
        return;
    case Word::Ilvl:
        para.listLevel = std::clamp(param, 0, MaxListLevels - 1);
        return;
    case Word::PnBullet:
    case Word::PnBody:
    case Word::PnContinue:
    case Word::PnDecimal:
    case Word::PnUpperLetter:
    case Word::PnLowerLetter:
    case Word::PnUpperRoman:
    case Word::PnLowerRoman:
        if (st.dest != Dest::Pn)
            return;
        if (word == Word::PnBullet)
            para.pn.style = QTextListFormat::ListDisc;
        else if (word == Word::PnContinue)
            para.pn.active = false;
        else if (word == Word::PnDecimal)
            para.pn.style = QTextListFormat::ListDecimal;
        else if (word == Word::PnUpperLetter)
            para.pn.style = QTextListFormat::ListUpperAlpha;
        else if (word == Word::PnLowerLetter)
            para.pn.style = QTextListFormat::ListLowerAlpha;
        else if (word == Word::PnUpperRoman)
            para.pn.style = QTextListFormat::ListUpperRoman;
        else if (word == Word::PnLowerRoman)
            para.pn.style = QTextListFormat::ListLowerRoman;
        return;

    case Word::Plain: {
        // Resets every character property but the link, so the rest of a field result stays one
        // anchor.
        const QString href = chr.href;
        chr = CharProps{};
        chr.href = href;
        return;
    }
    case Word::FontSize:
        // Clamped to 2..3276 half points, 1 to 1638 points; a bare \fs returns to 12 points.
        chr.halfPoints = hasParam ? std::clamp(param, 2, 3276) : DefaultHalfPoints;
        return;
    case Word::Bold:
        chr.bold = on;
        return;
    case Word::Italic:
        chr.italic = on;
        return;
    case Word::Underline:
        chr.underline = on ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline;
        return;
    case Word::UnderlineDotted:
        chr.underline = on ? QTextCharFormat::DotLine : QTextCharFormat::NoUnderline;
        return;
    case Word::UnderlineDash:
        chr.underline = on ? QTextCharFormat::DashUnderline : QTextCharFormat::NoUnderline;
        return;
    case Word::UnderlineDashDot:
        chr.underline = on ? QTextCharFormat::DashDotLine : QTextCharFormat::NoUnderline;
        return;
    case Word::UnderlineDashDotDot:
        chr.underline = on ? QTextCharFormat::DashDotDotLine : QTextCharFormat::NoUnderline;
        return;
    case Word::UnderlineWave:
        chr.underline = on ? QTextCharFormat::WaveUnderline : QTextCharFormat::NoUnderline;
        return;
    case Word::UnderlineNone:
        chr.underline = QTextCharFormat::NoUnderline;
        return;
    case Word::Strike:
        chr.strike = on;
        return;
    case Word::Superscript:
        chr.vertical = on ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal;
        return;
    case Word::Subscript:
        chr.vertical = on ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal;
        return;
    case Word::NoSuperSub:
        chr.vertical = QTextCharFormat::AlignNormal;
        return;
    case Word::Up: // raised or lowered by half points, as LibreOffice writes it
        chr.vertical =
            !hasParam || param > 0 ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal;
        return;
    case Word::Down:
        chr.vertical =
            !hasParam || param > 0 ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal;
        return;
    case Word::Caps:
        chr.caps = on ? QFont::AllUppercase : QFont::MixedCase;
        return;
    case Word::SmallCaps:
        chr.caps = on ? QFont::SmallCaps : QFont::MixedCase;
        return;
    case Word::Hidden:
        chr.hidden = on;
        return;
    case Word::ForegroundColour:
        // A bare \cf returns to entry 0.
        chr.foreground = hasParam ? param : 0;
        return;
    case Word::BackgroundColour:
    case Word::Highlight:
        chr.background = hasParam ? param : 0;
        return;

    case Word::Pard:
        // Resets list membership and old-style numbering too, but no character property.
        para = ParaProps{};
        return;
    case Word::Par:
        // Only a \par in text ends a paragraph; in other destinations it is ignored.
        if (st.dest == Dest::Text)
            endParagraph();
        return;
    case Word::Page:
        // Ends a paragraph only when it holds something, so \par\page gives no empty paragraph.
        if (st.dest == Dest::Text && paragraphHasContent())
            endParagraph();
        return;
    case Word::Row:
        // A table row becomes one paragraph, its cells separated by tabs through \cell.
        if (st.dest == Dest::Text)
            endParagraph();
        return;
    case Word::Line:
        addChar(QChar::LineSeparator);
        return;
    case Word::Tab:
    case Word::Cell:
        addChar(QLatin1Char('\t'));
        return;
    case Word::AlignLeft:
        para.alignment = Qt::AlignLeft;
        return;
    case Word::AlignCenter:
        para.alignment = Qt::AlignHCenter;
        return;
    case Word::AlignRight:
        para.alignment = Qt::AlignRight;
        return;
    case Word::AlignJustify:
        para.alignment = Qt::AlignJustify;
        return;
    case Word::LeftIndent:
        if (st.dest == Dest::ListTable) {
            if (!m_lists.isEmpty() && !m_lists.last().levels.isEmpty())
                m_lists.last().levels.last().left = std::clamp(param, 0, 31680);
            return;
        }
        // 31680 twips, 22 inches, bound every distance, so absurd values cannot blow up the
        // layout.
        para.left = std::clamp(param, -31680, 31680);
        para.leftGiven = true;
        return;
    case Word::RightIndent:
        para.right = std::clamp(param, -31680, 31680);
        return;
    case Word::FirstIndent:
        para.first = std::clamp(param, -31680, 31680);
        return;
    case Word::SpaceBefore:
        para.before = std::clamp(param, 0, 31680);
        return;
    case Word::SpaceAfter:
        para.after = std::clamp(param, 0, 31680);
        return;
    case Word::LineSpacing:
        para.lineSpacing = std::clamp(param, -31680, 31680);
        return;
    case Word::LineMultiple:
        para.lineMultiple = on;
        return;
    case Word::TabPosition:
        if (para.tabs.size() < 64)
            para.tabs.append(QTextOption::Tab(twipsToPixels(std::clamp(param, 0, 31680)), para.nextTabType));
        para.nextTabType = QTextOption::LeftTab;
        return;
    case Word::TabRight:
        para.nextTabType = QTextOption::RightTab;
        return;
    case Word::TabCenter:
        para.nextTabType = QTextOption::CenterTab;
        return;
    case Word::TabDecimal:
        para.nextTabType = QTextOption::DelimiterTab;
        return;
    case Word::OutlineLevel:
        para.outlineLevel = param;
        return;
    case Word::Style:
        if (st.dest == Dest::StyleSheet)
            m_styleEntry = param;
        else
            para.style = param;
        return;
    case Word::Special:
        addChar(specialCharacter(name));
        return;
    }
}

void RtfParser::pushGroup()
{
    // The first '{' opens the document's own group with default properties.
    if (m_stack.empty()) {
        m_stack.emplace_back();
        return;
    }
    // Beyond the limit only a count is kept: the deepest state stays in force, and the matching
    // '}' lowers the count instead of popping.
    if (int(m_stack.size()) >= MaxGroupDepth) {
        ++m_overflow;
        return;
    }
    GroupState inner = m_stack.back();
    // The copy does not own its parent's destination, so closing it does not finish that
    // destination a second time.
    inner.ownsDest = false;
    m_stack.push_back(std::move(inner));
}

void RtfParser::popGroup()
{
    // A \* that no word followed does not reach past its group.
    m_ignorableNext = false;
    if (m_overflow > 0) {
        --m_overflow;
        return;
    }
    if (m_stack.empty())
        return;
    if (m_stack.size() == 1) {
        // The end of the document; text after it is not part of it.
        flushBytes();
        if (paragraphHasContent())
            endParagraph();
        m_finished = true;
        return;
    }
    // Popped first, so that finishDestination sees the enclosing group through state().
    const GroupState closed = std::move(m_stack.back());
    m_stack.pop_back();
    if (closed.ownsDest)
        finishDestination(closed);
}

void RtfParser::finishDestination(const GroupState &closed)
{
    GroupState &outer = state();
    switch (closed.dest) {
    case Dest::FontTable:
        // The last entry, when its ';' is missing, is stored as the table's group closes; an entry
        // already stored at ';' left the name empty.
        if (!m_fontName.trimmed().isEmpty())
            m_fonts.insert(m_fontEntry, FontDef{m_fontName.trimmed(), m_fontEntryCodePage});
        m_fontName.clear();
        return;
    case Dest::LevelText:
        if (!m_lists.isEmpty() && !m_lists.last().levels.isEmpty())
            m_lists.last().levels.last().text = m_destText;
        return;
    case Dest::Pn:
        // The numbering read inside the Pn group becomes that of the group holding the text.
        outer.para.pn = closed.para.pn;
        return;
    case Dest::PnTextBefore:
        // The \pntxtb and \pntxta groups sit inside the Pn group, so their text goes into its
        // state and travels on with it when it closes.
        outer.para.pn.before = m_destText;
        return;
    case Dest::PnTextAfter:
        outer.para.pn.after = m_destText;
        return;
    case Dest::FieldInstruction:
        if (closed.field >= 0 && closed.field < m_fieldInstructions.size())
            m_fieldInstructions[closed.field] += m_destText;
        return;
    case Dest::StyleSheet:
        m_styleName.clear();
        return;
    default:
        return;
    }
}

int RtfParser::currentCodePage() const
{
    // The code page of the current font's \fcharset; a font with none, or no font entry, leaves
    // the document's page.
    const auto font = m_fonts.constFind(state().chr.font < 0 ? m_defaultFont : state().chr.font);
    if (font != m_fonts.constEnd() && font->codePage > 0)
        return font->codePage;
    return m_ansiCodePage;
}

void RtfParser::flushBytes()
{
    if (m_pendingBytes.isEmpty())
        return;
    const int codePage =
        state().dest == Dest::FontTable && m_fontEntryCodePage > 0 ? m_fontEntryCodePage : currentCodePage();
    const QString text = RtfCharset::decode(m_pendingBytes, codePage);
    m_pendingBytes.clear();
    addText(text);
}

void RtfParser::addText(const QString &text)
{
    for (QChar c : text)
        addChar(c);
}

void RtfParser::addChar(QChar c)
{
    if (m_full)
        return;
    GroupState &st = state();
    switch (st.dest) {
    case Dest::Text: {
        // Text marked \v is dropped.
        if (st.chr.hidden)
            return;
        const char16_t u = c.unicode();
        // A paragraph separator would split the block, so it becomes a line break; other control
        // characters and the object replacement character are dropped.
        if (u == QChar::ParagraphSeparator)
            c = QChar::LineSeparator;
        else if ((u < 0x20 && u != '\t') || u == QChar::ObjectReplacementCharacter)
            return;
        // Consecutive characters with equal properties share a run.
        if (m_runs.isEmpty() || !(m_runs.last().props == st.chr))
            m_runs.append(Run{QString(), st.chr});
        m_runs.last().text.append(c);
        if (++m_characters >= MaxCharacters)
            m_full = true;
        return;
    }
    case Dest::FontTable:
        // ';' ends a font entry; names are capped at 256 characters.
        if (c == QLatin1Char(';')) {
            if (!m_fontName.trimmed().isEmpty())
                m_fonts.insert(m_fontEntry, FontDef{m_fontName.trimmed(), m_fontEntryCodePage});
            m_fontName.clear();
        } else if (m_fontName.size() < 256) {
            m_fontName.append(c);
        }
        return;
    case Dest::ColorTable:
        if (c == QLatin1Char(';')) {
            // Each ';' closes one entry, stored as nullopt without components, so the indices
            // match the \cf and \cb numbers; the table keeps at most 65536 entries.
            if (m_colours.size() < 65536)
                m_colours.append(m_colourGiven ? std::optional<QColor>(QColor(m_red, m_green, m_blue))
                                               : std::nullopt);
            m_red = m_green = m_blue = 0;
            m_colourGiven = false;
        }
        return;
    case Dest::StyleSheet:
        if (c == QLatin1Char(';')) {
            // Only entries whose name is a heading are remembered, keyed by their \s number.
            const int level = headingOfStyleName(m_styleName);
            if (level > 0)
                m_styleHeadings.insert(m_styleEntry, level);
            m_styleName.clear();
            m_styleEntry = 0;
        } else if (m_styleName.size() < 256) {
            m_styleName.append(c);
        }
        return;
    case Dest::ListText:
        if (m_listMarker.size() < 64)
            m_listMarker.append(c);
        return;
    case Dest::LevelText:
    case Dest::PnTextBefore:
    case Dest::PnTextAfter:
    case Dest::FieldInstruction:
        // The small destinations keep at most 4096 characters each.
        if (m_destText.size() < 4096)
            m_destText.append(c);
        return;
    default:
        return;
    }
}

std::optional<QColor> RtfParser::colour(int index) const
{
    // An index outside the table, \cf5 with three entries say, gives no colour.
    if (index < 0 || index >= m_colours.size())
        return std::nullopt;
    return m_colours.at(index);
}

QTextCharFormat RtfParser::charFormat(const CharProps &props) const
{
    QTextCharFormat format;
    const auto font = m_fonts.constFind(props.font < 0 ? m_defaultFont : props.font);
    if (font != m_fonts.constEnd())
        format.setFontFamilies(QStringList{font->name});
    // Half points to points: \fs24 gives 12.
    format.setFontPointSize(props.halfPoints / 2.0);
    format.setFontWeight(props.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(props.italic);
    format.setFontStrikeOut(props.strike);
    format.setUnderlineStyle(props.underline);
    if (props.vertical != QTextCharFormat::AlignNormal)
        format.setVerticalAlignment(props.vertical);
    if (props.caps != QFont::MixedCase)
        format.setFontCapitalization(props.caps);
    if (const auto fg = colour(props.foreground))
        format.setForeground(*fg);
    if (props.background > 0)
        if (const auto bg = colour(props.background))
            format.setBackground(*bg);
    if (!props.href.isEmpty()) {
        format.setAnchor(true);
        format.setAnchorHref(props.href);
    }
    return format;
}

QTextBlockFormat RtfParser::blockFormat(const ParaProps &para) const
{
    QTextBlockFormat format;
    format.setAlignment(para.alignment);
    // Negative left and right indents show as 0; the first-line indent may be negative, which
    // gives a hanging first line.
    format.setLeftMargin(twipsToPixels(std::max(para.left, 0)));
    format.setRightMargin(twipsToPixels(std::max(para.right, 0)));
    format.setTextIndent(twipsToPixels(para.first));
    format.setTopMargin(twipsToPixels(para.before));
    format.setBottomMargin(twipsToPixels(para.after));
    // With \slmult1 the value is a multiple of 240 twips: \sl360\slmult1 gives 150 percent.
    // Otherwise a positive \sl is a minimum line height, a negative one an exact height.
    if (para.lineSpacing > 0 && para.lineMultiple)
        format.setLineHeight(para.lineSpacing * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
    else if (para.lineSpacing > 0)
        format.setLineHeight(twipsToPixels(para.lineSpacing), QTextBlockFormat::MinimumHeight);
    else if (para.lineSpacing < 0)
        format.setLineHeight(twipsToPixels(-para.lineSpacing), QTextBlockFormat::FixedHeight);
    if (!para.tabs.isEmpty()) {
        // RTF counts tab stops from the page margin, Qt from the start of
        // the line; taken from the first line, where tabs stand in practice
        // (after a hanging number or bullet).
        QList<QTextOption::Tab> tabs;
        // With \li720\fi-360 the first line starts at 360 twips, 24 pixels, and a \tx720 stop at
        // 48 pixels moves to 24; stops at or before the origin are dropped.
        const qreal origin = twipsToPixels(std::max(para.left, 0) + para.first);
        for (QTextOption::Tab tab : para.tabs) {
            tab.position -= origin;
            if (tab.position > 0)
                tabs.append(tab);
        }
        std::sort(tabs.begin(), tabs.end(), [](const QTextOption::Tab &a, const QTextOption::Tab &b) {
            return a.position < b.position;
        });
        format.setTabPositions(tabs);
    }
    // \outlinelevel wins over the style sheet; levels outside 0..5 count as none.
    int heading = para.outlineLevel >= 0 && para.outlineLevel < 6 ? para.outlineLevel + 1 : 0;
    if (heading == 0)
        heading = m_styleHeadings.value(para.style, 0);
    if (heading > 0)
        format.setHeadingLevel(heading);
    return format;
}

QTextList *RtfParser::listFor(const ParaProps &para, QTextBlockFormat &format)
{
    // Gives the list the current block joins, or nullptr, and sets the left margin in format so
    // the text starts at the paragraph's indent.
    QTextListFormat listFormat;
    int level = 0;
    int left = para.left;
    QPair<int, int> key;
    if (para.listOverride > 0) {
        // \ls leads to a \listid through the override table, and that to the list; an unknown \ls
        // or a list without levels gives no list.
        const int id = m_overrides.value(para.listOverride, -1);
        const auto list =
            std::find_if(m_lists.cbegin(), m_lists.cend(), [id](const ListDef &l) { return l.id == id; });
        if (list == m_lists.cend() || list->levels.isEmpty())
            return nullptr;
        // A level beyond the defined ones uses the last.
        level = std::min(para.listLevel, int(list->levels.size()) - 1);
        const LevelDef &def = list->levels.at(level);
        if (def.format == 255)
            return nullptr; // a level without a number or bullet
        if (!para.leftGiven && def.left >= 0)
            left = def.left;
        // \leveltext: a length, then the text with placeholders 0..8 for the
        // numbers of the levels.
        const QString body = def.text.mid(1, def.text.isEmpty() ? 0 : def.text.at(0).unicode());
        if (def.format == 23) {
            listFormat.setStyle(bulletStyle(body));
        } else {
            listFormat.setStyle(styleOfLevelFormat(def.format));
            // The first character of \leveltext is its length. With one placeholder the text
            // before it is the prefix and the text after it the suffix; with two, as in \0.\1.,
            // only the suffix after the last is kept.
            qsizetype firstPlace = -1;
            qsizetype lastPlace = -1;
            for (qsizetype i = 0; i < body.size(); ++i) {
                if (body.at(i).unicode() < MaxListLevels) {
                    if (firstPlace < 0)
                        firstPlace = i;
                    lastPlace = i;
                }
            }
            if (lastPlace >= 0) {
                if (firstPlace == lastPlace)
                    listFormat.setNumberPrefix(body.left(firstPlace));
                listFormat.setNumberSuffix(body.mid(lastPlace + 1));
            }
        }
        key = {para.listOverride, level};
    } else if (para.pn.active) {
        listFormat.setStyle(para.pn.style);
        if (para.pn.style != QTextListFormat::ListDisc && para.pn.style != QTextListFormat::ListCircle &&
            para.pn.style != QTextListFormat::ListSquare) {
            listFormat.setNumberPrefix(para.pn.before);
            listFormat.setNumberSuffix(para.pn.after);
        }
    } else {
        return nullptr;
    }

    // Level 0 is indent 1 of the list.
    listFormat.setIndent(level + 1);
    // The text starts at the paragraph's left indent, the number or bullet
    // stands in the list's indent before it.
    const qreal indentWidth = m_document->indentWidth() * (level + 1);
    // With \li720 and an indent width of 40, level 0 gets a margin of 48 - 40 = 8 pixels, so the
    // text still starts at 48; a negative result becomes 0.
    format.setLeftMargin(std::max<qreal>(0, twipsToPixels(left) - indentWidth));

    if (para.listOverride > 0) {
        // Filled on first use: the first paragraph of a list and level creates it, later ones join
        // it.
        QTextList *&list = m_listObjects[key];
        if (!list)
            list = m_cursor.createList(listFormat);
        else
            list->add(m_cursor.block());
        return list;
    }
    // Old-style numbering continues while paragraphs of the same kind follow
    // one another.
    const QString pnKey = QString::number(int(para.pn.style)) + para.pn.before + QChar(0) + para.pn.after;
    // Continues only when the paragraph just before was an old-style item of the same kind;
    // anything else between them starts a new list.
    if (m_lastWasPnItem && m_pnList && pnKey == m_pnKey) {
        m_pnList->add(m_cursor.block());
    } else {
        m_pnList = m_cursor.createList(listFormat);
        m_pnKey = pnKey;
    }
    return m_pnList;
}

void RtfParser::endParagraph()
{
    const GroupState &st = state();
    // The block and the format of its end come from the properties in force as the paragraph ends.
    QTextBlockFormat format = blockFormat(st.para);
    const QTextCharFormat markFormat = charFormat(st.chr);
    if (m_firstBlock) {
        m_cursor.setBlockFormat(format);
        m_cursor.setBlockCharFormat(markFormat);
        m_firstBlock = false;
    } else {
        // The new block gets the paragraph's format and the character format of its empty end.
        m_cursor.insertBlock(format, markFormat);
    }
    QTextBlockFormat listBlockFormat = format;
    QTextList *list = listFor(st.para, listBlockFormat);
    // Only an old-style item lets the next paragraph continue m_pnList.
    m_lastWasPnItem = list && st.para.listOverride <= 0;
    if (list) {
        // The list draws its own number or bullet; the marker text written
        // for readers without lists is dropped.
        QTextBlockFormat merged = m_cursor.blockFormat();
        // The list's indent replaces the first-line indent and tab stops that held the written
        // marker.
        merged.setLeftMargin(listBlockFormat.leftMargin());
        merged.setTextIndent(0);
        merged.clearProperty(QTextFormat::TabPositions);
        m_cursor.setBlockFormat(merged);
    } else if (!m_listMarker.isEmpty()) {
        const CharProps props = m_runs.isEmpty() ? st.chr : m_runs.first().props;
        m_runs.prepend(Run{m_listMarker, props});
    }
    for (const Run &run : std::as_const(m_runs))
        if (!run.text.isEmpty())
            m_cursor.insertText(run.text, charFormat(run.props));
    m_runs.clear();
    m_listMarker.clear();
    // Reading stops once MaxParagraphs paragraphs are on the page.
    if (++m_paragraphs >= MaxParagraphs)
        m_full = true;
}

} // namespace
} // namespace RtfParsing

bool ReadRtf(const QByteArray &data, QTextDocument *document, QString *error)
{
    // Undo is off while reading, so loading is no undo step; the caller's setting comes back
    // afterwards.
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    // The document is cleared even when the data turns out not to be RTF.
    document->clear();

    qsizetype start = 0;
    // A UTF-8 byte order mark and leading white space are passed over before the signature check.
    if (data.startsWith("\xEF\xBB\xBF"))
        start = 3;
    while (start < data.size() && (data.at(start) == ' ' || data.at(start) == '\r' ||
                                   data.at(start) == '\n' || data.at(start) == '\t'))
        ++start;
    const bool isRtf = data.mid(start, 5) == "{\\rtf";
    if (isRtf) {
        // A view into the caller's bytes, not a copy of the page: a copy made
        // here would be gone before the parser reads it.
        RtfParsing::RtfParser parser(QByteArrayView(data).sliced(start), document);
        parser.run();
    } else if (error) {
        *error = QStringLiteral("Die Datei enthält keinen RTF-Text.");
    }
    document->setUndoRedoEnabled(undo);
    // Read or not, the document counts as unmodified.
    document->setModified(false);
    // true whenever the signature was found; a damaged page still gives true with whatever could
    // be read.
    return isRtf;
}

bool LoadRtfFile(const QString &path, QTextDocument *document, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        document->clear();
        if (error)
            *error = file.errorString();
        return false;
    }
    // Checked before readAll, so an oversized file is never read into memory.
    if (file.size() > RtfParsing::MaxFileSize) {
        document->clear();
        if (error)
            *error = QStringLiteral("Die Datei ist zu groß für eine Textseite.");
        return false;
    }
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        document->clear();
        if (error)
            *error = file.errorString();
        return false;
    }
    return ReadRtf(data, document, error);
}
