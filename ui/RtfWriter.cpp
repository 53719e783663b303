/*
 * Turns a text document into RTF in two passes over its blocks. collect first walks every block
 * and fragment and registers each font family, colour and list, which fixes their numbers in the
 * font, colour and list tables. build then writes the header and those tables, then one paragraph
 * per block, and each paragraph looks the same numbers up again. collect must therefore run before
 * anything is written. SaveRtfFile puts the result into a file through QSaveFile.
 */
#include "RtfWriter.h"

#include "RtfCharset.h"

#include <QHash>
#include <QList>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>
#include <algorithm>
#include <optional>

// The writer's helpers have names of their own, so that they never meet
// the reader's when both are compiled together.
namespace RtfBuilding {
namespace {

// Each list's table gets this many levels, and a list whose indent is deeper than this is written
// on the last level, \ilvl8.
constexpr int MaxListLevels = 9;
// Serves both as the hanging first line (\fi-360) and as the step of the left indent per level, so
// level 2 gets \li1080.
constexpr int ListHangTwips = 360; // room for the number or bullet before an item's text

// At 1440 twips per inch and 96 pixels per inch a pixel is 15 twips, so 24 pixels give 360 twips.
int pixelsToTwips(qreal pixels)
{
    return qRound(pixels * 15.0);
}

// The byte is taken as unsigned so that bytes above 127 index the digit table correctly, and the
// digits are lowercase: 0xE4 becomes \'e4.
QByteArray hexByte(char byte)
{
    static const char digits[] = "0123456789abcdef";
    const auto b = quint8(byte);
    return QByteArray("\\'") + digits[b >> 4] + digits[b & 15];
}

QByteArray unicodeEscape(char16_t unit)
{
    // \uN takes a signed 16-bit number; "?" is what older readers show.
    return "\\u" + QByteArray::number(int(qint16(unit))) + '?';
}

void appendText(QByteArray &out, const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u == QChar::LineSeparator) {
            out += "\\line ";
        } else if (u == 0x00A0) {
            out += "\\~";
        } else if (u == 0x00AD) {
            out += "\\-";
        } else if (u == 0x2011) {
            out += "\\_";
        } else if (u < 0x20 || u == QChar::ObjectReplacementCharacter || u == QChar::ParagraphSeparator) {
            continue; // pictures and stray controls have no place in a page's text
        } else if (u < 0x80) {
            out += char(u);
        } else if (const auto byte = RtfCharset::encode1252(c)) {
            out += hexByte(*byte);
        } else {
            out += unicodeEscape(u);
        }
    }
}

// A size given in pixels is turned into points at 0.75, which is 72 over 96, so 16 pixels give 12
// points. A font with neither size counts as 12 points.
qreal pointSize(const QFont &font)
{
    if (font.pointSizeF() > 0)
        return font.pointSizeF();
    return font.pixelSize() > 0 ? font.pixelSize() * 0.75 : 12.0;
}

// The size the document shows a format in. A relative size (as the HTML and
// Markdown importers give headings) scales the document's default size.
qreal pointSize(const QTextCharFormat &format, const QFont &defaultFont)
{
    if (format.hasProperty(QTextFormat::FontPointSize))
        return format.fontPointSize();
    if (format.hasProperty(QTextFormat::FontPixelSize))
        return format.intProperty(QTextFormat::FontPixelSize) * 0.75;
    const qreal base = pointSize(defaultFont);
    if (!format.hasProperty(QTextFormat::FontSizeAdjustment))
        return base;
    // The adjustment runs from -2 to 4. Adding 2 makes it an index, and the clamp holds values
    // outside that range on the end factors: adjustment 1 picks 1.2, so a 12-point default becomes
    // 14.4 points.
    static constexpr qreal factors[] = {0.7, 0.8, 1.0, 1.2, 1.5, 2.0, 2.4};
    return base * factors[std::clamp(format.intProperty(QTextFormat::FontSizeAdjustment) + 2, 0, 6)];
}

