/*
 * Asks for a language code of one to three letters and keeps OK disabled while the text does not
 * fit. The constructor installs the validator before it fills in the current code, since both the
 * filling and the state of OK depend on it.
 */
#include "dialogs/options/lang_select.h"

#include "dialogs/controls.h"
#include "platform/qt_text.h"
#include "shell/tmb.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

QString systemLanguageName() {
    const QString code = QLocale::languageToCode(QLocale::system().language(), QLocale::ISO639Alpha3);
    // A language without a three-letter code shows question marks.
    return code.size() == 3 ? code : "???";
}

}  // namespace

LangSelect::LangSelect(QWidget* parent) : QDialog(parent), edit_(control<QLineEdit>(1097)) {
    setWindowTitle(tr("Language selection"));
    auto* const form = new QFormLayout;
    form->addRow(plainLabel(tr("Current system language is:")), control<QLabel>(1098, systemLanguageName()));
    form->addRow(plainLabel(tr("Enter language &name (3 letter):"), edit_), edit_);
    QDialogButtonBox* const buttons = okAndCancel(this);
    setFixedLayout(this, {form, buttons});

    // The code becomes part of a file name.
    edit_->setValidator(new QRegularExpressionValidator(QRegularExpression("[A-Za-z]{1,3}"), this));
    const auto offerOk = [this, buttons] { okButtonOf(buttons)->setEnabled(edit_->hasAcceptableInput()); };
    connect(edit_, &QLineEdit::textChanged, this, offerOk);
    // Unlike setText(), insert() obeys the validator, so a current code such as "en_US" is refused
    // and the field stays empty.
    edit_->insert(toQString(tmb->languageCode));
    edit_->selectAll();
    // If nothing was inserted, textChanged was not sent, and OK would still be enabled.
    offerOk();
}

std::string LangSelect::code() const {
    return edit_->text().toStdString();
}
