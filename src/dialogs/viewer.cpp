/*
 * Ties a tool window's life to the list of frame listeners. The automatic update box switches the
 * subscription through followFrames, and both closing and destruction end it before the window is
 * gone. The shared controls carry fixed numbers, by which findControl can find them again.
 */
#include "dialogs/viewer.h"

#include "dialogs/controls.h"
#include "shell/tmb.h"

#include <QCheckBox>
#include <QPushButton>

Viewer::Viewer(QWidget* parent, const QString& title) : ResizeDlg(parent) {
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
}

Viewer::~Viewer() {
    followFrames(false);
}

void Viewer::done(int result) {
    followFrames(false);  // the deletion waits for the event loop, and frames may come first
    ResizeDlg::done(result);
}

void Viewer::followFrames(bool follow) {
    // Removing first keeps a repeated request to follow from adding a second registration.
    tmb->removeFrameListener(this);
    if (follow)
        tmb->addFrameListener(this);
}

QCheckBox* Viewer::makeAutoUpdateBox(const QString& text) {
    auto* const box = control<QCheckBox>(1204, text, this);
    connect(box, &QCheckBox::toggled, this, &Viewer::followFrames);
    return box;
}

QPushButton* Viewer::makeRefreshButton(const QString& text) {
    auto* const button = control<QPushButton>(1126, text, this);
    connect(button, &QPushButton::clicked, this, [this] { Refresh(); });
    return button;
}

QPushButton* Viewer::makeCloseButton(const QString& text) {
    auto* const button = control<QPushButton>(1131, text, this);
    // Push buttons in a dialog are auto-default, so Enter in another control could otherwise press
    // Close.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, &QDialog::reject);
    return button;
}

void Viewer::focusAutoUpdate() {
    if (auto* const box = findControl<QCheckBox>(*this, 1204))
        box->setFocus();
}
