// Asks for the code of a language file. The code becomes the setting only once its file has loaded, so this dialog
// changes nothing itself.
#pragma once

#include <QCoreApplication>
#include <QDialog>

class QLineEdit;

class LangSelect : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(LangSelect)

public:
    explicit LangSelect(QWidget* parent);

    std::string code() const;  // one to three letters, after OK

private:
    QLineEdit* const edit_;
};
