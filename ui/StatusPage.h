#pragma once

#include "ExerciseServices.h"

#include <QDialog>
#include <QString>

class QPushButton;
class QWidget;

// What the pages before a run share, in every exercise: the agency's blue,
// maximised, and the status bar with "&Hilfe", "&Zurück" and "&Weiter",
// "&Zurück" centred and the other two 50 pixels beside it. "&Weiter" is the
// default button and the only one Enter acts on, so Enter continues wherever
// the focus stands; Escape and the window's close box leave the chain
// (mrCancel). What "&Zurück" answers is the page's: mrCancel on a first
// page, mrIgnore (one page back) on a later one.
class TStatusPage : public QDialog
{
    Q_OBJECT
public:
    // The help launcher for "&Hilfe" and the test-run switch, handed over by
    // the shell once it knows them (the page is created before that).
    void setServices(const ExerciseServices &services) { m_services = services; }
    const ExerciseServices &services() const { return m_services; }

    // The key of the help page "&Hilfe" opens.
    virtual QString helpKey() const { return m_helpKey; }
    int backResult() const { return m_backResult; }

    QWidget *StatusPanel = nullptr;
    QPushButton *HelpBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QPushButton *OKBtn = nullptr;

    void HelpBtnClick();
    virtual void CancelBtnClick();
    virtual void OKBtnClick();

    void reject() override;

protected:
    TStatusPage(const QString &name, const QString &helpKey, int backResult, QWidget *parent);

    // The show handler of the page; runs before the page becomes visible.
    virtual void FormShow() {}
    // Where the keyboard focus goes whenever the page opens or gets it back.
    virtual QWidget *focusTarget() const;

    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeStatusButtons();

    QString m_helpKey;
    int m_backResult;
    ExerciseServices m_services;
};
