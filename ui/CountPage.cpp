#include "CountPage.h"

#include "ChoiceArrows.h"
#include "Messages.h"
#include "Style.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int NoCountHelp = 1001;
constexpr int CountLabelTop = 90;

} // namespace

TCountPage::TCountPage(const tCountChoice &choice, QWidget *parent)
    : TStepPage(choice.name, choice.name, choice.backResult, parent), m_tasks(choice.tasks),
      m_labelLeft(choice.labelLeft)
{
    setWindowTitle(QString());
    // Without a caption the page is named for what it asks.
    setAccessibleName(QStringLiteral("Anzahl der Übungen"));

    Label1 =
        Style::caption(this, QStringLiteral("Label1"),
                       QStringLiteral("Bitte wählen Sie die Anzahl der Übungen:"), StepFont(27), Qt::white);
    Label1->setAccessibleName(Label1->text());
    if (m_labelLeft >= 0) {
        Label1->move(m_labelLeft, CountLabelTop);
        Label1->adjustSize();
    } else {
        Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }

    LevelGroup = new QGroupBox(this);
    LevelGroup->setObjectName(QStringLiteral("LevelGroup"));
    LevelGroup->setAccessibleName(QStringLiteral("Anzahl der Übungen"));
    LevelGroup->setGeometry(282, 146, 233, 246);
    LevelGroup->setFont(StepFont(21));
    LevelGroup->setFlat(true);
    QPalette palette = LevelGroup->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    LevelGroup->setPalette(palette);
    auto *rows = new QVBoxLayout(LevelGroup);
    LevelGroupItems = new QButtonGroup(LevelGroup);
    for (int i = 0; i < RowCount; ++i) {
        QRadioButton *row = ChoiceItem(QStringLiteral("LevelRow%1").arg(i + 1), LevelGroup);
        row->setText(choice.texts[i]);
        // The blank that aligns " 8" under "16" is not spoken.
        row->setAccessibleName(choice.texts[i].trimmed());
        rows->addWidget(row);
        LevelGroupItems->addButton(row, i);
        Row[i] = row;
    }
    SelectWithArrows(LevelGroupItems);
}

int TCountPage::itemIndex() const
{
    return LevelGroupItems->checkedId();
}

void TCountPage::FormShow()
{
    // The test-run row is there only in a test run: outside it, no run of
    // two tasks can be chosen.
    Row[RowCount - 1]->setVisible(services().testRun);
    // Every showing starts without a choice, also after an earlier one.
    LevelGroupItems->setExclusive(false);
    for (QAbstractButton *row : LevelGroupItems->buttons())
        row->setChecked(false);
    LevelGroupItems->setExclusive(true);
    fitHeading();
}

QWidget *TCountPage::focusTarget() const
{
    // The rows have the focus, so that the arrow keys choose at once and
    // Enter ("&Weiter", the default button) confirms.
    if (QAbstractButton *chosen = LevelGroupItems->checkedButton())
        return chosen;
    return Row[0];
}

void TCountPage::resizeEvent(QResizeEvent *event)
{
    TStepPage::resizeEvent(event);
    fitHeading();
}

void TCountPage::fitHeading()
{
    // A centred heading stays centred across the window, whatever its width.
    // A heading at its left edge grows to its text: its letters are scaled
    // with the screen after it was sized, and the colon at its end was cut
    // off.
    if (m_labelLeft < 0)
        Label1->setGeometry(0, CountLabelTop, width(), Label1->sizeHint().height());
    else if (Label1->width() < Label1->sizeHint().width())
        Label1->resize(Label1->sizeHint().width(), Label1->height());
}

void TCountPage::OKBtnClick()
{
    if (itemIndex() < 0)
        ChooseFocusedItem(LevelGroupItems);
    const int row = itemIndex();
    if (row < 0 || Row[row]->isHidden()) {
        ShowMessage(QStringLiteral("Bitte wählen Sie die Anzahl der Übungen aus!"), mkWarning, mbOK,
                    NoCountHelp);
        return;
    }
    ExerciseCount = m_tasks[row];
    done(mrOk);
}

void TCountPage::done(int result)
{
    // Leaving the chain takes no count along; "&Zurück" within a chain
    // keeps the last one.
    if (result == mrCancel)
        ExerciseCount = 0;
    TStepPage::done(result);
}
