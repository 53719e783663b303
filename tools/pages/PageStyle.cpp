/*
 * Defines the help and tip looks and applies one to a document. forPage chooses the look by file
 * name. ApplyPageStyle sets the default font, then sets margins for every block. It passes the
 * block's and each fragment's character format through styled, which replaces family and size and
 * marks headings while other properties remain.
 */
#include "PageStyle.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

PageStyle PageStyle::help()
{
    PageStyle style;
    style.headingColour = QColor(31, 73, 116);
    return style;
}

PageStyle PageStyle::tip()
{
    PageStyle style;
    style.bodyPoints = 16;
    style.heading1Points = 22;
    style.heading2Points = 18;
    return style;
}

PageStyle PageStyle::forPage(const QString &baseName)
{
    // This is a case-insensitive prefix test: TIP2 and tipKeys get the tip look, while hlp1 and
    // stat get the help look.
    return baseName.startsWith(QStringLiteral("tip"), Qt::CaseInsensitive) ? tip() : help();
}

namespace {

QTextCharFormat styled(QTextCharFormat format, const PageStyle &style, int heading)
{
    // These are cleared so only the family list and point size set below decide the font.
    format.clearProperty(QTextFormat::FontSizeAdjustment);
    format.clearProperty(QTextFormat::FontFamily);
    format.setFontFamilies(QStringList{style.family});
    // Level 1 takes heading1Points, level 2 and deeper take heading2Points, and level 0 takes the
    // body size. In the tip look, a level 3 heading gets 18 points.
    format.setFontPointSize(heading == 1   ? style.heading1Points
                            : heading >= 2 ? style.heading2Points
                                           : style.bodyPoints);
    if (heading > 0) {
        format.setFontWeight(QFont::Bold);
        // The tip look has no colour, so its headings keep the window's text colour.
        if (style.headingColour)
            format.setForeground(*style.headingColour);
    }
    return format;
}

} // namespace

void ApplyPageStyle(QTextDocument *document, const PageStyle &style)
{
    QFont font(style.family);
    font.setPointSizeF(style.bodyPoints);
    document->setDefaultFont(font);

    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const int heading = block.blockFormat().headingLevel();
        QTextCursor cursor(block);

        QTextBlockFormat blockFormat = block.blockFormat();
        // Space in pixels: a heading stands apart from the text above it,
        // list items sit closer together than paragraphs.
        blockFormat.setTopMargin(heading == 1 ? 0 : heading > 0 ? 14 : 0);
        // A bottom margin of 4 applies only between two consecutive list items; the last item of a
        // list gets the paragraph's 10.
        const bool listGoesOn = block.textList() && block.next().isValid() && block.next().textList();
        blockFormat.setBottomMargin(heading > 0 ? 6 : listGoesOn ? 4 : 10);
        cursor.setBlockFormat(blockFormat);
        cursor.setBlockCharFormat(styled(block.charFormat(), style, heading));

        // Collected first: changing a fragment's format may merge it with
        // its neighbours.
        QList<QTextFragment> fragments;
        for (auto it = block.begin(); !it.atEnd(); ++it)
            fragments.append(it.fragment());
        for (const QTextFragment &fragment : fragments) {
            // A cursor spanning exactly the fragment restyles that fragment's text alone.
            QTextCursor part(document);
            part.setPosition(fragment.position());
            part.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            part.setCharFormat(styled(fragment.charFormat(), style, heading));
        }
    }
}
