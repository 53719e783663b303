#pragma once

#include <QStringList>
#include <QTextEdit>

// Read-only multi-line text box for messages and introduction pages. It
// takes no mouse input: right and double clicks are ignored, and a left
// click is swallowed - except that a click on the box beside a choice
// selects the radio button that belongs to it (the box "Memo3" selects
// "RadioButton3"), so the explanatory text is clickable like the choice.
class tViewMemo : public QTextEdit
{
    Q_OBJECT
public:
    explicit tViewMemo(QWidget *parent = nullptr);

    void clearLines();
    void addLine(const QString &line);
    void setLines(const QStringList &lines);
    const QStringList &lines() const { return m_lines; }
    int lineCount() const { return m_lines.size(); }

    void setLineAlignment(Qt::Alignment alignment);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void selectCompanionRadioButton();
    void render();

    QStringList m_lines;
    Qt::Alignment m_alignment = Qt::AlignLeft;
};
