#pragma once

#include "ExerciseServices.h"

#include <QDialog>
#include <QRect>
#include <QString>

class QFont;
class QPushButton;
class QRadioButton;
class QWidget;
class tViewMemo;

// What the pages before a telephone or memo protocol run share: the
// agency's blue, maximised, and the status bar with "&Hilfe", "&Zurück" and
// "&Weiter", "&Zurück" centred and the other two 50 pixels beside it.
// "&Weiter" is the default button and the only one Enter acts on, so Enter
// continues wherever the focus stands. "&Zurück", Escape and the close box
// all leave the chain with mrCancel: these chains have no page to step
// back to.
class TStepPage : public QDialog
{
    Q_OBJECT
public:
    // The help launcher for "&Hilfe" and the test-run switch, handed over by
    // the shell once it knows them (the page is created before that).
    void setServices(const ExerciseServices &services) { m_services = services; }
    const ExerciseServices &services() const { return m_services; }

    // The key of the help page "&Hilfe" opens.
    virtual QString helpKey() const { return m_helpKey; }

    QWidget *StatusPanel = nullptr;
    QPushButton *HelpBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QPushButton *OKBtn = nullptr;

    void HelpBtnClick();
    virtual void CancelBtnClick();
    virtual void OKBtnClick();

    void reject() override;

protected:
    TStepPage(const QString &name, const QString &helpKey, QWidget *parent);

    // The show handler of the page; runs before the page becomes visible.
    virtual void FormShow() {}
    // Where the keyboard focus goes whenever the page opens or gets it back.
    virtual QWidget *focusTarget() const;

    // A borderless, read-only story text in white bold "Comic Sans MS" on
    // the agency's blue, centred line by line. It never keeps the focus but
    // hands it to "&Weiter", so that Enter always continues.
    tViewMemo *addStoryMemo(const QString &name, const QRect &bounds);

    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeStatusButtons();

    QString m_helpKey;
    ExerciseServices m_services;
};

// One item of a choice that takes a click anywhere on its row, not only on
// its circle and text: the rows are wide, and a trainee whose hand is
// unsteady should not miss the choice beside a short text.
QRadioButton *ChoiceItem(const QString &name, QWidget *parent);

// The bold "Comic Sans MS" of the texts and choices on these pages.
QFont StepFont(int pixels);
