// SPDX-License-Identifier: MIT
#include "file_dialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QSettings>

#include <algorithm>
#include <filesystem>

#include "file_name_bytes.h"

namespace {

FileDialogFunction& installedFunction() {
    static FileDialogFunction function;
    return function;
}

std::string toBytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// Reads the pairs of a filter buffer up to its first empty description.
std::vector<FileNameFilter> filterPairs(const std::string& buffer) {
    std::vector<FileNameFilter> filters;
    std::size_t at = 0;
    const auto nextText = [&] {
        const std::size_t end = std::min(buffer.find('\0', at), buffer.size());
        std::string text = buffer.substr(at, end - at);
        at = std::min(end + 1, buffer.size());
        return text;
    };
    while (at < buffer.size()) {
        std::string description = nextText();
        if (description.empty()) {
            break;
        }
        filters.push_back({std::move(description), nextText()});
    }
    return filters;
}

// A Qt name filter for one pair: the description as the user sees it, with the
// patterns in brackets for Qt to match. "*.*" means every file, also one
// without a dot in its name.
QString qtNameFilter(const FileNameFilter& filter) {
    QStringList patterns;
    for (const QString& pattern :
         fileNameText(filter.pattern).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        patterns << (pattern.trimmed() == QLatin1String("*.*") ? QStringLiteral("*")
                                                               : pattern.trimmed());
    }
    return fileNameText(filter.description) + QLatin1String(" (") +
           patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

// Qt's own file dialog, with the question before a file that does not exist
// is named. Qt asks before an existing file is replaced by itself.
class FileChooser : public QFileDialog {
public:
    FileChooser(QWidget* owner, bool askBeforeCreating)
        : QFileDialog(owner), askBeforeCreating_(askBeforeCreating) {}

    // The chosen file's bytes. The open dialog finds a file whose name is not
    // valid UTF-8, which Qt cannot list, by the name as typed; the save
    // dialog names what was typed, so that no such file is replaced unasked.
    std::string chosenPath() const {
        const QString file = selectedFiles().value(0);
        return acceptMode() == AcceptOpen ? fileNameBytes(file) : toBytes(file);
    }

    void accept() override {
        const QStringList files = selectedFiles();
        std::error_code error;
        const bool exists = files.size() == 1 && std::filesystem::exists(chosenPath(), error);
        if (error) {
            // Not a missing file but one the system cannot look at (a loop of
            // links, a name too long): it is taken as typed, so that opening
            // or saving it says why, where Qt would stay silent.
            QDialog::accept();
            return;
        }
        if (askBeforeCreating_ && files.size() == 1 && !exists) {
            const QString question = QCoreApplication::translate(
                                         "vardelk", "%1 does not exist.\nDo you want to create it?")
                                         .arg(QDir::toNativeSeparators(files.first()));
            if (QMessageBox::question(this, windowTitle(), question) != QMessageBox::Yes) {
                return;
            }
        }
        QFileDialog::accept();
    }

private:
    bool askBeforeCreating_;
};

// Icons and type names from a file's name alone. Qt's own provider reads the
// first bytes of every listed file to guess its type, and such a read blocks
// for good on a FIFO or /proc/kmsg (the dialog then never closes: it waits
// for its lister) and has effects in /proc, /sys and /dev.
class NameOnlyIconProvider : public QFileIconProvider {
public:
    using QFileIconProvider::icon;

    QIcon icon(const QFileInfo& info) const override {
        if (info.isRoot()) {
            return icon(Drive);
        }
        if (info.isDir()) {
            return icon(Folder);
        }
        const QIcon themed = QIcon::fromTheme(typeByName(info).iconName());
        return themed.isNull() ? icon(File) : themed;
    }

    QString type(const QFileInfo& info) const override {
        // Qt reads nothing for the root, folders, links and special files.
        if (!info.isFile()) {
            return QFileIconProvider::type(info);
        }
        const QMimeType type = typeByName(info);
        return type.comment().isEmpty() ? type.name() : type.comment();
    }

private:
    QMimeType typeByName(const QFileInfo& info) const {
        return types_.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    }

    QMimeDatabase types_;
};

// Qt's dialog keeps its folder history in QtProject.conf of the user's
// settings folder whenever a dialog is destroyed, and no option turns that
// off. The program keeps nothing but its own settings file and uses no
// QSettings itself, so those settings are pointed at a folder that cannot
// exist: the dialog neither reads nor writes them.
void keepNoDialogHistory() {
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
    }
}

FileDialogAnswer runQtFileDialog(const FileDialogCall& call) {
    keepNoDialogHistory();
    // Made before the dialog, so that it outlives the dialog's lister thread.
    NameOnlyIconProvider iconProvider;
    FileChooser dialog(call.owner, (call.flags & kCreatePromptFlag) != 0);
    // Qt's own dialog everywhere: a desktop's native one would skip the create question.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setIconProvider(&iconProvider);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, (call.flags & kOverwritePromptFlag) == 0);
    dialog.setAcceptMode(call.isOpenDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!call.title.empty()) {
        dialog.setWindowTitle(QString::fromStdString(call.title));
    }
    dialog.setDirectory(call.initialDirectory.empty() ? QDir::currentPath()
                                                      : fileNameText(call.initialDirectory));
    QStringList nameFilters;
    for (const FileNameFilter& filter : call.filters) {
        nameFilters << qtNameFilter(filter);
    }
    if (!nameFilters.isEmpty()) {
        dialog.setNameFilters(nameFilters);
        dialog.selectNameFilter(nameFilters.first());
    }
    dialog.setDefaultSuffix(fileNameText(call.defaultExtension));
    if (!call.fileName.empty()) {
        dialog.selectFile(fileNameText(call.fileName));
    }

    FileDialogAnswer answer;
    answer.chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    if (answer.chosen) {
        answer.path = dialog.chosenPath();
    }
    QDir::setCurrent(answer.chosen ? QFileInfo(dialog.selectedFiles().first()).absolutePath()
                                   : dialog.directory().absolutePath());
    return answer;
}

// `text` padded with `padding` NULs when it is shorter than `padding`.
std::string dialogBuffer(const std::string& text, std::size_t padding) {
    return text.size() < padding ? text + std::string(padding, '\0') : text;
}

// Puts the chosen path into the request's buffers and its positions into the
// record. False when the path does not fit the file buffer.
bool storeChosenPath(const std::string& path, std::string& fileBuffer, std::string& fileTitleBuffer,
                     FileDialogRecord& record) {
    if (path.size() + 1 > fileBuffer.size() || path.size() > UINT16_MAX) {
        return false;
    }
    std::fill(std::copy(path.begin(), path.end(), fileBuffer.begin()), fileBuffer.end(), '\0');

    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::string name = path.substr(nameStart);
    // The title buffer grows to hold any name: a name of 13 bytes is common.
    fileTitleBuffer.assign(std::max(fileTitleBuffer.size(), name.size() + 1), '\0');
    std::copy(name.begin(), name.end(), fileTitleBuffer.begin());

    const std::size_t dot = name.rfind('.');
    record.nFileOffset = static_cast<std::uint16_t>(nameStart);
    record.nFileExtension =
        static_cast<std::uint16_t>(dot == std::string::npos ? path.size() : nameStart + dot + 1);
    return true;
}

}  // namespace

