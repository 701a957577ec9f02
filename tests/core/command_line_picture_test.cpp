// SPDX-License-Identifier: MIT
#include <QBuffer>
#include <QFile>

#include <fstream>
#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "start_program.h"

namespace fs = std::filesystem;

namespace {

// A picture named on the command line is found by the bytes of its name,
// whether or not they are valid UTF-8: old archives and USB sticks name files
// in Latin-1. Each file has a colour of its own, so a look-alike name that
// reached another file would show.
class CommandLinePictureTest : public MainWindowTest {
protected:
    CommandLinePictureTest() : folder_(QFile::encodeName(tempPath("")).toStdString()) {}

    // Writes a 4 x 4 BMP of `colour` at `name`, bytes below the temporary folder.
    void writePicture(const std::string& name, QColor colour) {
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "BMP"));
        const fs::path path = fs::path(folder_) / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(bytes.constData(), bytes.size());
        ASSERT_TRUE(fs::exists(path)) << name;
    }

    // Starts the window as the command line `vardelk <name>` would.
    void startWith(const std::string& name) {
        const std::string arg = folder_ + "/" + name;
        const char* argv[] = {"vardelk", arg.c_str(), nullptr};
        StartupData start = prepareStart(2, argv);
        start.settings = firstStart().settings;
        open(start);
    }

    std::string folder_;
};

TEST_F(CommandLinePictureTest, APictureIsFoundByTheBytesOfItsName) {
    writePicture("caf\xe9.bmp", Qt::blue);            // Latin-1
    writePicture("caf\xc3\xa9.bmp", Qt::green);       // the same name in UTF-8
    writePicture("caf\xef\xbf\xbd.bmp", Qt::red);     // a replacement character in UTF-8
    writePicture("caf\xe9/caf\xe9.bmp", Qt::yellow);  // in a Latin-1 folder
    writePicture("\xff\xfe/plot.bmp", Qt::magenta);   // a folder of bytes no encoding takes
    struct Case {
        const char* name;
        QColor colour;
    };
    const std::vector<Case> cases = {
        {"caf\xe9.bmp", Qt::blue},          {"caf\xc3\xa9.bmp", Qt::green},
        {"caf\xef\xbf\xbd.bmp", Qt::red},   {"caf\xe9/caf\xe9.bmp", Qt::yellow},
        {"\xff\xfe/plot.bmp", Qt::magenta},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        startWith(c.name);
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(d().picture1->picture().size(), QSize(4, 4));
        EXPECT_EQ(pixel(1, 1), c.colour);
    }
}

// A missing file is named in the message with a replacement character for
// each byte that is not UTF-8; a file whose name holds that character really
// is not taken for it.
TEST_F(CommandLinePictureTest, AMissingFileIsNamedWithReplacementCharacters) {
    writePicture("gone\xef\xbf\xbd.bmp", Qt::red);
    writePicture("caf\xef\xbf\xbd/gone.bmp", Qt::red);
    const QString folder = tempPath("");
    const std::vector<std::pair<std::string, QString>> cases = {
        {"gone\xe9.bmp", folder + "/gone\uFFFD.bmp"},
        {"caf\xe9/gone.bmp", folder + "/caf\uFFFD/gone.bmp"},
    };
    for (const auto& [name, shown] : cases) {
        SCOPED_TRACE(name);
        messages.clear();
        startWith(name);
        EXPECT_EQ(d().picture1->picture().size(), QSize(800, 600)) << "the instruction picture";
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text,
                  "The picture file \"" + shown + "\" cannot be read.\nThe file does not exist.");
    }
}

}  // namespace
