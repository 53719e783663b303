/*
 * Holds the button table and the window-free rules that turn a message into lines and a dialog
 * plan from measured numbers. ShownButtons picks buttons in table order, and LayoutMessageDialog
 * sizes the form from the widest line and the button count, cuts it to the screen and spreads the
 * buttons over the width it ends with.
 */
#include "MsgDlgLayout.h"

#include <algorithm>

const std::array<MsgButtonInfo, 8> MsgButtons = {{
    {mbYes, "bnYes", "&Ja", mrYes},
    {mbNo, "bnNo", "&Nein", mrNo},
    {mbOK, "bnOK", "OK", mrOk},
    {mbCancel, "bnCancel", "Abbrechen", mrCancel},
    {mbHelp, "bnHelp", "&Hilfe", mrNone},
    {mbAbort, "bnAbort", "Abbruch", mrAbort},
    {mbRetry, "bnRetry", "&Wiederholen", mrRetry},
    {mbIgnore, "bnIgnore", "&Ignorieren", mrIgnore},
}};

QStringList SplitMessageLines(const QString &text)
{
    constexpr qsizetype Limit = 1000000;
    // Starts with one empty line; "a\n\rb" gives "", "a", "b", while "a\nb" gives "", "ab".
    QStringList lines{QString()};
    QString current;
    const qsizetype end = std::min(text.size(), Limit);
    for (qsizetype i = 0; i < end; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n')) {
            if (i + 1 < end && text.at(i + 1) == QLatin1Char('\r')) {
                lines.append(current);
                current.clear();
                ++i;
            }
            continue;
        }
        current.append(c);
    }
    lines.append(current);
    return lines;
}

QList<tMsgDlgBtn> ShownButtons(tMsgDlgButtons buttons)
{
    QList<tMsgDlgBtn> shown;
    for (const MsgButtonInfo &b : MsgButtons)
        if ((buttons & mbAll) || (buttons & b.flag))
            shown.append(b.flag);
    if (shown.isEmpty())
        shown.append(mbOK);
    return shown;
}

MsgDlgGeometry LayoutMessageDialog(const QList<int> &lineWidths, int lineHeight, tMsgDlgButtons buttons,
                                   QSize screen)
{
    MsgDlgGeometry g;
    const int widest = lineWidths.isEmpty() ? 0 : *std::max_element(lineWidths.begin(), lineWidths.end());
    g.height = (lineHeight + 3) * int(lineWidths.size()) + 200;
    g.width = MsgDlgDesignWidth;
    g.buttons = ShownButtons(buttons);
    const int n = int(g.buttons.size());
    if (widest > 0)
        g.width = std::max(widest, n * 132) + 250;
    // Only a 660-wide form with no text is widened here, and only for five or more buttons.
    if (n * 132 > g.width - 10)
        g.width = n * 130;

    if (screen.width() > g.width) {
        g.left = (screen.width() - g.width) / 2;
    } else {
        g.left = 0;
        g.width = screen.width();
    }
    // The buttons share the width the form really has; on a form cut to the
    // screen's width they would otherwise lie beyond its right edge.
    const int slot = (g.width - 60) / n;
    g.buttonWidth = std::clamp(slot / 2, 130, 200);
    g.gap = (slot - g.buttonWidth) / 2;

    if (screen.height() > g.height) {
        g.top = (screen.height() - g.height) / 2;
    } else {
        g.top = 0;
        g.height = screen.height();
    }
    for (int k = 1; k <= n; ++k)
        g.buttonLefts.append((2 * g.gap + g.buttonWidth) * (k - 1) + 30 + g.gap);
    return g;
}
