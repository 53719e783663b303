/*
 * Reduces rich-text documents to what a reader sees, so that documents whose formats are stored
 * differently but look alike compare equal. Fixtures are read from the source tree named by
 * KW_SOURCE_DIR. lookOf turns a character format or a block format into a CharLook or BlockLook,
 * resolving the format against the document's default font and indent width. charLooks and
 * blockLooks walk the document block by block to build lists that can be compared with ==, and
 * describe turns each look into one line for failure messages.
 */
#pragma once

// Shared by the reader and writer tests: fixtures, and what a text document
// shows, character by character and paragraph by paragraph, so that two
// documents can be compared by their look rather than by how their formats
// happen to be stored.

#include <QColor>
#include <QFile>
#include <QList>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <algorithm>

namespace RtfTest {

inline QString fixturePath(const QString &name)
{
    return qEnvironmentVariable("KW_SOURCE_DIR") + QStringLiteral("/tests/ui/fixtures/") + name;
}

inline QByteArray fixtureBytes(const QString &name)
{
    QFile file(fixturePath(name));
    // A missing or unreadable fixture gives an empty array instead of an error, so the test
    // receives empty input.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The document's text with its paragraph breaks as "\n", but without the
// substitutions of toPlainText (line breaks and non-breaking spaces stay).
inline QString rawText(const QTextDocument &document)
{
    QString text = document.toRawText();
    // toRawText separates blocks with QChar::ParagraphSeparator, which is replaced here by '\n'.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

inline qreal shownPointSize(const QTextCharFormat &format, const QFont &defaultFont)
{
    // Sizes are tried in order: an explicit point size, then a pixel size at 0.75 points per pixel
    // (16 px gives 12 pt), then the default font scaled by any size adjustment.
    if (format.hasProperty(QTextFormat::FontPointSize))
        return format.fontPointSize();
    if (format.hasProperty(QTextFormat::FontPixelSize))
        return format.intProperty(QTextFormat::FontPixelSize) * 0.75;
    qreal base = defaultFont.pointSizeF() > 0 ? defaultFont.pointSizeF() : defaultFont.pixelSize() * 0.75;
    if (format.hasProperty(QTextFormat::FontSizeAdjustment)) {
        static constexpr qreal factors[] = {0.7, 0.8, 1.0, 1.2, 1.5, 2.0, 2.4};
        // The adjustment is shifted by 2 and clamped to 0..6 to index the table, so adjustment 1
        // picks 1.2 and any value above 4 picks the last factor.
        base *= factors[std::clamp(format.intProperty(QTextFormat::FontSizeAdjustment) + 2, 0, 6)];
    }
    return base;
}

// Holds only the properties a reader sees. The defaulted == compares them field by field, so two
// characters match only when all of these agree.
struct CharLook
{
    QString family;
    qreal points = 0;
    bool bold = false;
    bool italic = false;
    int underline = 0;
    bool strike = false;
    int vertical = 0;
    QString foreground; // "" when the text takes the colour of its box
    QString background;
    QString href;

    bool operator==(const CharLook &) const = default;
};

inline CharLook lookOf(const QTextCharFormat &format, const QFont &defaultFont)
{
    const QFont font = format.font().resolve(defaultFont);
    CharLook look;
    look.family = font.family();
    // Rounded to the nearest half point, so 11.3 becomes 11.5 and 11.2 becomes 11.
    look.points = qRound(shownPointSize(format, defaultFont) * 2) / 2.0;
    // Any weight from DemiBold upwards counts as bold.
    look.bold = font.weight() >= QFont::DemiBold;
    look.italic = font.italic();
    // An explicit underline style wins over the font's flag; a single-line style and a set flag
    // both give 1.
    look.underline = format.hasProperty(QTextFormat::TextUnderlineStyle) ? int(format.underlineStyle())
                                                                         : int(font.underline());
    look.strike = font.strikeOut();
    look.vertical = int(format.verticalAlignment());
    // Without a brush the colour stays empty, for the background as well as the foreground, so it
    // differs from an explicitly set colour.
    if (format.foreground().style() != Qt::NoBrush)
        look.foreground = format.foreground().color().name();
    if (format.background().style() != Qt::NoBrush)
        look.background = format.background().color().name();
    if (format.isAnchor())
        look.href = format.anchorHref();
    return look;
}

inline QString describe(const CharLook &l)
{
    return QStringLiteral("%1 %2pt%3%4 ul%5%6 va%7 fg'%8' bg'%9' href'%10'")
        .arg(l.family)
        .arg(l.points)
        .arg(l.bold ? QStringLiteral(" bold") : QString())
        .arg(l.italic ? QStringLiteral(" italic") : QString())
        .arg(l.underline)
        .arg(l.strike ? QStringLiteral(" strike") : QString())
        .arg(l.vertical)
        .arg(l.foreground, l.background, l.href);
}

// Holds a paragraph's text with the spacing, list and tab settings that affect its look. Margins
// and indents are rounded to whole pixels so that small stored differences do not count.
struct BlockLook
{
    QString text;
    QString alignment;
    int textLeft = 0; // where the text starts, lists included, in whole pixels
    int textIndent = 0;
    int top = 0;
    int bottom = 0;
    int heading = 0;
    int listStyle = 0;
    int listIndent = 0;
    QString itemText;
    int lineHeightType = 0;
    int lineHeight = 0;
    QStringList tabs; // position and kind: "150r"

    bool operator==(const BlockLook &) const = default;
};

inline QString alignmentName(Qt::Alignment alignment)
{
    // Only the horizontal bits count. Centre is tested before justify and right, and a trailing
    // alignment is reported as right whatever the layout direction.
    alignment &= Qt::AlignHorizontal_Mask;
    if (alignment & Qt::AlignHCenter)
        return QStringLiteral("center");
    if (alignment & Qt::AlignJustify)
        return QStringLiteral("justify");
    if (alignment & (Qt::AlignRight | Qt::AlignTrailing))
        return QStringLiteral("right");
    return QStringLiteral("left");
}

inline BlockLook lookOf(const QTextBlock &block, const QTextDocument &document)
{
    const QTextBlockFormat format = block.blockFormat();
    BlockLook look;
    look.text = block.text();
    look.alignment = alignmentName(format.alignment());
    // Left edge in pixels: the margin plus indent levels times the document's indent width, and a
    // list adds its own levels. For example, margin 10 with one block level and one list level at
    // width 40 gives 90.
    qreal left = format.leftMargin() + format.indent() * document.indentWidth();
    if (const QTextList *list = block.textList()) {
        left += list->format().indent() * document.indentWidth();
        look.listStyle = int(list->format().style());
        look.listIndent = list->format().indent();
        look.itemText = list->itemText(block);
    } else {
        // Text indent and tabs are read only outside lists, so inside a list they stay 0 and
        // empty.
        look.textIndent = qRound(format.textIndent());
        for (const QTextOption::Tab &tab : format.tabPositions())
            look.tabs.append(QString::number(qRound(tab.position)) + QLatin1Char("lrcd"[tab.type & 3]));
    }
    look.textLeft = qRound(left);
    look.top = qRound(format.topMargin());
    look.bottom = qRound(format.bottomMargin());
    look.heading = format.headingLevel();
    look.lineHeightType = format.lineHeightType();
    // For single height the stored line height is ignored and compares as 0.
    look.lineHeight = look.lineHeightType == QTextBlockFormat::SingleHeight ? 0 : qRound(format.lineHeight());
    return look;
}

inline QString describe(const BlockLook &l)
{
    return QStringLiteral("'%1' %2 left%3 indent%4 top%5 bottom%6 h%7 list%8/%9 '%10' line%11/%12 tabs[%13]")
        .arg(l.text, l.alignment)
        .arg(l.textLeft)
        .arg(l.textIndent)
        .arg(l.top)
        .arg(l.bottom)
        .arg(l.heading)
        .arg(l.listStyle)
        .arg(l.listIndent)
        .arg(l.itemText)
        .arg(l.lineHeightType)
        .arg(l.lineHeight)
        .arg(l.tabs.join(QLatin1Char(',')));
}

// The look of every character (and of every paragraph's end mark).
inline QList<CharLook> charLooks(const QTextDocument &document)
{
    QList<CharLook> looks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            // The fragment's look is repeated once per character, so the lists line up by position
            // even when two documents split their fragments differently.
            const CharLook look = lookOf(it.fragment().charFormat(), document.defaultFont());
            for (int i = 0; i < it.fragment().length(); ++i)
                looks.append(look);
        }
    }
    return looks;
}

inline QList<BlockLook> blockLooks(const QTextDocument &document)
{
    QList<BlockLook> looks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        looks.append(lookOf(block, document));
    return looks;
}

// The block holding the first occurrence of text, or an invalid block.
inline QTextBlock blockWith(const QTextDocument &document, const QString &text)
{
    // The search goes block by block, so text that spans a paragraph break is never found.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (block.text().contains(text))
            return block;
    return {};
}

} // namespace RtfTest
