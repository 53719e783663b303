/*
 * Every mouse handler accepts its event without calling QTextEdit's handler, so clicks, drags and
 * the context menu do nothing and reach no parent.
 */
#include "ViewRichEdit.h"

#include <QContextMenuEvent>
#include <QMouseEvent>

void TViewRichEdit::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void TViewRichEdit::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void TViewRichEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}

void TViewRichEdit::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}

void TViewRichEdit::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
}
