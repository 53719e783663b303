#pragma once

// The pages behind the telephone and memo protocol doors, in their order,
// and where each page's result leads: "&Weiter" (OK) goes on, anything else
// (Cancel: "&Zurück", Escape, the close box) ends the chain with nothing
// stored. These chains have no page to step back to.
enum class tSpanStep {
    Intro,       // the introduction or story of the exercise
    ModeChoice,  // heard, seen, or heard and seen
    CountChoice, // 10, 20 or 30 tasks
    Run,         // the tasks; OK: the run is complete and is stored
    Chart,       // the result chart (the telephone's only after its last task)
    End,
};

// The step after a page ended with result (1 OK, anything else ends). The
// chart's result does not matter: the chain ends after it.
tSpanStep NextSpanStep(tSpanStep step, int result);

// What the dispatch answers for a chain whose last page was the one of step
// last: yes when the trainee left at the introduction, before choosing
// anything, or when the run was completed and stored; no when the chain
// was left on a choice or in the run.
bool SpanChainAnswer(tSpanStep last);
