#include "LevelKatDlg.h"

#include "Messages.h"
#include "Style.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int NoChoiceHelp = 1001;
const std::array<QString, TLevelKatDlg::RowCount> RowText = {
    QStringLiteral(" 8 Übungen"),
    QStringLiteral("16 Übungen"),
    QStringLiteral("32 Übungen"),
    QStringLiteral("2 Übungen"),
};

QFont choiceFont(int pixels)
{
    return Style::pixelFont(QString::fromLatin1(Style::CommentFontFamily), pixels, true);
}

} // namespace

TLevelKatDlg::TLevelKatDlg(QWidget *parent)
    : TChainPage(QStringLiteral("LevelKatDlg"), QStringLiteral("LevelKatDlg"), mrIgnore, parent)
{
    setWindowTitle(QString());

    Label1 =
        Style::caption(this, QStringLiteral("Label1"),
                       QStringLiteral("Bitte wählen Sie die Anzahl der Übungen:"), choiceFont(27), Qt::white);
    Label1->move(122, 90);
    Label1->adjustSize();

    LevelGroup = new QGroupBox(this);
    LevelGroup->setObjectName(QStringLiteral("LevelGroup"));
    LevelGroup->setAccessibleName(QStringLiteral("Anzahl der Übungen"));
    LevelGroup->setGeometry(282, 146, 233, 246);
    LevelGroup->setFont(choiceFont(21));
    LevelGroup->setFlat(true);
    QPalette palette = LevelGroup->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    LevelGroup->setPalette(palette);
    auto *rows = new QVBoxLayout(LevelGroup);
    LevelGroupItems = new QButtonGroup(LevelGroup);
    for (int i = 0; i < RowCount; ++i) {
        auto *row = new QRadioButton(RowText[i], LevelGroup);
        row->setObjectName(QStringLiteral("LevelRow%1").arg(i + 1));
        row->setAccessibleName(RowText[i].trimmed());
        rows->addWidget(row);
        LevelGroupItems->addButton(row, i);
        Row[i] = row;
    }
}

int TLevelKatDlg::itemIndex() const
{
    return LevelGroupItems->checkedId();
}

void TLevelKatDlg::FormShow()
{
    // The test-run row is there only in a test run: outside it, no run of
    // two tasks can be chosen.
    Row[RowCount - 1]->setVisible(services().testRun);
    // Every opening starts without a choice, also after an earlier one.
    LevelGroupItems->setExclusive(false);
    for (QAbstractButton *row : LevelGroupItems->buttons())
        row->setChecked(false);
    LevelGroupItems->setExclusive(true);
}

QWidget *TLevelKatDlg::focusTarget() const
{
    // The rows have the focus, so that the arrow keys choose at once and
    // Enter ("&Weiter", the default button) confirms.
    if (QAbstractButton *chosen = LevelGroupItems->checkedButton())
        return chosen;
    return Row[0];
}

void TLevelKatDlg::OKBtnClick()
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
