#pragma once

#include <QColor>
#include <QString>
#include <optional>

class QTextDocument;

// The look of the delivered pages. Help pages appear in the help window
// (dark text on silver), tip pages in the tips window (white on the
// program's blue); tip pages therefore leave the text colour to the window.
struct PageStyle
{
    QString family = QStringLiteral("Comic Sans MS");
    qreal bodyPoints = 14; // 19 pixels, the help window's font
    qreal heading1Points = 20;
    qreal heading2Points = 16;
    std::optional<QColor> headingColour;

    static PageStyle help();
    static PageStyle tip();
    // Tip pages are the files named tip*, all others help pages.
    static PageStyle forPage(const QString &baseName);
};

// Gives every paragraph of a document read from Markdown the page's font,
// sizes, heading look and spacing, keeping bold, italic and underline.
void ApplyPageStyle(QTextDocument *document, const PageStyle &style);
