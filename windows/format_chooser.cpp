// SPDX-License-Identifier: MIT
#include "format_chooser.h"

#include <QEvent>

#include "fonts.h"

namespace {

struct OptionDesign {
    const char* caption;
    QRect rect;
};

// Index order: "FULL", the fixed-point patterns, the exponent patterns.
const std::array<OptionDesign, kFormatCount> kOptions = {{
    {"FULL", {16, 32, 73, 25}},
    {"0.0000", {16, 64, 89, 25}},
    {"0.000", {16, 88, 89, 25}},
    {"0.00", {16, 112, 89, 25}},
    {"0.0", {16, 136, 89, 25}},
    {"0", {16, 160, 89, 25}},
    {"0.0000E-0", {128, 64, 99, 25}},  // ends at the right edge, where the window cuts it
    {"0.000E-0", {128, 88, 89, 25}},
    {"0.00E-0", {128, 112, 89, 25}},
    {"0.0E-0", {128, 136, 89, 25}},
    {"0E-0", {128, 160, 89, 25}},
}};

// An option button that takes a click anywhere in its rectangle, not only on
// its circle and caption: "0" is a short caption in a wide control.
class OptionButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }
};

// The button a stored index stands for; one that is none shows as "FULL".
int shownIndex(double formatChoice) {
    for (int i = 0; i < kFormatCount; ++i) {
        if (formatChoice == i) {
            return i;
        }
    }
    return 0;
}

}  // namespace

FormatChooser::FormatChooser(double formatChoice, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      formatChoice_(formatChoice) {
    setObjectName("FormatVal");
    setWindowTitle("Select Output Format");
    setGeometry(267, 293, 227, 237);
    setFixedSize(227, 237);
    const QFont arial = designFont("Arial", 12);

    // Tab order is creation order: OK, the options, the prompt.
    command1 = new QPushButton("&OK", this);
    command1->setObjectName("Command1");
    command1->setGeometry(16, 192, 201, 33);
    command1->setFont(arial);
    command1->setDefault(true);
    option1Group = new QButtonGroup(this);
    for (int i = 0; i < kFormatCount; ++i) {
        auto* option = new OptionButton(kOptions[i].caption, this);
        option->setObjectName(QStringLiteral("Option1_%1").arg(i));
        option->setGeometry(kOptions[i].rect);
        option->setFont(arial);
        option->installEventFilter(this);
        option1Group->addButton(option, i);
        option1[i] = option;
    }
    label1 = new QLabel(QStringLiteral(u"出力形式を選択して下さい"), this);
    label1->setObjectName("Label1");
    label1->setGeometry(16, 8, 201, 25);
    label1->setFont(designFont(kGothicFamily, 12));
    command1->setFocus();

    option1[shownIndex(formatChoice)]->setChecked(true);
    // Clicks, the one on the selected option included, and moves by the arrow keys.
    connect(option1Group, &QButtonGroup::idClicked, this, &FormatChooser::option1Click);
    connect(option1Group, &QButtonGroup::idToggled, this, [this](int index, bool checked) {
        if (checked) {
            option1Click(index);
        }
    });
    connect(command1, &QPushButton::clicked, this, &QDialog::accept);
}

void FormatChooser::option1Click(int index) {
    formatChoice_ = index;
}

bool FormatChooser::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        const int index = option1Group->id(qobject_cast<QAbstractButton*>(watched));
        if (index >= 0) {
            option1[index]->setChecked(true);
            option1Click(index);
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

double chooseFormat(QWidget* owner, double formatChoice) {
    FormatChooser chooser(formatChoice, owner);
    chooser.exec();
    return chooser.formatChoice();
}