void prepareFileDialog(FileDialogRequest& request, bool isOpenDialog, const std::string& filterText,
                       QWidget* ownerWindow) {
    request.isOpenDialog = isOpenDialog;
    request.dialogRecord = FileDialogRecord{};
    request.dialogRecord.lStructSize = sizeof(FileDialogRecord);
    request.dialogRecord.hwndOwner = ownerWindow;
    request.filterText = separatorsToNul(filterText, '|');
    request.dialogFlags = kOverwritePromptFlag | kCreatePromptFlag;
}

int runFileDialog(FileDialogRequest& request) {
    FileDialogRecord& record = request.dialogRecord;
    record.Flags = request.dialogFlags;
    record.nMaxCustFilter = static_cast<std::uint32_t>(request.customFilterText.size());
    request.fileBuffer = dialogBuffer(request.fileBuffer, kFileBufferLength);
    record.nMaxFile = static_cast<std::uint32_t>(request.fileBuffer.size());
    request.fileTitleBuffer = dialogBuffer(request.fileTitleBuffer, kFileTitleBufferLength);
    record.nMaxFileTitle = static_cast<std::uint32_t>(request.fileTitleBuffer.size());

    FileDialogCall call;
    call.owner = record.hwndOwner;
    call.isOpenDialog = request.isOpenDialog;
    if (!request.filterText.empty()) {
        call.filters = filterPairs(request.filterText + '\0');
    }
    call.initialDirectory = request.initialDirectory;
    call.fileName = textBeforeNul(request.fileBuffer);
    call.title = request.dialogTitle;
    call.defaultExtension = request.defaultExtension;
    call.flags = record.Flags;

    const FileDialogFunction& function = installedFunction();
    const FileDialogAnswer answer = function ? function(call) : runQtFileDialog(call);

    request.dialogError = answer.error;
    if (answer.chosen && answer.error == 0 &&
        !storeChosenPath(answer.path, request.fileBuffer, request.fileTitleBuffer, record)) {
        request.dialogError = kBufferTooSmallError;
    }
    return request.dialogError != 0 ? 0 : answer.chosen ? 1 : 2;
}

std::string chosenFilePath(const FileDialogRequest& request) {
    return textBeforeNul(request.fileBuffer);
}

std::string chosenFileExtension(const FileDialogRequest& request) {
    const std::string path = chosenFilePath(request);
    const std::size_t at = request.dialogRecord.nFileExtension;
    if (at == 0 || path.size() <= at) {
        return {};
    }
    return path.substr(at);
}

std::string separatorsToNul(std::string text, char separator) {
    std::replace(text.begin(), text.end(), separator, '\0');
    return text;
}

std::string textBeforeNul(const std::string& text) {
    return text.substr(0, text.find('\0'));
}

QString fileNameText(const std::string& bytes) {
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

FileDialogFunction setFileDialogFunction(FileDialogFunction function) {
    FileDialogFunction previous = std::move(installedFunction());
    installedFunction() = std::move(function);
    return previous;
}
