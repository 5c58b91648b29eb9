#include "dialogs/options/associate.h"

#include "dialogs/controls.h"
#include "platform/file_associations.h"
#include "platform/qt_text.h"

#include <QCheckBox>

Associate::Associate(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Associations"));
    QWidget* const gb = typeGroup(tr("G&B Types"), {{1078, ".gb"}, {1079, ".sgb"}, {1080, ".cgb"}, {1081, ".gbc"}});
    QWidget* const gba = typeGroup(tr("GB&A Types"), {{1075, ".gba"}, {1076, ".agb"}, {1077, ".bin"}});
    setFixedLayout(this, {row({gb, gba}), okAndCancel(this)});
}

QWidget* Associate::typeGroup(const QString& title, const QList<Choice>& extensions) {
    QVBoxLayout* const boxes = column({});
    for (const Choice& extension : extensions) {
        types_.append(control<QCheckBox>(extension.number, extension.text));
        boxes->addWidget(types_.last());
    }
    boxes->addStretch();
    QGroupBox* const group = groupBox(title, boxes);
    group->setMinimumWidth(textWidth(*this, 16));
    return group;
}

void Associate::accept() {
    std::vector<std::string> chosen;
    for (const QCheckBox* type : types_)
        if (type->isChecked())
            chosen.push_back(type->text().remove('&').toStdString());  // some desktops add mnemonics of their own

    const Path program = toPath(QCoreApplication::applicationFilePath());
    if (chosen.empty() || (registerFileType(program) && std::ranges::all_of(chosen, associateExtension)))
        QDialog::accept();
}
