/*
 * Keeps the memo's text as a list of lines and rebuilds the whole document from that list after
 * every change, so the list alone decides what is shown. The constructor turns off editing, focus,
 * the frame, the context menu and text interaction. The mouse handlers accept every event, so none
 * reaches QTextEdit. A left press instead checks the first enabled radio button in the same window
 * whose name ends in the memo's last character.
 */
#include "ViewMemo.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextCursor>

tViewMemo::tViewMemo(QWidget *parent) : QTextEdit(parent)
{
    setReadOnly(true);
    // Beyond read-only, this also stops selecting text with the mouse or keys.
    setTextInteractionFlags(Qt::NoTextInteraction);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setContextMenuPolicy(Qt::NoContextMenu);
    // No undo history is kept, since render replaces the whole document on every change.
    setUndoRedoEnabled(false);
    viewport()->setCursor(Qt::ArrowCursor);
}

void tViewMemo::clearLines()
{
    m_lines.clear();
    render();
}

void tViewMemo::addLine(const QString &line)
{
    m_lines.append(line);
    render();
}

void tViewMemo::setLines(const QStringList &lines)
{
    m_lines = lines;
    render();
}

void tViewMemo::setLineAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    render();
}

void tViewMemo::render()
{
    // Each line is its own paragraph, so the alignment holds for every line
    // and a long line wraps without merging with the next one.
    QTextEdit::clear();
    QTextCursor cursor(document());
    QTextBlockFormat block;
    block.setAlignment(m_alignment);
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        // The first line reuses the block an empty document already has, and each later line opens
        // a new one, so n lines give exactly n paragraphs with no empty one in front.
        if (i == 0)
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block);
        cursor.insertText(m_lines.at(i));
    }
}

void tViewMemo::selectCompanionRadioButton()
{
    const QString name = objectName();
    if (name.isEmpty() || !window())
        return;
    // Only the last character is taken: "Memo3" looks for "RadioButton3", but "Memo12" looks for
    // "RadioButton2".
    const QString wanted = QStringLiteral("RadioButton") + name.right(1);
    for (QRadioButton *radio : window()->findChildren<QRadioButton *>(wanted)) {
        // Disabled matches are passed over, so a blocked choice cannot be chosen through its text.
        if (radio->isEnabled()) {
            radio->setChecked(true);
            return;
        }
    }
}

void tViewMemo::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        selectCompanionRadioButton();
    // The press is accepted without calling QTextEdit's handler, so it starts no selection and
    // does not travel on to the parent.
    event->accept();
}

void tViewMemo::mouseReleaseEvent(QMouseEvent *event) { event->accept(); }
void tViewMemo::mouseDoubleClickEvent(QMouseEvent *event) { event->accept(); }
void tViewMemo::mouseMoveEvent(QMouseEvent *event) { event->accept(); }
void tViewMemo::contextMenuEvent(QContextMenuEvent *event) { event->accept(); }
