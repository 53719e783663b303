/*
 * Maps each page's dialog result to the next page. OK moves forward, Ignore moves one page back
 * from the count choice and the second and third introductions, and anything else ends the chain.
 */
#include "SearchChainSteps.h"

#include "Messages.h"

tSearchStep NextSearchStep(tSearchStep step, int result)
{
    switch (step) {
    case tSearchStep::FirstIntro:
        // The first page has no page before it, so Ignore ends the chain here.
        return result == mrOk ? tSearchStep::CountChoice : tSearchStep::End;
    case tSearchStep::CountChoice:
        return result == mrOk       ? tSearchStep::SecondIntro
               : result == mrIgnore ? tSearchStep::FirstIntro
                                    : tSearchStep::End;
    case tSearchStep::SecondIntro:
        return result == mrOk       ? tSearchStep::ThirdIntro
               : result == mrIgnore ? tSearchStep::CountChoice
                                    : tSearchStep::End;
    case tSearchStep::ThirdIntro:
        return result == mrOk       ? tSearchStep::Run
               : result == mrIgnore ? tSearchStep::SecondIntro
                                    : tSearchStep::End;
    case tSearchStep::Run:
        return result == mrOk ? tSearchStep::Chart : tSearchStep::End;
    case tSearchStep::Chart:
    case tSearchStep::End:
        return tSearchStep::End;
    }
    // Reached only for a value outside the listed enumerators.
    return tSearchStep::End;
}
