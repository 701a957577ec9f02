// SPDX-License-Identifier: MIT
#include "export_command.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string_view>

#include "safe_write.h"
#include "session_file.h"

namespace {

// Turns a session file into a table without a window: the session is read, its state is formatted
// as text, and the text goes to a stream or through the safe writer. Each failure leaves through
// refuse, which prints one line and gives the exit value 1, so nothing is written when the session
// cannot be read.
int refuse(std::FILE* errors, const std::string& file, std::string_view reason) {
    std::fprintf(errors, "vardelk: %s: %.*s\n", file.c_str(), static_cast<int>(reason.size()),
                 reason.data());
    return 1;
}

}  // namespace

LocalDateTime localDateTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0: 124 and 0 mean January 2024.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

int exportSessionTable(const std::string& sessionPath, TableFormat format,
                       const std::string& outputPath, std::FILE* out, std::FILE* errors) {
    const SessionRead read = readSessionFile(sessionPath);
    if (!read.session) {
        return refuse(errors, sessionPath, read.error);
    }
    const std::string text = tableText(read.session->state, format, localDateTimeNow());
    if (outputPath.empty()) {
        // Buffered text may fail only when flushed, so both calls are checked.
        if (std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fflush(out) != 0) {
            return refuse(errors, "standard output", std::string(std::strerror(errno)) + ".");
        }
        return 0;
    }
    if (const int error = writeFileSafely(outputPath, text, ClosedFolder::Fail); error != 0) {
        return refuse(errors, outputPath, std::string(std::strerror(error)) + ".");
    }
    return 0;
}
