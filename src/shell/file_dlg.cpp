/*
 * Sets up Qt's file dialog from a request and returns the chosen path, or nothing. The constructor
 * translates the filters and selects the type; from then on a change of type goes to
 * onTypeChange(), which rewrites the name field and the default suffix. The filters and the
 * request's extensions must stand in the same order, because typeExtension() uses the place of one
 * to look up the other.
 */
#include "shell/file_dlg.h"

#include "platform/qt_text.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTreeView>

namespace {

constexpr QSize kRoomForTheDetails(780, 460);

// "PNG Image|*.PNG||" in Qt's form, "PNG Image (*.png)". Qt matches without regard to case.
QStringList nameFiltersOf(const QString& filter) {
    const QStringList fields = filter.split('|', Qt::SkipEmptyParts);
    QStringList filters;
    // Labels and patterns come in pairs, and a label left without a pattern is dropped.
    // "*.BMP;*.PNG" becomes "*.bmp *.png", and "*.*" becomes "*" so that names without a dot match
    // too.
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2)
        filters << fields[i] + " (" + fields[i + 1].toLower().replace(';', ' ').replace("*.*", "*") + ')';
    return filters;
}

QLineEdit& nameFieldOf(const QFileDialog& dialog) {
    // Qt's own dialog gives its field this object name. The result is used without a test, so the
    // dialog must not be a native one.
    return *dialog.findChild<QLineEdit*>("fileNameEdit");
}

}  // namespace

QString nameForType(const QString& typed, const QString& extension) {
    if (extension.isEmpty())
        return typed;
    // An empty field shows the bare pattern, such as "*.png", which accept() does not take for a
    // name.
    if (typed.isEmpty())
        return '*' + extension;
    const qsizetype dot = typed.lastIndexOf('.');
    // A dot counts only after the last slash: "shot.bmp" becomes "shot.png", but "my.dir/shot"
    // becomes "my.dir/shot.png".
    return (dot > typed.lastIndexOf('/') ? typed.left(dot) : typed) + extension;
}

FileDlg::FileDlg(QWidget* parent, FileRequest request) : QFileDialog(parent), request_(std::move(request)) {
    setOption(DontUseNativeDialog);  // a desktop's own dialog would not let us at the name field
    setWindowTitle(request_.title);
    setAcceptMode(request_.save ? AcceptSave : AcceptOpen);
    setFileMode(request_.save ? AnyFile : ExistingFile);
    setNameFilters(nameFiltersOf(request_.filter));
    // Here 0 and 1 both select the first type, and an index past the end gives an empty filter.
    selectNameFilter(nameFilters().value(std::max(request_.filterIndex - 1, 0)));
    updateDefaultSuffix();
    if (!request_.folder.empty())
        setDirectory(pathToQString(request_.folder));
    if (!request_.name.empty())
        selectFile(pathToQString(request_.name));
    connect(this, &QFileDialog::filterSelected, this, &FileDlg::onTypeChange);
    showWholeDetails();
    resize(sizeHint().expandedTo(kRoomForTheDetails));
}

// The name takes what the size, type and date leave.
void FileDlg::showWholeDetails() {
    auto* const details = findChild<QTreeView*>("treeView");
    if (!details)
        return;
    QHeaderView& header = *details->header();
    header.setStretchLastSection(false);
    for (int column = 0; column < header.count(); ++column)
        header.setSectionResizeMode(column, column == 0 ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
}

std::optional<Path> FileDlg::choose() {
    if (exec() != Accepted || selectedFiles().isEmpty())
        return std::nullopt;
    return toPath(selectedFiles().constFirst());
}

int FileDlg::getFilterIndex() const {
    // A filter that is not in the list gives 0. typeExtension() then looks up -1 and gets an empty
    // string.
    return static_cast<int>(nameFilters().indexOf(selectedNameFilter())) + 1;
}

void FileDlg::accept() {
    // Doing nothing leaves the dialog open until a real name is entered.
    const bool stillAPattern = nameFieldOf(*this).text().startsWith("*.");
    if (!stillAPattern)
        QFileDialog::accept();
}

QString FileDlg::typeExtension() const {
    return request_.extensions.value(getFilterIndex() - 1);
}

void FileDlg::updateDefaultSuffix() {
    // Qt adds this suffix to a name typed without one. The type's extension comes first, and the
    // request's default steps in when the type has none.
    if (request_.save)
        setDefaultSuffix((typeExtension().isEmpty() ? request_.defaultExtension : typeExtension()).toLower());
}

void FileDlg::onTypeChange() {
    QLineEdit& field = nameFieldOf(*this);
    field.setText(nameForType(field.text(), typeExtension()));
    updateDefaultSuffix();
}

std::optional<Path> chooseFile(QWidget* parent, FileRequest request) {
    return FileDlg(parent, std::move(request)).choose();
}
