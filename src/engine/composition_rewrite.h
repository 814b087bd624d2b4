#pragma once
// Rewriting the group grams of rows of the food composition table (slot 2):
// by the conversion test for many rows, by the food composition check for
// the row of one code. The table is taken as it stands in its file and is
// written back only when it decoded cleanly, so no character is lost.
#include <array>
#include <string>

#include "engine/engine_state.h"

namespace santei {

// [1..12] the grams of food groups 1..12 ([0] unused).
using CompositionNewGrams = std::array<double, 13>;

// Where the code and fields 1..6 of a line end (its 7th comma); npos when
// the line has fewer than seven commas.
std::size_t CompositionPrefixEnd(const std::string& line);

// The line keeps its code and fields 1..6 (its text up to the 7th comma) and
// gets the twelve grams, each as a whole number after a comma. False, with
// the line unchanged, when it has fewer than seven commas.
bool CompositionGramsReplace(std::string& line, const CompositionNewGrams& grams);

// Loads slot 2 from its file for a rewrite. Empty when it may be rewritten;
// else why not (unreadable, or characters that would be lost), followed by
// `refusalNote` when the table could be read.
std::string CompositionTableReload(EngineState& state, const std::string& refusalNote);

struct CompositionRewriteResult {
    bool rewritten = false;
    std::string message;  // why nothing was written; empty after a rewrite
};

// The row of the code gets the grams and the table is saved. A table
// without a row for the code is neither changed nor saved.
CompositionRewriteResult CompositionRowRewrite(EngineState& state, const std::string& code,
                                               const CompositionNewGrams& grams);

}  // namespace santei
