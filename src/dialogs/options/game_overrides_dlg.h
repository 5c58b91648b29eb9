// Edits the running Advance game's section of "tmb-over.ini". It counts from the next time that the game is opened.
#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <optional>

class IniFile;
class QComboBox;
class QLineEdit;

class GameOverrides : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(GameOverrides)

public:
    explicit GameOverrides(QWidget* parent);

    void accept() override;  // stays open after a failure

private:
    // A key of the section, and the box that shows it: "Default" first, then the items whose data are its values.
    struct Override {
        const char* key;
        const char* format;
        QComboBox* box;
    };

    QLayout* makeForm();
    void readFrom(const IniFile& file);
    void writeTo(IniFile& file) const;

    const std::optional<std::string> section_;
    QLineEdit* const comment_;
    std::vector<Override> overrides_;
};
