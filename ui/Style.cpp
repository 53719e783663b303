/*
 * Implements the shared look: pixel-sized fonts, the focus frame and the choice of its colour,
 * filled backgrounds, the status bar and the styled buttons. colourBehind finds the colour a
 * control stands on, and focusFrameColour turns it into the colour paintFocusFrame uses. The same
 * colour choice is written into the style sheets of styleButton and exitButton, so frames drawn by
 * hand and frames drawn by Qt match. statusButton combines sizing, a spoken name from spokenName,
 * styling and PressWithReturn.
 */
#include "Style.h"

#include "PictureKey.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QRegion>
#include <QPushButton>
#include <QWidget>

namespace Style {

QFont pixelFont(const QString &family, int pixels, bool bold, bool italic)
{
    QFont font(family);
    // A zero or negative design size is raised to 1 pixel.
    font.setPixelSize(qMax(1, pixels));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// Example: ButtonFace (205, 224, 241) has lightness (241 + 205) / 2 / 255 ≈ 0.87 and gets black;
// Background (31, 73, 116) ≈ 0.29 and StatusBar (42, 101, 154) ≈ 0.38 get yellow.
QColor focusFrameColour(const QColor &behind)
{
    // Light faces (the buttons, the name plates) get black, everything
    // darker (the screens' blue, the status bar, pictures) yellow.
    return behind.lightnessF() > 0.6 ? FocusFrameOnLight : FocusFrameOnDark;
}

QColor colourBehind(const QWidget *widget)
{
    // Starts at the widget itself, so a transparent label on a filled panel reports the panel's
    // colour.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w->autoFillBackground() || w->isWindow())
            return w->palette().color(w->backgroundRole());
    }
    // Reached only for a null widget, since every chain of parents ends at a widget without a
    // parent, which is a window.
    return Background;
}

void paintFocusFrame(QPainter &painter, const QRect &bounds, const QColor &behind)
{
    // The ring is the rectangle minus its inset by width on every side. With bounds 100×30 and
    // width 3, it covers rows 0–2 and 27–29 and columns 0–2 and 97–99, and it leaves the inside
    // untouched.
    const auto ring = [&painter](const QRect &outer, int width, const QColor &colour) {
        QRegion frame(outer);
        frame -= QRegion(outer.adjusted(width, width, -width, -width));
        for (const QRect &part : frame)
            painter.fillRect(part, colour);
    };
    // Brackets the painting so that the caller's painter comes back in the state it was handed
    // over.
    painter.save();
    // An invalid colour means a picture stands behind the frame.
    if (behind.isValid()) {
        ring(bounds, FocusFrameWidth, focusFrameColour(behind));
    } else {
        // Behind it a picture of light and dark parts: yellow between two
        // black lines.
        ring(bounds, FocusFrameWidth + 2, FocusFrameOnLight);
        // Painted over the 5-pixel black ring, starting 1 pixel in: pixel 0 stays black, pixels
        // 1–3 turn yellow, pixel 4 stays black.
        ring(bounds.adjusted(1, 1, -1, -1), FocusFrameWidth, FocusFrameOnDark);
    }
    painter.restore();
}

void fillBackground(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    // Base is set as well, so text views on the widget, such as a QTextEdit, show the same colour.
    palette.setColor(QPalette::Base, colour);
    widget->setPalette(palette);
    // Without this flag a plain QWidget or QLabel leaves its palette colour unpainted, and
    // colourBehind would pass over it.
    widget->setAutoFillBackground(true);
}

void makeStatusPanel(QWidget *panel)
{
    // 800 is only a starting width; the page holding the bar stretches it to the window
    // (TStatusPage::placeStatusButtons).
    panel->resize(800, StatusBarHeight);
    panel->setObjectName(QStringLiteral("StatusPanel"));
    panel->setAccessibleName(QStringLiteral("Statusleiste"));
    panel->setProperty(PanelProperty, true);
    fillBackground(panel, StatusBar);
}

// In the focus rule, the 1-pixel border becomes FocusFrameWidth pixels and the padding drops from
// 2px 6px to 0px 4px. Border plus padding stays 3 pixels vertically and 7 horizontally, so the
// caption does not shift when the focus arrives.
void styleButton(QAbstractButton *button, const QColor &face, const QFont &font)
{
    button->setFont(font);
    // A style sheet rather than the palette: native styles ignore a palette's
    // button colour, and the face colour is part of the program's look.
    button->setStyleSheet(QStringLiteral("QAbstractButton { background-color: %1; color: black;"
                                         " border: 1px solid #5a7a99; border-radius: 3px; padding: 2px 6px;"
                                         " outline: none; }"
                                         "QAbstractButton:focus { border: %4px solid %3; padding: 0px 4px; }"
                                         "QAbstractButton:pressed { background-color: %2; }"
                                         "QAbstractButton:disabled { color: #808080; }")
                              .arg(face.name(), face.darker(115).name(), focusFrameColour(face).name())
                              .arg(FocusFrameWidth));
}

QString spokenName(const QString &caption, const QString &spoken)
{
    QString visible = caption;
    // "&Hilfe" shows "Hilfe"; "&&" shows one ampersand.
    visible.replace(QLatin1String("&&"), QString(QChar(0x1)));
    visible.remove(QLatin1Char('&'));
    visible.replace(QChar(0x1), QLatin1Char('&'));
    // Trims the ends and collapses inner runs of whitespace to one space.
    visible = visible.simplified();
    if (spoken.isEmpty())
        return visible;
    // Example: "&Zurück" with spoken "Eine Seite zurück" gives "Zurück – Eine Seite zurück";
    // "&Hilfe" with "Hilfe" gives just "Hilfe".
    if (spoken.startsWith(visible, Qt::CaseInsensitive))
        return spoken;
    return visible + QStringLiteral(" \u2013 ") + spoken;
}

QPushButton *statusButton(QWidget *bar, const char *name, const QString &caption, const QString &spoken)
{
    auto *button = new QPushButton(caption, bar);
    button->setObjectName(QLatin1String(name));
    // 30 pixels high in the 40-pixel bar, so placeStatusButtons puts its top at 5.
    button->resize(StatusButtonSize);
    button->setAccessibleName(spokenName(caption, spoken));
    styleButton(button);
    PressWithReturn(button, {button});
    return button;
}

QLabel *caption(QWidget *parent, const QString &name, const QString &text, const QFont &font,
                const QColor &colour)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

QPushButton *exitButton(QWidget *parent)
{
    auto *button = new QPushButton(QStringLiteral("Beenden"), parent);
    button->setObjectName(QStringLiteral("ExitButton"));
    button->setProperty(PictureButtonProperty, true);
    button->setFont(pixelFont(QString::fromLatin1(ButtonFontFamily), ButtonFontPixels, true));
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2;"
                                         " border: 2px solid %3; border-radius: 6px; outline: none; }"
                                         "QPushButton:focus { border: %5px solid %4; }"
                                         "QPushButton:pressed { background-color: %3; }")
                              .arg(StatusBar.name(), ExitText.name(), StatusBar.darker(140).name(),
                                   focusFrameColour(StatusBar).name())
                              .arg(FocusFrameWidth));
    // Reached with Tab after the doors; the focus frame shows where it is.
    button->setFocusPolicy(Qt::StrongFocus);
    // The accessible name is the visible caption "Beenden".
    button->setAccessibleName(button->text());
    return button;
}

} // namespace Style