// The character properties a fragment is reduced to before writing. The size is in half points, as
// \fs takes it. A colour stays empty when the format has no brush, so no \cf or \highlight is
// written and the reader's default shows.
struct CharProps
{
    QString family;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    QTextCharFormat::UnderlineStyle underline = QTextCharFormat::NoUnderline;
    QTextCharFormat::VerticalAlignment vertical = QTextCharFormat::AlignNormal;
    QFont::Capitalization caps = QFont::MixedCase;
    std::optional<QColor> foreground;
    std::optional<QColor> background;
    QString href;
};

// Holds the tables that collect fills. The const writers only read them afterwards, so one builder
// serves one build.
class RtfBuilder
{
public:
    explicit RtfBuilder(const QTextDocument *document) : m_document(document) {}

    QByteArray build();

private:
    CharProps propsOf(const QTextCharFormat &format) const;
    void collect();
    int fontIndex(const QString &family);
    int colourIndex(const QColor &colour);
    QByteArray charProps(const CharProps &props) const;
    QByteArray fontTable() const;
    QByteArray colourTable() const;
    QByteArray listTables() const;
    QByteArray paragraph(const QTextBlock &block) const;
    // The number is the list's 1-based place in m_lists, the same one written as \listid and \ls;
    // a list that was never collected gives 0.
    int listNumber(const QTextList *list) const { return int(m_lists.indexOf(list)) + 1; }

    const QTextDocument *m_document;
    // Entry 0 is the document's default font, because collect registers it first; the header's
    // \deff0 points at it.
    QStringList m_fonts;
    // Entry i here is colour number i+1 in the table, because number 0 is the empty automatic
    // entry.
    QList<QColor> m_colours;
    QList<const QTextList *> m_lists;
};

CharProps RtfBuilder::propsOf(const QTextCharFormat &format) const
{
    // Whatever the format leaves open is what the document shows: its
    // default font.
    const QFont font = format.font().resolve(m_document->defaultFont());
    CharProps props;
    props.family = font.family();
    // The size is doubled and rounded, then held between 2 and 3276 half points: 10.5 points gives
    // 21.
    props.halfPoints = std::clamp(qRound(pointSize(format, m_document->defaultFont()) * 2), 2, 3276);
    // Any weight from DemiBold upwards is written as bold, semibold included.
    props.bold = font.weight() >= QFont::DemiBold;
    props.italic = font.italic();
    props.strike = font.strikeOut();
    // An underline style set in the format wins; otherwise the font's plain underline flag means a
    // single underline.
    props.underline = format.hasProperty(QTextFormat::TextUnderlineStyle) ? format.underlineStyle()
                      : font.underline()                                  ? QTextCharFormat::SingleUnderline
                                                                          : QTextCharFormat::NoUnderline;
    props.vertical = format.verticalAlignment();
    props.caps = font.capitalization();
    if (format.foreground().style() != Qt::NoBrush)
        props.foreground = format.foreground().color();
    if (format.background().style() != Qt::NoBrush)
        props.background = format.background().color();
    if (format.isAnchor())
        props.href = format.anchorHref();
    return props;
}

// Semicolons are removed because a semicolon ends an entry in the font table, so names are
// compared after removal. Returns the 0-based index and appends a family not yet present.
int RtfBuilder::fontIndex(const QString &family)
{
    QString name = family;
    name.remove(QLatin1Char(';'));
    int index = int(m_fonts.indexOf(name));
    if (index < 0) {
        m_fonts.append(name);
        index = int(m_fonts.size()) - 1;
    }
    return index;
}

// Colours are compared by rgb(), which leaves alpha out, so two colours differing only in alpha
// share one entry. Returns the 1-based table number.
int RtfBuilder::colourIndex(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    for (qsizetype i = 0; i < m_colours.size(); ++i)
        if (m_colours.at(i).rgb() == rgb.rgb())
            return int(i) + 1;
    m_colours.append(rgb);
    return int(m_colours.size());
}

