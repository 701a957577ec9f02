// SPDX-License-Identifier: MIT
#include "picture_layers.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

namespace {

QImage plainPicture(int width, int height, QColor colour) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

Mark redCircle(ViewPoint at) {
    Mark mark;
    mark.at = at;
    mark.radius = 4;
    mark.colour = {255, 0, 0};
    return mark;
}

const MarkStyle kStyle{QGuiApplication::font(), Qt::black};

TEST(PictureLayers, RenderAgainOnlyForAnotherFrameOrPicture) {
    PictureLayers layers;
    const QImage picture = plainPicture(400, 300, Qt::white);
    const LayerFrame frame{{1, {0, 0}}, {200, 100}, 1};
    const qint64 first = layers.picture(picture, frame, Qt::gray).cacheKey();
    EXPECT_EQ(layers.picture(picture, frame, Qt::gray).cacheKey(), first) << "kept";
    EXPECT_EQ(layers.picture(picture, frame, Qt::gray).size(), QSize(200, 100));

    // Another view draws into the same image anew: its pixels change.
    const QImage other = plainPicture(400, 300, Qt::blue);
    EXPECT_EQ(layers.picture(other, frame, Qt::gray).pixelColor(10, 10), QColor(Qt::blue));
    LayerFrame scrolled = frame;
    scrolled.view.origin = {-16, 0};
    EXPECT_EQ(layers.picture(other, scrolled, Qt::gray).pixelColor(10, 10), QColor(Qt::gray));
    LayerFrame dense = frame;
    dense.ratio = 2;
    EXPECT_EQ(layers.picture(other, dense, Qt::gray).size(), QSize(400, 200));
}

TEST(PictureLayers, AMarkIsDrawnOnlyOntoALayerOfItsFrame) {
    PictureLayers layers;
    const LayerFrame frame{{1, {0, 0}}, {200, 100}, 1};
    Marks marks;
    EXPECT_FALSE(layers.drawMark(redCircle({50, 50}), frame, kStyle)) << "no layer yet";
    marks.push_back(redCircle({50, 50}));
    EXPECT_EQ(layers.marks(marks, frame, kStyle).pixelColor(54, 50).red(), 255);

    marks.push_back(redCircle({100, 50}));
    ASSERT_TRUE(layers.drawMark(marks.back(), frame, kStyle));
    EXPECT_EQ(layers.marks(marks, frame, kStyle).pixelColor(104, 50).red(), 255);

    // Under a moved view the layer is stale: the mark waits for the rendering.
    LayerFrame moved = frame;
    moved.view.origin = {10, 0};
    marks.push_back(redCircle({150, 50}));
    EXPECT_FALSE(layers.drawMark(marks.back(), moved, kStyle));
    const QImage& shown = layers.marks(marks, moved, kStyle);
    EXPECT_EQ(shown.pixelColor(144, 50).red(), 255);
    EXPECT_EQ(shown.pixelColor(54, 50).alpha(), 0) << "drawn for the new view only";

    layers.clearMarks(moved);
    EXPECT_EQ(layers.marks({}, moved, kStyle).pixelColor(144, 50).alpha(), 0);
}

}  // namespace
