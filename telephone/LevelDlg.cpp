#include "LevelDlg.h"

#include "Messages.h"
#include "Style.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int NoChoiceHelp = 1001;
constexpr int LabelTop = 90;
const std::array<QString, TLevelDlg::RowCount> RowText = {
    QStringLiteral("10 Übungen"),
    QStringLiteral("20 Übungen"),
    QStringLiteral("30 Übungen"),
    QStringLiteral("2 Übungen"),
};

} // namespace

TLevelDlg::TLevelDlg(QWidget *parent)
    : TStepPage(QStringLiteral("LevelDlg"), QStringLiteral("LevelDlg"), parent)
{
    setWindowTitle(QString());

    Label1 =
        Style::caption(this, QStringLiteral("Label1"),
                       QStringLiteral("Bitte wählen Sie die Anzahl der Übungen:"), StepFont(27), Qt::white);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setAccessibleName(Label1->text());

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
        row->setText(RowText[i]);
        row->setAccessibleName(RowText[i]);
        rows->addWidget(row);
        LevelGroupItems->addButton(row, i);
        Row[i] = row;
    }
}

int TLevelDlg::itemIndex() const
{
    return LevelGroupItems->checkedId();
}

void TLevelDlg::FormShow()
{
    // The test-run row is there only in a test run: outside it, no run of
    // two tasks can be chosen.
    Row[RowCount - 1]->setVisible(services().testRun);
    // Every showing starts without a choice, also after an earlier one.
    LevelGroupItems->setExclusive(false);
    for (QAbstractButton *row : LevelGroupItems->buttons())
        row->setChecked(false);
    LevelGroupItems->setExclusive(true);
}

QWidget *TLevelDlg::focusTarget() const
{
    // The rows have the focus, so that the arrow keys choose at once and
    // Enter ("&Weiter", the default button) confirms.
    if (QAbstractButton *chosen = LevelGroupItems->checkedButton())
        return chosen;
    return Row[0];
}

void TLevelDlg::resizeEvent(QResizeEvent *event)
{
    TStepPage::resizeEvent(event);
    // Centred across the window, whatever its width.
    Label1->setGeometry(0, LabelTop, width(), Label1->sizeHint().height());
}

void TLevelDlg::CancelBtnClick()
{
    ExerciseCount = 0;
    TStepPage::CancelBtnClick();
}

void TLevelDlg::OKBtnClick()
{
    const int row = itemIndex();
    if (row < 0 || Row[row]->isHidden()) {
        ShowMessage(QStringLiteral("Bitte wählen Sie einen Schwierigkeitsgrad aus!"), mkWarning, mbOK,
                    NoChoiceHelp);
        return;
    }
    ExerciseCount = RowTasks[row];
    done(mrOk);
}
