// Asks for the title, description and notes of a GameShark snapshot, and writes it.
#pragma once

#include "common/path.h"

#include <QCoreApplication>
#include <QDialog>

class QLineEdit;
class QPlainTextEdit;

class ExportGSASnapshot : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(ExportGSASnapshot)

public:
    ExportGSASnapshot(const Path& file, const QString& title, QWidget* parent);

    void accept() override;

private:
    Path file_;
    QLineEdit* title_;
    QLineEdit* description_;
    QPlainTextEdit* notes_;
};
