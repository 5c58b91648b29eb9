// The dialog for every choice of a file. It keeps the typed name's extension in step with the chosen type, and asks
// before a save replaces a file.
#pragma once

#include "common/path.h"

#include <QFileDialog>
#include <optional>

struct FileRequest {
    QString title;
    QString filter;                 // "PNG Image|*.PNG|BMP Image|*.BMP||", as `loadResFilter` gives it
    int filterIndex = 1;            // counts from 1; 0 is the first too
    QStringList extensions = {};    // one for each type, with its dot
    QString defaultExtension = {};  // for a saved name without one, when its type has none either
    Path folder = {};
    Path name = {};
    bool save = false;
};

class FileDlg : public QFileDialog {
    Q_OBJECT

public:
    FileDlg(QWidget* parent, FileRequest request);

    std::optional<Path> choose();  // runs the dialog
    int getFilterIndex() const;    // counts from 1

    void accept() override;

private:
    QString typeExtension() const;
    void updateDefaultSuffix();
    void showWholeDetails();
    void onTypeChange();

    FileRequest request_;
};

// For a caller that does not ask which type was chosen.
std::optional<Path> chooseFile(QWidget* parent, FileRequest request);

// What becomes of the typed name when a type with that extension is chosen.
QString nameForType(const QString& typed, const QString& extension);
