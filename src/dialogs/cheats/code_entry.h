// The dialogs in which codes are typed, any number of them at once, one description for all. Each twin differs only
// in its title and in what it makes of the words typed.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QLineEdit;
class QPlainTextEdit;

class CodeEntryDlg : public QDialog {
public:
    void accept() override;

protected:
    CodeEntryDlg(QWidget* parent, const QString& title);

    virtual void addCodes(const std::vector<std::string>& words, const std::string& description) = 0;

private:
    QLineEdit* description_;
    QPlainTextEdit* code_;
};

// Raw address:value codes for the Advance.
class AddCheatCode : public CodeEntryDlg {
public:
    explicit AddCheatCode(QWidget* parent);

private:
    void addCodes(const std::vector<std::string>& words, const std::string& description) override;
};

// GameShark, Action Replay and CodeBreaker codes for the Advance, told apart by their shape. The two dialogs differ
// in their title only.
class AddGSACode : public CodeEntryDlg {
public:
    explicit AddGSACode(QWidget* parent);

protected:
    AddGSACode(QWidget* parent, const QString& title) : CodeEntryDlg(parent, title) {}

private:
    void addCodes(const std::vector<std::string>& words, const std::string& description) override;
};

class AddCBACode : public AddGSACode {
public:
    explicit AddCBACode(QWidget* parent);
};

// GameShark or Game Genie codes for the 8-bit handheld, each word as typed.
class AddGBCode : public CodeEntryDlg {
public:
    using AddFunction = bool (*)(std::string_view code, std::string_view description);

    AddGBCode(QWidget* parent, const QString& title, AddFunction add);

private:
    void addCodes(const std::vector<std::string>& words, const std::string& description) override;

    AddFunction add_;
};
