#pragma once

#include "StatusPage.h"

// The pages before a word or picture search run: "&Zurück" answers mrCancel
// on the chain's first page and mrIgnore (one page back) on the later ones,
// which the dispatch steps through the chain with.
class TChainPage : public TStatusPage
{
    Q_OBJECT
protected:
    TChainPage(const QString &name, const QString &helpKey, int backResult, QWidget *parent)
        : TStatusPage(name, helpKey, backResult, parent)
    {
    }
};
