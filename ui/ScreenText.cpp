#include "ScreenText.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

namespace {

// Marks a description DescribeScreen set, so that a later opening may
// replace it while a control's own description stays.
const char *const ScreenTextProperty = "kwScreenText";

QString plainLabelText(const QLabel *label)
{
    const QString text = label->text();
    if (label->textFormat() == Qt::RichText ||
        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
        return QTextDocumentFragment::fromHtml(text).toPlainText();
    return text;
}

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
    // Given once the focus has settled on the control: Orca reads a focused
    // button's description only when it changes, also when the page opens
    // again with the same text.
    widget->setAccessibleDescription(QString());
    QTimer::singleShot(0, widget, [widget, text] { widget->setAccessibleDescription(text); });
}
