/*
 * Lets the user pick one game and ends with its row as the dialog's result. Rows are added in the
 * order of `games`, so a row number is also an index into that vector.
 */
#include "dialogs/cheats/code_select.h"

#include "dialogs/controls.h"
#include "platform/qt_text.h"

#include <QListWidget>
#include <QPushButton>

GSACodeSelect::GSACodeSelect(QWidget* parent, const std::vector<CodeFileGame>& games)
    : QDialog(parent), games_(control<QListWidget>(1099)) {
    setWindowTitle(tr("Select codes to import"));
    for (const CodeFileGame& game : games)
        games_->addItem(toQString(game.name));
    QDialogButtonBox* const buttons = okAndCancel(this);
    okButtonOf(buttons)->setObjectName("1008");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("1009");
    okButtonOf(buttons)->setEnabled(false);
    connect(games_, &QListWidget::itemSelectionChanged, this,
            [this, buttons] { okButtonOf(buttons)->setEnabled(!games_->selectedItems().isEmpty()); });
    connect(games_, &QListWidget::itemDoubleClicked, this, &GSACodeSelect::accept);
    setFixedLayout(this, {games_, buttons});
}

void GSACodeSelect::accept() {
    if (!games_->selectedItems().isEmpty())
        done(games_->currentRow());
}
