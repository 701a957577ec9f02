// SPDX-License-Identifier: MIT
// The floor that the program's start-up is measured against: a Qt window with
// as many plain widgets as the main window has controls, shown at once; with
// a picture file as its argument, the picture read by Qt's reader is shown
// in the place of the picture area.

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Empty window"));
    window.setFixedSize(972, 690);
    int row = 0;
    const auto place = [&row](QWidget* widget) {
        widget->setGeometry(10, 10 + 17 * row++, 120, 16);
    };
    place(new QWidget(&window));  // the two picture areas
    place(new QWidget(&window));
    if (argc > 1) {
        auto* picture = new QLabel(&window);
        picture->setPixmap(
            QPixmap::fromImage(QImageReader(QString::fromLocal8Bit(argv[1])).read()));
        picture->setGeometry(0, 0, 825, 609);
        picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    for (int i = 0; i < 9; ++i) {
        place(new QPushButton(QStringLiteral("Button"), &window));
    }
    for (int i = 0; i < 6; ++i) {
        place(new QLineEdit(&window));
    }
    for (int i = 0; i < 4; ++i) {
        place(new QLabel(QStringLiteral("Label"), &window));
    }
    for (int i = 0; i < 9; ++i) {
        place(new QCheckBox(QStringLiteral("Check"), &window));
    }
    auto* group = new QGroupBox(QStringLiteral("Group"), &window);
    group->setGeometry(300, 10, 129, 217);
    for (int i = 0; i < 7; ++i) {
        (new QRadioButton(QStringLiteral("&%1").arg(i + 1), group))
            ->setGeometry(8, 24 + 24 * i, 33, 25);
    }
    window.show();
    return QApplication::exec();
}
