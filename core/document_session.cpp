// SPDX-License-Identifier: MIT
#include "document_session.h"

#include <QBuffer>
#include <QImageWriter>
#include <QString>

namespace {

// Builds the session record of a document: the state is converted first, the axis texts and
// extraction settings are copied in, and the picture follows, either as a reference to its file or
// as PNG text. A document with a null picture returns before the picture part. The embedded form
// goes through the caller's EmbeddedPng, which has to be kept between calls for its encoding to be
// reused. isUtf8 judges by a round trip: bytes that are not UTF-8 come back as replacement
// characters and no longer compare equal.
bool isUtf8(const std::string& bytes) {
    return QString::fromUtf8(bytes).toUtf8().toStdString() == bytes;
}

std::string pngBase64(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.write(picture);
    return bytes.toBase64().toStdString();
}

}  // namespace

Session documentSession(Document& document, const std::array<std::string, 4>& axisValueText,
                        const std::optional<ExtractionSettings>& extraction,
                        const std::filesystem::path& sessionFile, bool withPicture,
                        EmbeddedPng& embedded) {
    Session session = sessionOfState(document.state);
    session.axisValueText = axisValueText;
    session.extraction = extraction;
    if (document.picture.isNull()) {
        return session;
    }
    SessionPicture& picture = session.picture;
    picture.width = document.picture.width();
    picture.height = document.picture.height();
    PictureSource& source = document.source;
    // sourceDigest stands last, so the file's digest is asked for only when the other conditions
    // hold.
    if (!withPicture && !source.path.empty() && isUtf8(source.path.string()) && source.version &&
        !sourceDigest(source).empty()) {
        const std::filesystem::path absolute =
            std::filesystem::absolute(source.path).lexically_normal();
        const std::filesystem::path folder =
            std::filesystem::absolute(sessionFile).lexically_normal().parent_path();
        picture.kind = SessionPicture::Kind::Referenced;
        picture.path = absolute.string();
        // For /a/b/fig.png and a session in /a/s this gives ../b/fig.png.
        const std::string relative = absolute.lexically_relative(folder).string();
        picture.relativePath = isUtf8(relative) ? relative : std::string();
        picture.byteCount = static_cast<std::uint64_t>(source.version->size);
        picture.sha256 = source.sha256;
        return session;
    }
    // The PNG of an opened session is written again as it was, so that a
    // session saved without a change keeps its bytes.
    picture.kind = SessionPicture::Kind::Embedded;
    // Encoding is skipped while the cache key is the one the stored text was made for.
    if (embedded.pictureKey != document.picture.cacheKey()) {
        embedded.base64 = pngBase64(document.picture);
        embedded.pictureKey = document.picture.cacheKey();
    }
    picture.pngBase64 = embedded.base64;
    return session;
}
