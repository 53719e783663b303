#pragma once

#include <QtGlobal>
#include <random>

// The program's source of chance: task draws, the choice of a configuration,
// tips. One object serves the whole program; it is seeded from the clock
// after sign-in, and tests seed it (or their own object) with a fixed value
// to replay a run.
class RandomSource
{
public:
    // Seeded from the clock, so that even a draw before sign-in varies.
    RandomSource();
    explicit RandomSource(quint64 seed);

    void seed(quint64 value);
    // Seeds from the wall clock and the monotonic clock together; answers the
    // seed used, so that a run can be replayed.
    quint64 seedFromClock();

    // A uniformly distributed whole number 0..n-1; 0 when n is 1 or less.
    // Unbiased, and the same numbers for the same seed on every platform.
    int below(int n);

private:
    std::mt19937 m_engine;
};

// The program-wide generator.
RandomSource &ProgramRandom();

// Random in 0..n-1 from the program-wide generator.
int Random(int n);
