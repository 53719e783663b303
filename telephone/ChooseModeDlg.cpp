#include "ChooseModeDlg.h"

#include "ChoiceArrows.h"
#include "Messages.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int NoModeHelp = 4300;

// Clears the choice of an exclusive group, which Qt only allows with the
// exclusiveness switched off for a moment.
void uncheckAll(QButtonGroup *group)
{
    group->setExclusive(false);
    for (QAbstractButton *button : group->buttons())
        button->setChecked(false);
    group->setExclusive(true);
}

} // namespace

TChooseModeDlg::TChooseModeDlg(QWidget *parent)
    : TStepPage(QStringLiteral("ChooseModeDlg"), QString(), parent)
{
    setWindowTitle(QStringLiteral("Art der Übung"));

    Box = new QGroupBox(QStringLiteral("Bitte legen Sie die Art der Übung fest:"), this);
    Box->setObjectName(QStringLiteral("Box"));
    Box->setAccessibleName(QStringLiteral("Art der Übung"));
    Box->setGeometry(155, 99, 489, 305);
    Box->setFont(StepFont(21));
    Box->setFlat(true);
    QPalette palette = Box->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    Box->setPalette(palette);
    auto *items = new QVBoxLayout(Box);
    BoxItems = new QButtonGroup(Box);
    for (int i = 0; i < ModeCount; ++i) {
        QRadioButton *item = ChoiceItem(QStringLiteral("ModeItem%1").arg(i + 1), Box);
        items->addWidget(item);
        BoxItems->addButton(item, i);
        Item[i] = item;
    }
    SelectWithArrows(BoxItems);
    // Arrow keys move the choice as well as clicks do; either way the mode
    // follows the chosen item.
    connect(BoxItems, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            BoxClick(id);
    });
}

void TChooseModeDlg::FormShow()
{
    // Every showing starts without a choice, also after an earlier one, and
    // with the texts of the work area that opens it.
    uncheckAll(BoxItems);
    ChosenMode = 0;
    for (int i = 0; i < ModeCount; ++i) {
        Item[i]->setText(ModeCaptions[i]);
        Item[i]->setAccessibleName(ModeCaptions[i]);
    }
}

QWidget *TChooseModeDlg::focusTarget() const
{
    // The items have the focus, so that the arrow keys choose at once and
    // Enter ("&Weiter", the default button) confirms.
    if (QAbstractButton *chosen = BoxItems->checkedButton())
        return chosen;
    return Item[0];
}

void TChooseModeDlg::BoxClick(int index)
{
    ChosenMode = quint16(index + 1);
}

void TChooseModeDlg::OKBtnClick()
{
    if (ChosenMode == 0)
        ChooseFocusedItem(BoxItems);
    if (ChosenMode == 0) {
        ShowMessage(QStringLiteral("Bitte wählen Sie eine Übungsart aus!"), mkWarning, mbOK, NoModeHelp);
        return;
    }
    done(mrOk);
}
