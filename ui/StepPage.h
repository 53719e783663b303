#pragma once

#include "StatusPage.h"

#include <QRect>
#include <QString>

class QFont;
class QRadioButton;
class QWidget;
class tViewMemo;

// The pages before a run, in every exercise. On the telephone and memo
// protocol pages, and on the first page of a search chain, "&Zurück" leaves
// the chain with mrCancel as Escape and the close box do; on the later pages
// of a search chain it answers mrIgnore, one page back.
class TStepPage : public TStatusPage
{
    Q_OBJECT
protected:
    // A page whose "&Zurück" leaves the chain (mrCancel).
    TStepPage(const QString &name, const QString &helpKey, QWidget *parent);
    TStepPage(const QString &name, const QString &helpKey, int backResult, QWidget *parent);

    // A borderless, read-only story text in white bold "Comic Sans MS" on
    // the agency's blue, centred line by line. It never keeps the focus but
    // hands it to "&Weiter", so that Enter always continues.
    tViewMemo *addStoryMemo(const QString &name, const QRect &bounds);
};

// One item of a choice that takes a click anywhere on its row, not only on
// its circle and text: the rows are wide, and a trainee whose hand is
// unsteady should not miss the choice beside a short text.
QRadioButton *ChoiceItem(const QString &name, QWidget *parent);

// The bold "Comic Sans MS" of the texts and choices on these pages.
QFont StepFont(int pixels);
