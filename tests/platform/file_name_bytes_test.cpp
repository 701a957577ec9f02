// SPDX-License-Identifier: MIT
#include "file_name_bytes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "typed_file_name.h"

namespace fs = std::filesystem;

namespace {

// A folder with names that Qt cannot list: Latin-1 files and a Latin-1
// folder, beside names in UTF-8.
class FileNameBytesTest : public testing::Test {
protected:
    void SetUp() override {
        // The dialog makes the folder it ends in the current one.
        previousDirectory_ = fs::current_path();
        ASSERT_TRUE(dir_.isValid());
        folder = QFile::encodeName(dir_.path()).toStdString();
        fs::create_directory(folder + "/dossi\xe9");
        for (const char* name : {"caf\xe9.bmp", "pl\xe9.bmp", "pl\xc3\xa9.bmp", "x\xe8.bmp",
                                 "x\xe9.bmp", "dossi\xe9/plot.bmp", "caf\xe9.dat"}) {
            std::ofstream(folder + "/" + name) << "picture";
        }
    }

    TypedNameRun typeIntoDialog(bool isOpenDialog, const QString& name) {
        FileDialogRequest request;
        prepareFileDialog(request, isOpenDialog, " all files(*.*)|*.*||", nullptr);
        request.initialDirectory = folder;
        return typeIntoFileDialog(request, name);
    }

    void TearDown() override { fs::current_path(previousDirectory_); }

    std::string folder;

private:
    QTemporaryDir dir_;
    fs::path previousDirectory_;
};

TEST_F(FileNameBytesTest, ANameAsTypedBecomesTheBytesOfTheFileItMeans) {
    const QString at = QString::fromStdString(folder);
    const struct {
        QString typed;
        std::string bytes;  // below the folder
    } rows[] = {
        // a Latin-1 name, typed as it reads or as our messages show it
        {at + "/café.bmp", "/caf\xe9.bmp"},
        {at + "/caf\uFFFD.bmp", "/caf\xe9.bmp"},
        // a name that exists in UTF-8 is that file, even beside a Latin-1 look-alike
        {at + "/plé.bmp", "/pl\xc3\xa9.bmp"},
        // Latin-1 folders, with a file in them or a new name
        {at + "/dossié/plot.bmp", "/dossi\xe9/plot.bmp"},
        {at + "/dossié/new.bmp", "/dossi\xe9/new.bmp"},
        {at + "/dossi\uFFFD", "/dossi\xe9"},
        // new names and names that two files read as stay as typed
        {at + "/new é.bmp", "/new \xc3\xa9.bmp"},
        {at + "/x\uFFFD.bmp", "/x\xef\xbf\xbd.bmp"},
        {at + "/gone/café.bmp", "/gone/caf\xc3\xa9.bmp"},
        {at, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed.toStdString());
        EXPECT_EQ(fileNameBytes(row.typed), folder + row.bytes);
    }
    EXPECT_EQ(fileNameBytes("/"), "/");
}

// Qt's dialog lists none of the Latin-1 names; the open dialog still opens
// such a file when its name is typed, without asking to create it. The save
// dialog names the new file as typed rather than replace the look-alike.
TEST_F(FileNameBytesTest, TheOpenDialogOpensALatin1NameTypedIntoIt) {
    const TypedNameRun open = typeIntoDialog(true, "café.bmp");
    EXPECT_EQ(open.status, 1);
    EXPECT_EQ(open.path, folder + "/caf\xe9.bmp");
    EXPECT_EQ(open.question, "");

    const TypedNameRun inFolder = typeIntoDialog(true, "dossié/plot.bmp");
    EXPECT_EQ(inFolder.status, 1);
    EXPECT_EQ(inFolder.path, folder + "/dossi\xe9/plot.bmp");
    EXPECT_EQ(inFolder.question, "");

    const TypedNameRun save = typeIntoDialog(false, "café.dat");
    EXPECT_EQ(save.status, 2);
    EXPECT_NE(save.question, "") << "a new file is named, so the dialog asks first";
}

}  // namespace
