#include "Random.h"

#include <chrono>

RandomSource::RandomSource()
{
    seedFromClock();
}

RandomSource::RandomSource(quint64 seed)
{
    this->seed(seed);
}

void RandomSource::seed(quint64 value)
{
    // Both halves of the seed count, so seeds that differ only above bit 32
    // give different runs.
    std::seed_seq sequence{quint32(value), quint32(value >> 32)};
    m_engine.seed(sequence);
}

quint64 RandomSource::seedFromClock()
{
    const auto wall = std::chrono::system_clock::now().time_since_epoch().count();
    const auto mono = std::chrono::steady_clock::now().time_since_epoch().count();
    const quint64 value = quint64(wall) ^ (quint64(mono) * 0x9E3779B97F4A7C15ull);
    seed(value);
    return value;
}

int RandomSource::below(int n)
{
    if (n <= 1)
        return 0;
    // Lemire's multiply-and-reject: maps 32 random bits onto 0..n-1 without
    // the bias of a plain modulo. std::uniform_int_distribution would do the
    // same job but gives different numbers on different standard libraries.
    const quint32 range = quint32(n);
    quint64 product = quint64(m_engine()) * range;
    quint32 low = quint32(product);
    if (low < range) {
        const quint32 threshold = (0u - range) % range;
        while (low < threshold) {
            product = quint64(m_engine()) * range;
            low = quint32(product);
        }
    }
    return int(product >> 32);
}

RandomSource &ProgramRandom()
{
    static RandomSource generator;
    return generator;
}

int Random(int n)
{
    return ProgramRandom().below(n);
}
