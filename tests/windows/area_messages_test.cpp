// SPDX-License-Identifier: MIT
// The picture area's messages on a real area: the one owner of its
// accessible description, whatever order its posters come and go in.
#include "area_messages.h"

#include <gtest/gtest.h>

#include <QTest>

#include "picture_box.h"

namespace {

class AreaMessagesTest : public testing::Test {
protected:
    AreaMessagesTest() {
        box.resize(300, 200);
        box.setPicture(QImage(600, 400, QImage::Format_RGB32));
        box.setAccessibleDescription("the area's own");
        box.show();
    }
    AreaMessages& messages() { return box.messages(); }
    PictureBox box;
};

TEST_F(AreaMessagesTest, OneMessageEndingNeverBringsBackAnotherOnesText) {
    const int note = messages().addChannel(AreaMessages::Place::Beside);
    const int passing = messages().addChannel(AreaMessages::Place::Corner);
    box.setView({2, {0, 0}});  // the zoom's own message, for two seconds
    EXPECT_EQ(box.accessibleDescription(), "200 %");
    messages().post(note, "a note", AreaMessages::Priority::Note);
    EXPECT_EQ(box.accessibleDescription(), "a note");
    messages().post(passing, "later", AreaMessages::Priority::Passing);
    EXPECT_EQ(box.accessibleDescription(), "a note") << "the more important one is read";
    EXPECT_EQ(messages().cornerTexts(), (std::vector<QString>{"later", "200 %"}))
        << "the newest first among equals; the note is drawn by its poster";
    messages().withdraw(note);
    EXPECT_EQ(box.accessibleDescription(), "later");
    messages().withdraw(passing);
    EXPECT_EQ(box.accessibleDescription(), "200 %") << "not the note's, nor the area's own yet";
    // The zoom ends by its time; the area's own description is back.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return box.accessibleDescription() == QString("the area's own"); }, 3000))
        << box.accessibleDescription().toStdString();
    EXPECT_TRUE(messages().cornerTexts().empty());

    // Posters that come and go in turns: the first ending leaves the second's.
    messages().post(passing, "first", AreaMessages::Priority::Passing, 50);
    messages().post(note, "second", AreaMessages::Priority::Passing);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !messages().shows(passing); }, 1000));
    EXPECT_EQ(box.accessibleDescription(), "second");
    messages().post(note, "second, again", AreaMessages::Priority::Passing);
    EXPECT_EQ(box.accessibleDescription(), "second, again") << "a new post replaces the last";
    messages().withdraw(note);
    EXPECT_EQ(box.accessibleDescription(), "the area's own");
}

}  // namespace
