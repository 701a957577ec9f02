// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "table_export.h"

// "vardelk --apply": the recipe of the session file `sessionPath` (its
// calibration and its extraction settings, see apply_recipe.h) applied to
// each of `pictures` in turn. Each picture's table, in `format`, goes to the
// picture's name with its extension replaced by the format's ("fig1.png"
// gives "fig1.dat"), in `outputDir` or beside the picture when it is empty;
// with `sessions`, a session file ("fig1.vardelk") that references the
// picture goes beside it. Every file is written through the safe writer.
// A picture that cannot be read or gives nothing gets no file and one line
// on `errors` naming it and the reason; the others go on. Needs no display,
// touches no settings and keeps no recovery file, so that any number of
// runs may go at once. Returns 0 when every picture gave its table, else 1
// (also for a session that cannot be read or holds no recipe, after one line).
[[nodiscard]] int applySessionRecipe(const std::string& sessionPath,
                                     const std::vector<std::string>& pictures, TableFormat format,
                                     const std::string& outputDir, bool sessions,
                                     std::FILE* errors);
