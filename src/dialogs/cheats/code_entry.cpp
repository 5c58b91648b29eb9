/*
 * Collects typed codes and hands them to the cheat lists. CodeEntryDlg builds the form, and its
 * accept splits the code text into words, shortens the description and passes both to the addCodes
 * of the dialog at hand. The dialogs for the Advance put the words in upper case and check for
 * room before each one, and AddGSACode also joins words into whole codes. AddGBCode passes its
 * words unchanged to the function that it was made with.
 */
#include "dialogs/cheats/code_entry.h"

#include "common/host.h"
#include "dialogs/cheats/cheat_settings.h"
#include "dialogs/cheats/string_tokenizer.h"
#include "dialogs/controls.h"
#include "gba/cheats/code_formats.h"
#include "shell/language.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// This limits the characters in the field; the limit in bytes is applied by cheatDescription on
// accept.
constexpr int kLongestTypedDescription = 32;
constexpr int kLongestCodeText = 1024;

std::string upperCase(std::string text) {
    for (char& character : text)
        character = char(std::toupper(static_cast<unsigned char>(character)));
    return text;
}

// The list takes a hundred cheats; past them the user hears so once, not once for each code that is left.
bool roomInGbaList() {
    if (gbaCheatCount < kMaxGbaCheats)
        return true;
    hostErrorBox(Message::TooManyCheats);
    return false;
}

}  // namespace

CodeEntryDlg::CodeEntryDlg(QWidget* parent, const QString& title)
    : QDialog(parent), description_(control<QLineEdit>(1087)), code_(control<QPlainTextEdit>(1086)) {
    setWindowTitle(title);
    description_->setMaxLength(kLongestTypedDescription);
    code_->setMinimumWidth(textWidth(*this, 40));
    connect(code_, &QPlainTextEdit::textChanged, this, [this] {
        // Cutting the text raises textChanged again, but the second pass finds it short enough and
        // stops there. The cursor is moved because setPlainText puts it back at the start.
        if (code_->toPlainText().size() > kLongestCodeText) {
            code_->setPlainText(code_->toPlainText().left(kLongestCodeText));
            code_->moveCursor(QTextCursor::End);
        }
    });
    setFixedLayout(this, {plainLabel(tr("&Description:"), description_), description_, plainLabel(tr("&Code:"), code_),
                          code_, okAndCancel(this)});
    code_->setFocus();
}

void CodeEntryDlg::accept() {
    StringTokenizer tokenizer(code_->toPlainText().toStdString(), kCodeDelimiters);
    std::vector<std::string> words;
    while (const auto word = tokenizer.next())
        words.push_back(*word);
    addCodes(words, cheatDescription(description_->text()));
    // Comes last, and closes the dialog whatever became of the codes.
    QDialog::accept();
}

AddCheatCode::AddCheatCode(QWidget* parent) : CodeEntryDlg(parent, loadResString(Message::AddCheatCode)) {}

void AddCheatCode::addCodes(const std::vector<std::string>& words, const std::string& description) {
    for (const std::string& word : words) {
        if (!roomInGbaList())
            return;
        gbaCheatAddRawCode(upperCase(word), description);
    }
}

AddGSACode::AddGSACode(QWidget* parent) : AddGSACode(parent, loadResString(Message::AddGsaCode)) {}

AddCBACode::AddCBACode(QWidget* parent) : AddGSACode(parent, loadResString(Message::AddCbaCode)) {}

// Sixteen digits are a GameShark code, twelve a CodeBreaker code. A shorter word waits for the next one: four digits
// after it finish a CodeBreaker code, anything else an Action Replay code of two halves.
void AddGSACode::addCodes(const std::vector<std::string>& words, const std::string& description) {
    std::string pending;
    for (const std::string& typed : words) {
        const std::string word = upperCase(typed);
        if (!roomInGbaList())
            return;
        if (word.size() == 16) {
            gbaCheatAddGsaCode(word, description, false);
        } else if (word.size() == 12) {
            // Split after the eighth digit, the word takes the same form as a code typed in two
            // parts: 12345678ABCD becomes "12345678 ABCD".
            gbaCheatAddCbaCode(word.substr(0, 8) + ' ' + word.substr(8), description);
        } else if (!pending.empty()) {
            if (word.size() == 4)
                gbaCheatAddCbaCode(pending.append(" ").append(word), description);
            else
                gbaCheatAddGsaCode(pending.append(word), description, true);
            // The code was put together in `pending` itself, so it is emptied before the next
            // word, which can then begin a new code: four words of eight digits make two codes.
            pending.clear();
        } else {
            pending = word;
        }
    }
    if (!pending.empty())
        hostErrorBox(Message::InvalidGsaCode);  // half a code would otherwise vanish without a word
}

AddGBCode::AddGBCode(QWidget* parent, const QString& title, AddFunction add) : CodeEntryDlg(parent, title), add_(add) {}

void AddGBCode::addCodes(const std::vector<std::string>& words, const std::string& description) {
    // The bool that `add_` returns is not looked at, so each word is handed over whatever came of
    // the one before.
    for (const std::string& word : words)
        add_(word, description);
}
