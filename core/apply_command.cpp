// SPDX-License-Identifier: MIT
#include "apply_command.h"

#include <QCryptographicHash>
#include <QFile>

#include <cstring>
#include <filesystem>
#include <string_view>
#include <variant>

#include "apply_recipe.h"
#include "export_command.h"
#include "picture_reader.h"
#include "safe_write.h"
#include "session_file.h"

namespace {

namespace fs = std::filesystem;

// Runs one session as a recipe over a list of pictures. applySessionRecipe reads and checks the
// session once, then hands each picture to applyToPicture, which has appliedState extract the
// samples, writes the table and, if asked, a session built by resultSession. Failures travel up as
// a sentence, an empty string meaning success, and report turns each into one line on the error
// stream. Only the exit status carries over from one picture to the next.
void report(std::FILE* errors, const std::string& file, std::string_view reason) {
    std::fprintf(errors, "vardelk: %s: %.*s\n", file.c_str(), static_cast<int>(reason.size()),
                 reason.data());
}

// The session of a picture's result, referencing the picture file read
// (`bytes`, its content) from a session written to `sessionFile`.
Session resultSession(const Session& recipe, DigitizingState state, const fs::path& picturePath,
                      const QByteArray& bytes, int width, int height,
                      const fs::path& sessionFile) {
    // The copy keeps the recipe's extraction settings, so the written session can serve as a
    // recipe in its turn.
    Session session = recipe;
    session.state = std::move(state);
    SessionPicture& picture = session.picture;
    // Clears what the recipe recorded about its own picture, so that no field left unset below
    // describes the wrong file.
    picture = {};
    picture.kind = SessionPicture::Kind::Referenced;
    picture.width = width;
    picture.height = height;
    const fs::path absolute = fs::absolute(picturePath).lexically_normal();
    picture.path = absolute.string();
    // Both paths are made absolute and normalized first because lexically_relative only compares
    // their text: /a/p/fig1.png seen from /a/out/fig1.vardelk gives ../p/fig1.png.
    picture.relativePath =
        absolute.lexically_relative(fs::absolute(sessionFile).lexically_normal().parent_path())
            .string();
    picture.byteCount = static_cast<std::uint64_t>(bytes.size());
    picture.sha256 =
        QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString();
    return session;
}

// Applies the recipe to one picture and writes its files; the reason when
// it gives none.
std::string applyToPicture(const Session& recipe, const fs::path& picturePath,
                           TableFormat format, const std::string& outputDir, bool sessions) {
    const PictureReadResult read = readPictureFile(picturePath);
    if (read.image.isNull()) {
        return read.document.isEmpty() ? read.error.toStdString()
                                       : std::string("A document is no picture to apply a session to.");
    }
    const QImage image = read.image.convertToFormat(QImage::Format_RGB32);
    // The view borrows the pixels of `image`, which must outlive it. RGB32 takes four bytes a
    // pixel, so dividing by 4 turns the row length from bytes into pixels.
    const PixelView view{image.width(), image.height(), image.bytesPerLine() / 4,
                         reinterpret_cast<const std::uint32_t*>(image.constBits())};
    auto applied = appliedState(recipe, view);
    if (auto* reason = std::get_if<std::string>(&applied)) {
        return std::move(*reason);
    }
    const fs::path folder = outputDir.empty() ? picturePath.parent_path() : fs::path(outputDir);
    const fs::path stem = folder / picturePath.stem();
    fs::path table = stem;
    // Appended rather than set with replace_extension, which would eat part of a dotted name:
    // "fig1.2.png" has the stem "fig1.2" and must give "fig1.2.dat", not "fig1.dat".
    table += ".";
    table += std::string(tableFileExtension(format));
    const DigitizingState& state = std::get<DigitizingState>(applied);
    if (const int error =
            writeFileSafely(table, tableText(state, format, localDateTimeNow()), ClosedFolder::Fail);
        error != 0) {
        return table.string() + ": " + std::strerror(error) + ".";
    }
    if (sessions) {
        fs::path sessionFile = stem;
        sessionFile += ".vardelk";
        QFile file(QString::fromStdString(picturePath.string()));
        if (!file.open(QIODevice::ReadOnly)) {
            return file.errorString().toStdString();
        }
        const Session session = resultSession(recipe, state, picturePath, file.readAll(),
                                              image.width(), image.height(), sessionFile);
        // The table is already written here, so a failure reports the picture but leaves its table
        // in place.
        if (const int error = writeSessionFile(sessionFile, session); error != 0) {
            return sessionFile.string() + ": " + std::strerror(error) + ".";
        }
    }
    return {};
}

}  // namespace

int applySessionRecipe(const std::string& sessionPath, const std::vector<std::string>& pictures,
                       TableFormat format, const std::string& outputDir, bool sessions,
                       std::FILE* errors) {
    const SessionRead read = readSessionFile(sessionPath);
    if (!read.session) {
        report(errors, sessionPath, read.error);
        return 1;
    }
    // appliedState makes this check too; made here first, it costs one line for the session
    // instead of one for each picture.
    if (const std::string refusal = recipeRefusal(*read.session); !refusal.empty()) {
        report(errors, sessionPath, refusal);
        return 1;
    }
    int status = 0;
    for (const std::string& picture : pictures) {
        if (const std::string reason = applyToPicture(*read.session, picture, format, outputDir,
                                                      sessions);
            !reason.empty()) {
            report(errors, picture, reason);
            status = 1;
        }
    }
    return status;
}
