// SPDX-License-Identifier: MIT
#include "document_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QStringList>

#include "document_renderer.h"

namespace {

// Looks for the document module folder by folder, loads it and keeps the renderer its entry
// function returns, so that later calls return at once without a search. The folder set from
// outside is read only while no renderer is held: it has to be set before the first successful
// call and changes nothing after it. A failed search is not remembered, so the next call tries all
// folders again.
QString& moduleFolder() {
    static QString folder;
    return folder;
}

}  // namespace

void setDocumentModuleFolder(const QString& folder) {
    moduleFolder() = folder;
}

const DocumentRenderer* documentRenderer(QString* error) {
    static const DocumentRenderer* renderer = nullptr;
    if (renderer != nullptr) {
        return renderer;
    }
    QStringList folders;
    if (!moduleFolder().isEmpty()) {
        folders << moduleFolder();
    }
    const QString programFolder = QCoreApplication::applicationDirPath();
    folders << programFolder
            << QDir(programFolder).filePath(QStringLiteral("../" VARDELK_MODULE_INSTALL_DIR));
    QString reason;
    for (const QString& folder : folders) {
        // Kept loaded to the end: the renderer it hands out lives in it.
        QLibrary module(QDir(folder).filePath(QStringLiteral("libvardelk_documents.so")));
        if (!module.load()) {
            // The load error of an earlier folder is kept over those of later ones.
            if (reason.isEmpty()) {
                reason = module.errorString();
            }
            continue;
        }
        const auto entry = reinterpret_cast<DocumentRendererEntry>(
            module.resolve(VARDELK_DOCUMENT_RENDERER_ENTRY));
        if (entry != nullptr) {
            renderer = entry();
            return renderer;
        }
        reason = module.errorString();
    }
    if (error != nullptr) {
        *error = reason;
    }
    return nullptr;
}
