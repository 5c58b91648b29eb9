// Edits the five folder settings, and creates the folders that they name.
#pragma once

#include "common/messages.h"

#include <QCoreApplication>
#include <QDialog>

class QLineEdit;

class Directories : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(Directories)

public:
    explicit Directories(QWidget* parent);

    void accept() override;

private:
    struct Folder;

    QWidget* folderRow(const Folder& folder);
    void browse(QLineEdit& edit, Message title);

    std::vector<std::pair<const char*, QLineEdit*>> edits_;  // by the setting's key
};
