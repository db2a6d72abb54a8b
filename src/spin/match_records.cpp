/*
 * Records what each drawn reel shows, for the valuation. drawReel keeps a held reel's stop or
 * draws a new one. recordReel then adds the reel's weight to the match arrays of every payline
 * through each shown row. endHolds later frees the held reels.
 */
#include "spin/match_records.h"

#include "shell/checked.h"
#include "shell/platform.h"
#include "spin/reel_strips.h"

namespace zrn {

namespace {

void recordRow(MachineState& state, int reel, Row row, Symbol symbol) {
    const int weight = reelWeight(reel);
    const std::vector<int>& lines = rowLines(reel, row);
    if (symbol == Elephant) return;
    if (symbol == Lion) {
        for (int line : lines) {
            // The lion counts as every paying symbol: J, lion, J on a line's reels 1 to 3 leave
            // 8+7+6 = 21 in jline.
            for (auto array : kMatchArrays)
                add((state.*array)[line], weight);
            // Assigned, not added: wildline keeps the weight of the last reel recorded with a lion
            // on the line.
            assign(state.wildline[line], weight);
        }
        return;
    }
    LineArray& array = state.*kMatchArrays[symbol - 1];
    for (int line : lines)
        add(array[line], weight);
}

} // namespace

void clearDrawRecords(MachineState& state) {
    state.scattercell.fill(0);
    state.wildcell.fill(0);
    state.scatters = 0;
    for (auto array : kMatchArrays)
        (state.*array).fill(0);
    state.wildline.fill(0);
}

void recordReel(MachineState& state, int reel, int stop) {
    // stop+row reaches 24 at most, the strip's last position.
    if (stop < 1 || stop > kStops) return;
    for (int row = Top; row <= Bottom; ++row) {
        const Row r = static_cast<Row>(row);
        const Symbol symbol = stripSymbol(reel, stop + row);
        recordRow(state, reel, r, symbol);
        if (symbol == Lion) {
            assign(state.wildcell[reel], cellNumber(reel, r));
            if (int16_t* wild = state.wildFlagOf(reel)) *wild = 1;
        } else if (symbol == Elephant) {
            add(state.scatters, 1);
            assign(state.scattercell[reel], cellNumber(reel, r));
        }
    }
}

void drawReel(MachineState& state, RandomSource& random, int reel) {
    int16_t& stop = state.stopOf(reel);
    int16_t* wild = state.wildFlagOf(reel);
    if (wild && *wild > 0) {
        *state.heldFlagOf(reel) = 1;
    } else {
        assign(stop, drawNumber(random, kStops));
    }
    recordReel(state, reel, stop);
    // Stop 3 rests at -5625 twips.
    assign(state.reelTopOf(reel), -static_cast<long long>(stop) * kRowTwips);
}

void endHolds(MachineState& state) {
    for (int reel = 2; reel <= 4; ++reel) {
        int16_t* held = state.heldFlagOf(reel);
        // An unheld reel that showed the lion keeps its flag and is held next spin.
        if (*held > 0) *state.wildFlagOf(reel) = 0;
        *held = 0;
    }
}

} // namespace zrn
