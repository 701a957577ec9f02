// SPDX-License-Identifier: MIT
#include "instruction_picture.h"

#include <QPainter>
#include <QTextDocument>

namespace {

// Draws the guide afresh into one image: a title and a rule on top, the numbered steps as a rich
// text column on the left, and a small sample graph with its caption on the right.
// drawnInstructionPicture() turns the constant steps into an HTML table and passes the inside of
// the graph's frame to drawExample(), which works in coordinates counted from that corner. Both
// shift the painter only between a save and a restore, so everything else is placed in whole-image
// coordinates.
struct Step {
    const char* title;
    const char* text;
};

// One step per paragraph; the button names are the window's own.
constexpr Step kSteps[] = {
    {"Load the graph",
     "\"Clip Board\" takes the clipboard's picture, \"BMP File\" opens a picture file of any "
     "format; or drop a file on the window."},
    {"Move around it",
     "Wheel: scroll; Shift + wheel: sideways; Space + drag: move. Ctrl + wheel or Ctrl + Plus / "
     "Minus: zoom; Ctrl + 0: actual size. M: loupe on or off. Arrow keys: nudge the cross-hair "
     "a pixel; Enter: click there."},
    {"Set the X axis",
     "Press \"X-axis\", click a point of the X axis with the smaller value, then one with the "
     "larger value. Type the two values into the \"min\" and \"max\" boxes beside the button."},
    {"Set the Y axis",
     "The same with \"Y-axis\": first the smaller value, then the larger one, and their values "
     "into the boxes."},
    {"Axis options",
     "Tick \"Log\" for a logarithmic axis. Click the number under an axis block to choose how "
     "its values are written."},
    {"Choose a series",
     "Seven curves can be taken independently: pick 1 to 7 under \"No. Save Count\". The tick "
     "saves it; the number counts its points."},
    {"Sample the curve",
     "Press \"Start\" and click along the curve; \"Stop\" ends. The arrows step back and forward "
     "through the points of the series."},
    {"Name it", "Type a graph title and a name for each series in the boxes below the picture."},
    {"Save",
     "\"Save\" shows the table; save it to a file or copy it to the clipboard. \"End\" quits; "
     "the axis values and formats are remembered."},
};

// Written as alpha, red, green, blue, two hex digits each, and all opaque.
constexpr QRgb kBlack = 0xff000000;
constexpr QRgb kBlue = 0xff0000ff;
constexpr QRgb kRed = 0xffff0000;
constexpr QRgb kNavy = 0xff000080;
constexpr QRgb kGrey = 0xff808080;

// A small graph showing the two clicks per axis and the sampled points.
void drawExample(QPainter& painter, const QRect& area) {
    painter.save();
    painter.translate(area.topLeft());
    painter.setRenderHint(QPainter::Antialiasing);
    // The caller's area is 188 x 248, so the origin falls at (30, 218), the X axis ends at x = 168
    // and the Y axis at y = 20. The margins leave room for the labels.
    const QPointF origin(30, area.height() - 30.0);
    const QPointF xEnd(area.width() - 20.0, origin.y());
    const QPointF yEnd(origin.x(), 20);
    painter.setPen(QPen(QColor(kBlack), 1));
    painter.drawLine(origin, xEnd);
    painter.drawLine(origin, yEnd);

    painter.setPen(QPen(QColor(kRed), 2));
    QPointF previous;
    for (int i = 0; i < 7; ++i) {
        // t runs from 0 to 1 over the seven points and its square bends the curve. In the 188 x
        // 248 area, x goes from 50 to 148 and y from 203 up to 35; the middle point, t = 0.5,
        // lands at (99, 161).
        const double t = i / 6.0;
        const QPointF p(origin.x() + 20 + t * (xEnd.x() - origin.x() - 40),
                        origin.y() - 15 - t * t * (origin.y() - yEnd.y() - 30));
        painter.drawEllipse(p, 4, 4);
        // The first point has no predecessor to join to.
        if (i > 0) {
            painter.drawLine(previous, p);
        }
        previous = p;
    }

    QFont small(QStringLiteral("Arial"));
    small.setPixelSize(12);
    painter.setFont(small);
    // The axis marks repeat the insets of the curve above, 20 along X and 15 along Y, so they
    // stand exactly level with its first and last points. A change to one set of insets needs the
    // same change in the other.
    const QPointF xMin(origin.x() + 20, origin.y());
    const QPointF xMax(xEnd.x() - 20, origin.y());
    const QPointF yMin(origin.x(), origin.y() - 15);
    const QPointF yMax(origin.x(), yEnd.y() + 15);
    painter.setPen(QPen(QColor(kBlue), 2));
    for (const QPointF& p : {xMin, xMax, yMin, yMax}) {
        painter.drawEllipse(p, 4, 4);
    }
    // The offsets are to the left end of the text's baseline: X labels go below their axis, Y
    // labels to the left of theirs.
    painter.drawText(xMin + QPointF(-12, 20), QStringLiteral("Xmin"));
    painter.drawText(xMax + QPointF(-12, 20), QStringLiteral("Xmax"));
    painter.drawText(yMin + QPointF(-28, -8), QStringLiteral("Ymin"));
    painter.drawText(yMax + QPointF(-28, -8), QStringLiteral("Ymax"));
    painter.restore();
}

}  // namespace

