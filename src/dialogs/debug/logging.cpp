/*
 * Shows the log in a read-only text box and lets the user choose the verbose categories. Text
 * logged before the window opened is loaded in the constructor, and later pieces arrive through
 * logListener. take() only collects them in waiting_ and starts a timer, and flush() moves them
 * into the text box in one go. save() writes what the text box holds, while clear() empties the
 * stored log, the waiting text and the box together.
 */
#include "dialogs/debug/logging.h"

#include "common/files.h"
#include "common/run_settings.h"
#include "dialogs/controls.h"
#include "shell/file_dlg.h"
#include "shell/log.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

namespace {

// `bit` is the category's mask in hostVerboseMask, not a bit number.
struct VerboseChoice {
    int number;
    const char* text;
    u32 bit;
};

constexpr VerboseChoice kVerboseChoices[] = {
    {1223, QT_TRANSLATE_NOOP("Logging", "SWI"), 0x001},
    {1224, QT_TRANSLATE_NOOP("Logging", "Unaligned memory"), 0x002},
    {1225, QT_TRANSLATE_NOOP("Logging", "Illegal write"), 0x004},
    {1226, QT_TRANSLATE_NOOP("Logging", "Illegal read"), 0x008},
    {1229, QT_TRANSLATE_NOOP("Logging", "DMA 0"), 0x010},
    {1230, QT_TRANSLATE_NOOP("Logging", "DMA 1"), 0x020},
    {1231, QT_TRANSLATE_NOOP("Logging", "DMA 2"), 0x040},
    {1232, QT_TRANSLATE_NOOP("Logging", "DMA 3"), 0x080},
    {1233, QT_TRANSLATE_NOOP("Logging", "Undefined instruction"), 0x100},
    {1234, QT_TRANSLATE_NOOP("Logging", "AGBPrint"), kVerboseAgbPrint},
};

// The delay runs from the first waiting piece and is not extended by later ones, so steady logging
// updates the window about ten times a second.
constexpr int kFlushMilliseconds = 100;

// The log keeps its lines as they are saved elsewhere; the window shows them as lines.
QString shown(std::string_view piece) {
    QString text = QString::fromUtf8(piece.data(), piece.size());
    // A line ending in a carriage return and a line feed would otherwise put a stray character
    // into the window.
    text.remove(QLatin1Char('\r'));
    return text;
}

}  // namespace

Logging::Logging(QWidget* parent) : ResizeDlg(parent), edit_(control<QPlainTextEdit>(1227)) {
    setWindowTitle(tr("Logging"));
    // Closing the window, or accepting it with OK, deletes it, and the destructor then detaches it
    // from the log.
    setAttribute(Qt::WA_DeleteOnClose);
    edit_->setReadOnly(true);
    edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit_->setMinimumSize(textWidth(*edit_, 60), 12 * edit_->fontMetrics().height());
    edit_->setPlainText(shown(logText));

    auto* const boxes = new QGridLayout;
    int place = 0;
    for (const VerboseChoice& choice : kVerboseChoices) {
        auto* const box = control<QCheckBox>(choice.number, tr(choice.text));
        box->setChecked(hostVerboseMask & choice.bit);
        // The box starts out equal to the mask's bit and each toggle flips both. Connecting only
        // after setChecked() matters: the initial check would otherwise flip the bit off.
        connect(box, &QCheckBox::toggled, this, [bit = choice.bit] { hostVerboseMask ^= bit; });
        // Five boxes to a row: the sixth, at place 5, starts row 1.
        boxes->addWidget(box, place / 5, place % 5);
        ++place;
    }
    auto* const ok = control<QPushButton>(1008, tr("OK"));
    ok->setDefault(true);
    auto* const clearButton = sideButton(1228, tr("Clear"));
    auto* const saveButton = sideButton(1127, tr("Save..."));
    setLayout(column({{edit_, 1}, groupBox(tr("Verbose"), boxes), row({saveButton, clearButton, kStretch, ok})}));

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(clearButton, &QPushButton::clicked, this, &Logging::clear);
    connect(saveButton, &QPushButton::clicked, this, &Logging::save);
    flushTimer_.setSingleShot(true);
    flushTimer_.setInterval(kFlushMilliseconds);
    connect(&flushTimer_, &QTimer::timeout, this, &Logging::flush);
    // The listener holds a bare pointer to this window, so it must not outlive it.
    logListener = [this](std::string_view piece) { take(piece); };
    setUpLayout(Grip::Shown, "LogView");
    edit_->verticalScrollBar()->setValue(edit_->verticalScrollBar()->maximum());
}

Logging::~Logging() {
    // Without this the next logged line would call into a destroyed window.
    logListener = nullptr;
    if (logWindow == this)
        logWindow = nullptr;
}

void Logging::take(std::string_view piece) {
    waiting_ += piece;
    if (!flushTimer_.isActive())
        flushTimer_.start();
}

void Logging::flush() {
    // flush() can also be called ahead of the tick, which then has nothing left to do.
    flushTimer_.stop();
    if (waiting_.empty())
        return;
    // A separate cursor appends at the end without moving the user's own cursor, and it works
    // although the box is read-only for the user.
    QTextCursor end(edit_->document());
    end.movePosition(QTextCursor::End);
    end.insertText(shown(waiting_));
    waiting_.clear();
    edit_->verticalScrollBar()->setValue(edit_->verticalScrollBar()->maximum());
}

void Logging::clear() {
    logText.clear();
    // Text still waiting would otherwise reappear at the next tick.
    waiting_.clear();
    edit_->clear();
}

void Logging::save() {
    // The file is made from the text box, so waiting lines have to be in it first.
    flush();
    const auto path = chooseFile(
        this, {.title = tr("Save output"), .filter = tr("All Files|*.*||"), .extensions = {".txt"}, .save = true});
    if (!path)
        return;
    const QByteArray text = edit_->toPlainText().toUtf8();
    writeFileOrReport(*path, ByteView(reinterpret_cast<const u8*>(text.data()), text.size()));
}

void showLogWindow(QWidget* owner) {
    // An open window is reused and brought to the front, and `owner` matters only when a new one
    // is made.
    if (!logWindow) {
        logWindow = new Logging(owner);
        logWindow->show();
    }
    logWindow->raise();
    logWindow->activateWindow();
}
