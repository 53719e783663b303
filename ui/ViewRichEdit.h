#pragma once

#include <QTextEdit>

// A rich-text display box that ignores every mouse click: no click selects,
// moves or opens anything, so a trainee cannot disturb a page while reading
// it. The help window, the tips window and the day results show their pages
// in it.
class TViewRichEdit : public QTextEdit
{
    Q_OBJECT
public:
    using QTextEdit::QTextEdit;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
};
