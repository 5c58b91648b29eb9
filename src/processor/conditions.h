// The sixteen conditions on the flags.
#pragma once

#include "processor/registers.h"

enum class Condition { Eq, Ne, Cs, Cc, Mi, Pl, Vs, Vc, Hi, Ls, Ge, Lt, Gt, Le, Always, Never };

// They come in pairs, each odd one the opposite of the one before.
constexpr bool holdsFor(Condition condition, bool n, bool z, bool c, bool v) {
    const bool evenOnes[] = {z, c, n, v, c && !z, n == v, !z && n == v, true};
    const u32 code = static_cast<u32>(condition);
    return evenOnes[code / 2] != (code % 2 == 1);
}

template <Condition Which> bool conditionHolds() {
    return holdsFor(Which, armFlagN, armFlagZ, armFlagC, armFlagV);
}

// For a condition known only at run time, a lookup spares the host a jump that it could not predict.
inline bool conditionHolds(Condition condition) {
    // For each combination of the flags, one bit for each condition.
    static constexpr auto kVerdicts = [] {
        std::array<u32, 16> verdicts{};
        for (u32 flags = 0; flags < 16; ++flags)
            for (u32 code = 0; code < 16; ++code)
                verdicts[flags] |= holdsFor(Condition(code), flags & 8, flags & 4, flags & 2, flags & 1) << code;
        return verdicts;
    }();
    const size_t flags = ((size_t{armFlagN} * 2 + armFlagZ) * 2 + armFlagC) * 2 + armFlagV;
    return kVerdicts[flags] >> static_cast<u32>(condition) & 1;
}
