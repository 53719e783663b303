#pragma once

// The pages behind the word and picture doors, in their order, and where
// each page's result leads: "&Weiter" (OK) goes on, "&Zurück" on the count
// choice and the second and third introductions (Ignore) goes one page
// back, anything else (Cancel, Escape, "&Zurück" on the first page) ends
// the chain with nothing stored.
enum class tSearchStep {
    FirstIntro,  // story and rule of the exercise
    CountChoice, // 8, 16 or 32 tasks
    SecondIntro, // the configuration's own introduction
    ThirdIntro,  // categories and items
    Run,         // the tasks; OK: the run is complete and is stored
    Chart,       // the result charts
    End,
};

// The step after a page ended with result (1 OK, 5 Ignore, anything else
// ends). The chart's result does not matter: the chain ends after it.
tSearchStep NextSearchStep(tSearchStep step, int result);
