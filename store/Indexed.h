#pragma once

#include <QtGlobal>
#include <array>

// A fixed array addressed by the program's own index range: modes 1..3,
// levels 1..4, telephone lengths 3..15, memo lengths 1..20. Code reads
// TeleBest[mode] or Trials[length] exactly as the rules are written,
// without shifting indexes by hand.
template <typename T, int First, int Last> struct tIndexed
{
    static_assert(Last >= First);
    static constexpr int first = First;
    static constexpr int last = Last;
    static constexpr int count = Last - First + 1;

    std::array<T, count> values{};

    static constexpr bool contains(int index) { return index >= First && index <= Last; }
    T &operator[](int index)
    {
        Q_ASSERT(contains(index));
        return values[std::size_t(index - First)];
    }
    const T &operator[](int index) const
    {
        Q_ASSERT(contains(index));
        return values[std::size_t(index - First)];
    }
    void fill(const T &value) { values.fill(value); }
    bool operator==(const tIndexed &) const = default;
};