void RtfBuilder::collect()
{
    // Registered first so that it becomes font 0.
    fontIndex(m_document->defaultFont().family());
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        if (QTextList *list = block.textList(); list && !m_lists.contains(list))
            m_lists.append(list);
        // The block's own format is registered as well, because the paragraph mark and the list
        // marker are written with it.
        const CharProps mark = propsOf(block.charFormat());
        fontIndex(mark.family);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const CharProps props = propsOf(it.fragment().charFormat());
            fontIndex(props.family);
            if (props.foreground)
                colourIndex(*props.foreground);
            if (props.background)
                colourIndex(*props.background);
        }
    }
}

// Character properties after \plain, which has set the default font, 12
// points and everything else off.
QByteArray RtfBuilder::charProps(const CharProps &props) const
{
    QByteArray out;
    // Applies the same semicolon removal as fontIndex, so it finds the number collect gave this
    // family.
    out += "\\f" + QByteArray::number(m_fonts.indexOf(QString(props.family).remove(QLatin1Char(';'))));
    out += "\\fs" + QByteArray::number(props.halfPoints);
    if (props.bold)
        out += "\\b";
    if (props.italic)
        out += "\\i";
    if (props.strike)
        out += "\\strike";
    switch (props.underline) {
    case QTextCharFormat::NoUnderline:
    case QTextCharFormat::SpellCheckUnderline:
        break;
    case QTextCharFormat::DashUnderline:
        out += "\\uldash";
        break;
    case QTextCharFormat::DotLine:
        out += "\\uld";
        break;
    case QTextCharFormat::DashDotLine:
        out += "\\uldashd";
        break;
    case QTextCharFormat::DashDotDotLine:
        out += "\\uldashdd";
        break;
    case QTextCharFormat::WaveUnderline:
        out += "\\ulwave";
        break;
    default:
        out += "\\ul";
        break;
    }
    if (props.vertical == QTextCharFormat::AlignSuperScript)
        out += "\\super";
    else if (props.vertical == QTextCharFormat::AlignSubScript)
        out += "\\sub";
    if (props.caps == QFont::AllUppercase)
        out += "\\caps";
    else if (props.caps == QFont::SmallCaps)
        out += "\\scaps";
    // Finds the 1-based number collect gave the colour; 0 names the automatic colour.
    auto colourNumber = [this](const QColor &c) {
        for (qsizetype i = 0; i < m_colours.size(); ++i)
            if (m_colours.at(i).rgb() == c.toRgb().rgb())
                return int(i) + 1;
        return 0;
    };
    if (props.foreground)
        out += "\\cf" + QByteArray::number(colourNumber(*props.foreground));
    if (props.background)
        out += "\\highlight" + QByteArray::number(colourNumber(*props.background));
    return out;
}

QByteArray RtfBuilder::fontTable() const
{
    QByteArray out = "{\\fonttbl";
    for (qsizetype i = 0; i < m_fonts.size(); ++i) {
        // Every font is declared with \fnil\fcharset0. The name goes through appendText, so braces
        // and characters outside the code page are escaped.
        out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 ";
        appendText(out, m_fonts.at(i));
        out += ";}";
    }
    return out + "}\r\n";
}

QByteArray RtfBuilder::colourTable() const
{
    // The lone semicolon is the empty entry 0. With one red colour the table reads
    // {\colortbl;\red255\green0\blue0;}, and \cf1 names red.
    QByteArray out = "{\\colortbl;";
    for (const QColor &c : m_colours)
        out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" +
               QByteArray::number(c.blue()) + ';';
    return out + "}\r\n";
}

