/*
 * Collects three texts for a snapshot and writes the file when the dialog is accepted. The
 * constructor fills in a title and a dated description and limits all three lengths, so accept()
 * can pass the texts on without checking them.
 */
#include "dialogs/information/export_gsa_snapshot.h"

#include "common/host.h"
#include "dialogs/controls.h"
#include "gba/save/snapshot_file.h"

#include <QDateTime>
#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

constexpr int kLineLength = 100;
constexpr int kNotesLength = 512;

}  // namespace

ExportGSASnapshot::ExportGSASnapshot(const Path& file, const QString& title, QWidget* parent)
    : QDialog(parent), file_(file), title_(control<QLineEdit>(1234, title.left(kLineLength))),
      description_(control<QLineEdit>(1087)), notes_(control<QPlainTextEdit>(1236)) {
    setWindowTitle(tr("Export GameShark Snapshot"));
    title_->setMaxLength(kLineLength);
    description_->setMaxLength(kLineLength);
    const QLocale locale;
    const QDateTime now = QDateTime::currentDateTime();
    // The current date and time, in the user's short format, serve as a description that can be
    // typed over.
    description_->setText(QString("%1 %2").arg(locale.toString(now.date(), QLocale::ShortFormat),
                                               locale.toString(now.time(), QLocale::ShortFormat)));
    notes_->setMinimumWidth(textWidth(*notes_, 50));
    // QPlainTextEdit has no maximum length, so the text is cut after each change: of 600 pasted
    // characters the first 512 stay. Signals are blocked because setPlainText() would call this
    // handler again, and the cursor is moved because that call puts it back at the start.
    connect(notes_, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = notes_->toPlainText();
        if (text.size() > kNotesLength) {
            const QSignalBlocker quiet(notes_);
            notes_->setPlainText(text.left(kNotesLength));
            notes_->moveCursor(QTextCursor::End);
        }
    });
    auto* const form = new QFormLayout;
    form->addRow(plainLabel(tr("Title:"), title_), title_);
    form->addRow(plainLabel(tr("Description:"), description_), description_);
    form->addRow(plainLabel(tr("Notes:"), notes_), notes_);
    auto* const buttons = okAndCancel(this);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("1009");
    setFixedLayout(this, {form, buttons});
}

// Latin-1 has one byte for each character, so the limits of 100 and 512 hold for the bytes too;
// characters it lacks are replaced. A failed write is reported, and the dialog still closes as
// accepted.
void ExportGSASnapshot::accept() {
    if (!gbaExportSharkPortSave(file_, title_->text().toLatin1().toStdString(),
                                description_->text().toLatin1().toStdString(),
                                notes_->toPlainText().toLatin1().toStdString()))
        hostErrorBox(Message::ErrorCreatingFile, file_);
    QDialog::accept();
}
