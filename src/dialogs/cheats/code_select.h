// The choice of one game from a GameShark code file that holds several.
#pragma once

#include "gba/cheats/code_formats.h"

#include <QDialog>

class QListWidget;

// Ends with the chosen game's index, or with `kCancelled`.
class GSACodeSelect : public QDialog {
public:
    static constexpr int kCancelled = -1;

    GSACodeSelect(QWidget* parent, const std::vector<CodeFileGame>& games);

    void accept() override;
    void reject() override { done(kCancelled); }

private:
    QListWidget* games_;
};