QByteArray RtfBuilder::listTables() const
{
    // A document without lists writes neither the list table nor the override table.
    if (m_lists.isEmpty())
        return {};
    QByteArray out = "{\\*\\listtable\r\n";
    for (qsizetype n = 0; n < m_lists.size(); ++n) {
        const QTextListFormat format = m_lists.at(n)->format();
        // Bullet styles get 23 and each roman or letter style its own number; any other style,
        // decimal among them, gets 0.
        int nfc = 0;
        switch (format.style()) {
        case QTextListFormat::ListDisc:
        case QTextListFormat::ListCircle:
        case QTextListFormat::ListSquare:
            nfc = 23;
            break;
        case QTextListFormat::ListUpperRoman:
            nfc = 1;
            break;
        case QTextListFormat::ListLowerRoman:
            nfc = 2;
            break;
        case QTextListFormat::ListUpperAlpha:
            nfc = 3;
            break;
        case QTextListFormat::ListLowerAlpha:
            nfc = 4;
            break;
        default:
            nfc = 0;
            break;
        }
        out += "{\\list\\listtemplateid" + QByteArray::number(n + 1) + "\r\n";
        for (int level = 0; level < MaxListLevels; ++level) {
            out += "{\\listlevel\\levelnfc" + QByteArray::number(nfc) + "\\levelnfcn" +
                   QByteArray::number(nfc) + "\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat1{\\leveltext";
            if (nfc == 23) {
                const char16_t bullet = format.style() == QTextListFormat::ListCircle   ? 0x25E6
                                        : format.style() == QTextListFormat::ListSquare ? 0x25AA
                                                                                        : 0x2022;
                // A bullet level's text is one character long, \'01 followed by the bullet, and
                // has no number places.
                out += "\\'01" + unicodeEscape(bullet) + ";}{\\levelnumbers;}";
            } else {
                // Qt shows "." after the number unless the list says otherwise.
                const QString prefix = format.numberPrefix();
                const QString suffix = format.hasProperty(QTextFormat::ListNumberSuffix)
                                           ? format.numberSuffix()
                                           : QStringLiteral(".");
                // \leveltext starts with its length, then the prefix, a byte holding the level as
                // the number's placeholder, then the suffix. \levelnumbers gives the placeholder's
                // position. With no prefix and suffix "." on level 0 this is \'02\'00. with
                // \levelnumbers\'01.
                out += hexByte(char(prefix.size() + 1 + suffix.size()));
                appendText(out, prefix);
                out += hexByte(char(level));
                appendText(out, suffix);
                out += ";}{\\levelnumbers" + hexByte(char(prefix.size() + 1)) + ";}";
            }
            // Every level hangs 360 twips, and its left indent grows by 360 per level: 360 on
            // level 0 and 3240 on level 8.
            out += "\\fi-" + QByteArray::number(ListHangTwips) + "\\li" +
                   QByteArray::number((level + 1) * ListHangTwips) + "}\r\n";
        }
        out += "\\listid" + QByteArray::number(n + 1) + "}\r\n";
    }
    out += "}\r\n{\\*\\listoverridetable";
    for (qsizetype n = 0; n < m_lists.size(); ++n)
        out += "{\\listoverride\\listid" + QByteArray::number(n + 1) + "\\listoverridecount0\\ls" +
               QByteArray::number(n + 1) + '}';
    return out + "}\r\n";
}

