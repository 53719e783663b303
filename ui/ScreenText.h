#pragma once

#include <QString>

class QWidget;

// The texts a screen shows, for a screen reader: the visible labels, text
// boxes and described panels under root, in the order they were created,
// one a line; what lies under skip (the status bar) is left out, and so is
// the text of a control that takes the focus, which is read with it anyway.
QString ShownText(const QWidget *root, const QWidget *skip = nullptr);

// Makes text the description of the control that has the focus when the
// screen opens (of the window where there is none), so that a screen reader
// reads it once with the screen's name and again whenever the trainee comes
// back to that control. A control keeps a description of its own. The text
// is set once the focus has come to the control.
void DescribeScreen(QWidget *window, QWidget *focus, const QString &text);