QImage drawnInstructionPicture() {
    QImage image(800, 600, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled first; the white is also the background
    // colour that the header declares.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);

    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPixelSize(26);
    titleFont.setBold(true);
    painter.setFont(titleFont);
    painter.setPen(QColor(kNavy));
    painter.drawText(QRect(30, 16, 740, 36), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("VARDELK: from a picture of a graph to numbers"));
    painter.setPen(QPen(QColor(kGrey), 1));
    painter.drawLine(30, 58, 770, 58);

    // The steps as one document, so that the headings and the wrapped texts
    // share one flow.
    QString html = QStringLiteral("<table cellspacing='0' cellpadding='0'>");
    int number = 1;
    for (const Step& step : kSteps) {
        // The number is put in first, then title and text together in one call, so that a percent
        // sign in either could not be taken for a place marker. Both are escaped because they
        // stand inside HTML and contain double quotes.
        html += QStringLiteral(
                    "<tr><td width='34' style='color:#0000ff; font-weight:bold;'>%1.</td>"
                    "<td style='padding-bottom:9px;'><span style='color:#0000ff; "
                    "font-weight:bold;'>%2.</span> %3</td></tr>")
                    .arg(number++)
                    .arg(QString::fromUtf8(step.title).toHtmlEscaped(),
                         QString::fromUtf8(step.text).toHtmlEscaped());
    }
    html += QStringLiteral("</table>");
    QTextDocument steps;
    QFont bodyFont(QStringLiteral("Arial"));
    bodyFont.setPixelSize(15);
    steps.setDefaultFont(bodyFont);
    steps.setDocumentMargin(0);
    // The column runs from x = 30 to 560, which leaves 25 pixels before the graph's frame at 585.
    steps.setTextWidth(530);
    steps.setHtml(html);
    painter.save();
    painter.translate(30, 72);
    // Drawing is clipped to 520 pixels, down to y = 592; steps that grow longer than that are cut
    // off.
    steps.drawContents(&painter, QRectF(0, 0, 530, 520));
    painter.restore();

    painter.setPen(QPen(QColor(kGrey), 1));
    const QRect exampleFrame(585, 80, 190, 250);
    painter.drawRect(exampleFrame);
    drawExample(painter, exampleFrame.adjusted(1, 1, -1, -1));
    // The painter still has the title's font here, as drawExample() restores what it found.
    painter.setFont(bodyFont);
    painter.setPen(QColor(kBlack));
    painter.drawText(QRect(585, 336, 190, 120), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     QStringLiteral("Blue: the two clicks on each axis. Red: the points taken "
                                    "along a curve."));
    return image;
}
