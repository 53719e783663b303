#pragma once

#include <QColor>
#include <QFont>
#include <QSize>

class QAbstractButton;
class QLabel;
class QPainter;
class QRect;
class QPushButton;
class QWidget;

// The look every screen shares: the agency's blue background, the status bar
// along the bottom, light-blue buttons with black bold Arial.
namespace Style {

inline constexpr QColor Background{31, 73, 116};
inline constexpr QColor StatusBar{42, 101, 154};
inline constexpr QColor ButtonFace{205, 224, 241};
inline constexpr QColor Silver{192, 192, 192}; // light lettering on the dark screens
inline constexpr QColor ExitText{235, 240, 250}; // the "Beenden" caption on the status-bar blue
inline constexpr int StatusBarHeight = 40;
inline constexpr int EdgeButtonMargin = 50; // "&Hilfe" at the left, the leaving button at the right
inline constexpr int ButtonFontPixels = 13;

// Controls the start-up scaling leaves as they are (picture buttons) or treats
// as panels, marked by these properties.
inline constexpr const char *PictureButtonProperty = "kwPictureButton";
inline constexpr const char *PanelProperty = "kwPanel";

inline const char *const ButtonFontFamily = "Arial";
inline const char *const CommentFontFamily = "Comic Sans MS";

// The keyboard focus is always shown, on every control that takes it: a
// frame of FocusFrameWidth pixels, black on light faces and yellow on the
// dark blue of the screens.
inline constexpr int FocusFrameWidth = 3;
inline constexpr QColor FocusFrameOnDark{255, 214, 0};
inline constexpr QColor FocusFrameOnLight{0, 0, 0};
// The frame's colour in front of the given colour.
QColor focusFrameColour(const QColor &behind);
// The colour a widget stands on: its own background where it fills it,
// else that of the nearest parent that does (the window at the latest).
QColor colourBehind(const QWidget *widget);
// Draws the frame just inside bounds; for the controls that paint
// themselves (picture keys, doors, picture answers, choice rows). Without a
// colour behind (a picture), yellow between two black lines.
void paintFocusFrame(QPainter &painter, const QRect &bounds, const QColor &behind);

// A font asked for by the family name the screens were designed with; the
// size is in pixels, as in the design.
QFont pixelFont(const QString &family, int pixels, bool bold = false, bool italic = false);

// Sets a widget's background colour so that it is really painted, also for
// plain QWidget and QLabel containers.
void fillBackground(QWidget *widget, const QColor &colour);

// Light-blue face, black bold Arial 13 px, as every status-bar button.
void styleButton(QAbstractButton *button, const QColor &face = ButtonFace,
                 const QFont &font = pixelFont(ButtonFontFamily, ButtonFontPixels, true));

// Makes the widget a screen's status bar: named for the code and for a screen
// reader, scaled as a panel, in the status-bar blue, with the design's height
// (stretched with the window at start-up). Its caller places it.
void makeStatusPanel(QWidget *panel);

// The size of the buttons in the screens' status bars.
inline constexpr QSize StatusButtonSize{185, 30};

// The name a screen reader speaks for a control captioned caption that does
// what spoken says: the visible caption first (without its "&" accelerator
// mark), so a voice-control user who says what they see finds the control,
// then " – " and what it does, unless that already begins with the caption.
QString spokenName(const QString &caption, const QString &spoken);

// A status-bar button: styled, named for the code and, for a screen reader,
// for what it does. Return and Enter press it while it has the focus, also
// where another button is the screen's default (PressWithReturn).
QPushButton *statusButton(QWidget *bar, const char *name, const QString &caption, const QString &spoken);

// A transparent caption in the given font and text colour.
QLabel *caption(QWidget *parent, const QString &name, const QString &text, const QFont &font,
                const QColor &colour);

// The "Beenden" picture button of the main window and the door sign-in: light
// letters on the status-bar blue, left alone by the start-up scaling.
inline constexpr QSize ExitButtonSize{184, 45};
QPushButton *exitButton(QWidget *parent);

} // namespace Style
