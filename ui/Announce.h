#pragma once

#include <QString>

class QWidget;

// Hands a text to the screen reader as it appears on the screen: a word, a
// picture's name, a digit, a verdict, "Aufgabe n von m". The keyboard focus
// stays where it is.
//
// Qt 6.4 has no announcement event. Each window gets one presenter: a
// one-pixel tool-tip window it owns, with the accessible role Notification,
// shown and hidden with it. An announcement makes the text its name and
// reports it shown (QAccessible::ObjectShow). Orca speaks a notification the
// moment it is shown, whichever object has the focus ("notification Rom");
// a label's text change it would speak only on the focused object. As a
// window of its own the presenter is spoken without the screen's name and
// status line before every word.
//
// Call it after the change has been painted and its onset noted, so that
// the screen reader never delays what the trainee sees.
void Announce(QWidget *source, const QString &text);

// The presenter of source's window (created on the first announcement);
// nullptr before.
QWidget *AnnouncePresenter(const QWidget *source);
