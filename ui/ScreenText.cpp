#include "ScreenText.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

namespace {

// Marks a description DescribeScreen set, so that a later opening may
// replace it while a control's own description stays.
const char *const ScreenTextProperty = "kwScreenText";
constexpr int DescribeDelayMs = 300;
// Found again by its name: the class has no meta-object of its own, so a
// search by type would take any child of the control (a key filter, say).
const char *const DescribeOnFocusName = "kwDescribeOnFocus";

QString plainLabelText(const QLabel *label)
{
    const QString text = label->text();
    if (label->textFormat() == Qt::RichText ||
        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
        return QTextDocumentFragment::fromHtml(text).toPlainText();
    return text;
}

// Orca reads a focused button's description only when it changes while the
// button has the focus: the text is given once the focus has come to the
// control (when the window system activates the window, after the screen
// opened), also when the page opens again with the same text.
class tDescribeOnFocus : public QObject
{
public:
    tDescribeOnFocus(QWidget *widget, const QString &text) : QObject(widget), m_text(text)
    {
        setObjectName(QLatin1String(DescribeOnFocusName));
        widget->installEventFilter(this);
    }

    // A moment after the focus: the screen reader hears of the focus on
    // window activation after the widget has it.
    static void describeSoon(QWidget *widget, const QString &text)
    {
        QTimer::singleShot(DescribeDelayMs, widget,
                           [widget, text] { widget->setAccessibleDescription(text); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::FocusIn) {
            describeSoon(static_cast<QWidget *>(watched), m_text);
            deleteLater();
        }
        return false;
    }

private:
    QString m_text;
};

} // namespace

QString ShownText(const QWidget *root, const QWidget *skip)
{
    QStringList texts;
    const auto widgets = root->findChildren<QWidget *>();
    for (const QWidget *widget : widgets) {
        if (!widget->isVisibleTo(root) || (skip && (widget == skip || skip->isAncestorOf(widget))))
            continue;
        if (widget->focusPolicy() != Qt::NoFocus && !widget->focusProxy())
            continue;
        QString text;
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            text = plainLabelText(label);
        else if (const auto *box = qobject_cast<const QTextEdit *>(widget))
            text = box->toPlainText();
        else if (!qobject_cast<const QAbstractButton *>(widget))
            text = widget->accessibleDescription();
        text = text.simplified();
        if (!text.isEmpty() && !texts.contains(text))
            texts.append(text);
    }
    return texts.join(QLatin1Char('\n'));
}

void DescribeScreen(QWidget *window, QWidget *focus, const QString &text)
{
    // Read once as the screen opens: with the control the focus starts on,
    // or, where nothing takes the focus, with the window.
    QWidget *widget = focus ? focus : window;
    if (!widget)
        return;
    if (!widget->accessibleDescription().isEmpty() && !widget->property(ScreenTextProperty).toBool())
        return;
    widget->setProperty(ScreenTextProperty, true);
    widget->setAccessibleDescription(QString());
    delete widget->findChild<QObject *>(QLatin1String(DescribeOnFocusName), Qt::FindDirectChildrenOnly);
    if (widget == window || widget->hasFocus())
        tDescribeOnFocus::describeSoon(widget, text);
    else
        new tDescribeOnFocus(widget, text);
}
