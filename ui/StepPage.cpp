/*
 * Builds the parts the pre-run pages share on top of the status page: a choice row that takes
 * clicks across its whole rectangle and draws its own focus frame, the bold comment font, and a
 * story text box. The two constructors only hand a back result to TStatusPage, mrCancel when none
 * is given. addStoryMemo relies on OKBtn already existing, which the base constructor ensures,
 * because the memo passes its focus on to that button.
 */
#include "StepPage.h"

#include "Messages.h"
#include "Style.h"
#include "ViewMemo.h"

#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

constexpr int StoryFontPixels = 24;

class WideRadioButton : public QRadioButton
{
public:
    using QRadioButton::QRadioButton;

protected:
    // Any point inside the widget's rectangle counts as a hit, so a click far to the right of a
    // short text still chooses the row.
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }

    // The focus frame goes round the whole row, which a click chooses, not
    // only round its text.
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        // The style's own focus marking is cleared so that only one frame shows, the one drawn
        // round the whole row below.
        option.state &= ~QStyle::State_HasFocus;
        painter.drawControl(QStyle::CE_RadioButton, option);
        if (hasFocus())
            Style::paintFocusFrame(painter, rect(), Style::colourBehind(this));
    }
};

} // namespace

QRadioButton *ChoiceItem(const QString &name, QWidget *parent)
{
    auto *item = new WideRadioButton(parent);
    item->setObjectName(name);
    return item;
}

QFont StepFont(int pixels)
{
    return Style::pixelFont(QString::fromLatin1(Style::CommentFontFamily), pixels, true);
}

TStepPage::TStepPage(const QString &name, const QString &helpKey, QWidget *parent)
    : TStatusPage(name, helpKey, mrCancel, parent)
{
}

TStepPage::TStepPage(const QString &name, const QString &helpKey, int backResult, QWidget *parent)
    : TStatusPage(name, helpKey, backResult, parent)
{
}

tViewMemo *TStepPage::addStoryMemo(const QString &name, const QRect &bounds)
{
    auto *memo = new tViewMemo(this);
    memo->setObjectName(name);
    memo->setAccessibleName(QStringLiteral("Einleitung"));
    // Whatever tries to give the text the focus gives it to "&Weiter".
    memo->setFocusProxy(OKBtn);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Set before the lines arrive; render keeps the widget's font for every line it inserts.
    memo->setFont(StepFont(StoryFontPixels));
    QPalette palette = memo->palette();
    palette.setColor(QPalette::Base, Style::Background);
    palette.setColor(QPalette::Text, Qt::white);
    memo->setPalette(palette);
    // Stored in the memo and applied on every render, so lines added later are centred too.
    memo->setLineAlignment(Qt::AlignHCenter);
    memo->setGeometry(bounds);
    return memo;
}
