#pragma once

#include "StepPage.h"

// The pages before a word or picture search run: "&Zurück" answers mrCancel
// on the chain's first page and mrIgnore (one page back) on the later ones,
// which the dispatch steps through the chain with. They are the step pages
// every exercise shows before its run.
using TChainPage = TStepPage;
