// SPDX-License-Identifier: MIT
#include "keys_window.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QShortcut>
#include <QVBoxLayout>

#include "keys.h"

namespace {

// Lists the key rows in a two-column table with a bold title above each group, and offers a button
// that runs the caller's function to show the guide. The constructor fills the table once, from
// keyRows(). showKeysOnF1() ties the window to its owner: the first F1 creates it as a child, and
// later ones find that child and show it again.
constexpr int kWidth = 640;
constexpr int kHeight = 480;

}  // namespace

KeysWindow::KeysWindow(QWidget* owner, std::function<void()> showInstructions)
    : QWidget(owner, Qt::Tool) {
    setWindowTitle(QCoreApplication::translate("vardelk", "Keys"));
    resize(kWidth, kHeight);
    list = new QTableWidget(this);
    list->setObjectName(QStringLiteral("KeysList"));
    list->setAccessibleName(QCoreApplication::translate("vardelk", "Keys"));
    list->setColumnCount(2);
    list->setHorizontalHeaderLabels({QCoreApplication::translate("vardelk", "Key"),
                                     QCoreApplication::translate("vardelk", "Action")});
    list->verticalHeader()->hide();
    list->setShowGrid(false);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setWordWrap(true);
    list->horizontalHeader()->setStretchLastSection(true);
    // Starts empty, so the first row brings a title. A title is added wherever the group differs
    // from the row before, so the rows of a group must be adjacent in the table, or its title
    // would appear twice.
    std::string_view group;
    for (const KeyRow& row : keyRows()) {
        const int at = list->rowCount();
        if (group != row.group) {
            group = row.group;
            list->insertRow(at);
            auto* title = new QTableWidgetItem(translatedKeyText(row.group));
            QFont bold = title->font();
            bold.setBold(true);
            title->setFont(bold);
            list->setItem(at, 0, title);
            list->setSpan(at, 0, 1, 2);
        }
        // Counted again, since a title row may just have been added.
        const int line = list->rowCount();
        list->insertRow(line);
        list->setItem(line, 0, new QTableWidgetItem(translatedKeyText(row.keys)));
        list->setItem(line, 1, new QTableWidgetItem(translatedKeyText(row.action)));
    }
    list->resizeColumnToContents(0);
    // The actions wrap within their column; rows take the height of their
    // lines again whenever the column's width changes.
    connect(list->horizontalHeader(), &QHeaderView::sectionResized, list,
            [this] { list->resizeRowsToContents(); });
    // The parameter has the same name as the member and hides it, so the button needs "this->"
    // throughout the constructor.
    this->showInstructions =
        new QPushButton(QCoreApplication::translate("vardelk", "Show the instructions"), this);
    this->showInstructions->setAccessibleName(
        QCoreApplication::translate("vardelk", "Show instructions"));
    this->showInstructions->setAutoDefault(false);
    connect(this->showInstructions, &QPushButton::clicked, this, std::move(showInstructions));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list);
    layout->addWidget(this->showInstructions, 0, Qt::AlignRight);
}

void KeysWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Closing only hides the window, so the next F1 finds it again.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void showKeysOnF1(QWidget& window, std::function<void()> showInstructions) {
    auto* key = new QShortcut(QKeySequence(Qt::Key_F1), &window);
    key->setContext(Qt::WindowShortcut);
    // The lambda keeps its own copy of the function for a later first F1. With the window as
    // context, the connection ends when the window is destroyed, so the captured reference is not
    // used after that.
    QObject::connect(key, &QShortcut::activated, &window, [&window, showInstructions] {
        // Looked up, not kept in the lambda: the window is a child of its
        // owner and goes with it.
        auto* keys = window.findChild<KeysWindow*>(QString(), Qt::FindDirectChildrenOnly);
        if (keys == nullptr) {
            keys = new KeysWindow(&window, showInstructions);
        }
        // Showing is enough for a hidden window; one already open behind others also has to be
        // raised and activated.
        keys->show();
        keys->raise();
        keys->activateWindow();
    });
}
