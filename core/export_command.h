// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <string>

#include "table_export.h"

// "vardelk --export": the table of the session file `sessionPath` in
// `format`, written to `outputPath` through the safe writer, or to `out`
// when `outputPath` is empty. A tsv table carries the date and time of the
// export. Needs no display and touches no settings. Returns 0 on success;
// else 1, after one line on `errors` naming the file and the reason
// ("vardelk: fig.vardelk: It is not a VARDELK session file.").
[[nodiscard]] int exportSessionTable(const std::string& sessionPath, TableFormat format,
                                     const std::string& outputPath, std::FILE* out,
                                     std::FILE* errors);

// The local date and time now, as the output's title line shows it.
[[nodiscard]] LocalDateTime localDateTimeNow();