QByteArray RtfBuilder::paragraph(const QTextBlock &block) const
{
    const QTextBlockFormat format = block.blockFormat();
    QByteArray out = "\\pard\\plain";
    if (format.headingLevel() > 0)
        out += "\\outlinelevel" + QByteArray::number(std::min(format.headingLevel(), 9) - 1);
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    // Centre is tested before justify and right; anything else, leading included, is left-aligned.
    if (alignment & Qt::AlignHCenter)
        out += "\\qc";
    else if (alignment & Qt::AlignJustify)
        out += "\\qj";
    else if (alignment & (Qt::AlignRight | Qt::AlignTrailing))
        out += "\\qr";
    else
        out += "\\ql";

    const QTextList *list = block.textList();
    // Left indent in pixels: the margin plus the indent count times the document's indent width.
    qreal left = format.leftMargin() + format.indent() * m_document->indentWidth();
    qreal first = format.textIndent();
    if (list) {
        // An item's list indent, at least 1, chooses both its left indent and its level. The first
        // line hangs by 24 pixels, which pixelsToTwips turns back into exactly -360. Indent 2 with
        // an indent width of 40 gives \li1200 and \ilvl1.
        const int indent = std::max(list->format().indent(), 1);
        left = format.leftMargin() + indent * m_document->indentWidth();
        first = -ListHangTwips / 15.0;
        out += "\\ls" + QByteArray::number(listNumber(list)) + "\\ilvl" +
               QByteArray::number(std::min(indent, MaxListLevels) - 1);
    }
    if (left != 0)
        out += "\\li" + QByteArray::number(pixelsToTwips(left));
    if (format.rightMargin() != 0)
        out += "\\ri" + QByteArray::number(pixelsToTwips(format.rightMargin()));
    if (first != 0)
        out += "\\fi" + QByteArray::number(pixelsToTwips(first));
    if (format.topMargin() != 0)
        out += "\\sb" + QByteArray::number(pixelsToTwips(format.topMargin()));
    if (format.bottomMargin() != 0)
        out += "\\sa" + QByteArray::number(pixelsToTwips(format.bottomMargin()));
    switch (format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        // Single spacing is 240 twips with \slmult1, so a percentage times 2.4 gives the twips:
        // 150 percent becomes \sl360. 100 percent and 0 write nothing.
        if (format.lineHeight() > 0 && format.lineHeight() != 100)
            out += "\\sl" + QByteArray::number(qRound(format.lineHeight() * 2.4)) + "\\slmult1";
        break;
    case QTextBlockFormat::FixedHeight:
        // A negative \sl means an exact line height; the positive one below means an at-least
        // height.
        out += "\\sl-" + QByteArray::number(pixelsToTwips(format.lineHeight())) + "\\slmult0";
        break;
    case QTextBlockFormat::MinimumHeight:
        out += "\\sl" + QByteArray::number(pixelsToTwips(format.lineHeight())) + "\\slmult0";
        break;
    default:
        break;
    }
    if (!list) {
        // Tab stops are written only outside lists. Each position has the paragraph's left and
        // first-line indent added before it is converted.
        for (const QTextOption::Tab &tab : format.tabPositions()) {
            if (tab.type == QTextOption::RightTab)
                out += "\\tqr";
            else if (tab.type == QTextOption::CenterTab)
                out += "\\tqc";
            else if (tab.type == QTextOption::DelimiterTab)
                out += "\\tqdec";
            out += "\\tx" + QByteArray::number(pixelsToTwips(tab.position + left + first));
        }
    }
    out += "\r\n";

    if (list) {
        // What readers without lists show in front of the item.
        QString marker = list->itemText(block);
        if (marker.isEmpty())
            marker = QChar(0x2022);
        // A reader that understands lists drops \listtext, so the group only serves readers
        // without lists.
        out += "{\\listtext\\pard\\plain" + charProps(propsOf(block.charFormat())) + ' ';
        appendText(out, marker);
        out += "\\tab}";
    }

    // Consecutive fragments with the same link share one field. The field stays open across them
    // and closes with "}}", ending both \fldrslt and \field, when the link changes or the block
    // ends.
    QString openHref;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const CharProps props = propsOf(fragment.charFormat());
        if (props.href != openHref) {
            if (!openHref.isEmpty())
                out += "}}";
            if (!props.href.isEmpty()) {
                out += "{\\field{\\*\\fldinst{HYPERLINK \"";
                appendText(out, props.href);
                out += "\"}}{\\fldrslt";
            }
            openHref = props.href;
        }
        // Each fragment has its own group, so its properties end with it. The space ends the last
        // control word, so text starting with a letter or a digit is not read as part of it.
        out += '{' + charProps(props) + ' ';
        appendText(out, fragment.text());
        out += '}';
    }
    if (!openHref.isEmpty())
        out += "}}";
    // The paragraph mark carries the font of an empty line.
    out += charProps(propsOf(block.charFormat())) + "\\par\r\n";
    return out;
}

QByteArray RtfBuilder::build()
{
    collect();
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\\deflang1031\r\n";
    out += fontTable();
    out += colourTable();
    out += listTables();
    out += "{\\*\\generator KopfWerk;}\r\n";
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next())
        out += paragraph(block);
    out += "}\r\n";
    return out;
}

} // namespace
} // namespace RtfBuilding

QByteArray WriteRtf(const QTextDocument *document)
{
    return RtfBuilding::RtfBuilder(document).build();
}

bool SaveRtfFile(const QString &path, const QTextDocument *document, QString *error)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit. On a short
    // write or a failed commit, cancelWriting discards the new content and the file's error text
    // is reported.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray data = WriteRtf(document);
    if (file.write(data) != data.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}
