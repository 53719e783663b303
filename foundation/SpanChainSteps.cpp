/*
 * Advances the chain one page on OK and ends it on any other result; SpanChainAnswer then judges
 * the page on which the chain was left.
 */
#include "SpanChainSteps.h"

#include "Messages.h"

tSpanStep NextSpanStep(tSpanStep step, int result)
{
    switch (step) {
    case tSpanStep::Intro:
        return result == mrOk ? tSpanStep::ModeChoice : tSpanStep::End;
    case tSpanStep::ModeChoice:
        return result == mrOk ? tSpanStep::CountChoice : tSpanStep::End;
    case tSpanStep::CountChoice:
        return result == mrOk ? tSpanStep::Run : tSpanStep::End;
    case tSpanStep::Run:
        return result == mrOk ? tSpanStep::Chart : tSpanStep::End;
    case tSpanStep::Chart:
    case tSpanStep::End:
        return tSpanStep::End;
    }
    return tSpanStep::End;
}

// True only when the last page was Intro or Chart; the choice pages, the run and End answer false.
bool SpanChainAnswer(tSpanStep last)
{
    switch (last) {
    case tSpanStep::Intro:
    case tSpanStep::Chart:
        return true;
    case tSpanStep::ModeChoice:
    case tSpanStep::CountChoice:
    case tSpanStep::Run:
    case tSpanStep::End:
        return false;
    }
    return false;
}
