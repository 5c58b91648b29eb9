/*
 * Lays out a fixed box of program details and a label that works as a web link. The label's text
 * is itself the address that a click opens, so what is shown and what is opened cannot differ.
 */
#include "dialogs/information/about_dialog.h"

#include "dialogs/controls.h"
#include <QApplication>

#include <QDesktopServices>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QUrl>

#ifndef TMB_WEB_ADDRESS
#define TMB_WEB_ADDRESS ""
#endif

Hyperlink::Hyperlink(const QString& address) {
    // Plain text keeps QLabel from reading any part of the address as markup.
    setTextFormat(Qt::PlainText);
    setText(address);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, QColor(0, 0, 240));
    setPalette(colors);
    setCursor(Qt::PointingHandCursor);
}

// Acts on release, and only inside the label, so the user can still back out by dragging off
// before letting go.
void Hyperlink::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        QDesktopServices::openUrl(QUrl(text()));
}

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("About"));
    auto* const icon = new QLabel;
    icon->setPixmap(QApplication::windowIcon().pixmap(48, 48));
    auto* const product = plainLabel(tr("Tamberlin Emulator"));
    QFont bold = product->font();
    bold.setBold(true);
    product->setFont(bold);
    auto* const link = control<Hyperlink>(1179, QString(TMB_WEB_ADDRESS));
    // The link appears only when there is an address to open.
    link->setVisible(!link->text().isEmpty());
    setFixedLayout(
        this, {
                  row({icon,
                       column({product, row({plainLabel(tr("Version")), control<QLabel>(1219, kVersion), kStretch}),
                               plainLabel(tr("Copyright (C) the Tamberlin developers"))}),
                       kStretch}),
                  plainLabel(tr("An emulator of the Game Boy Advance and the Game Boy family.")),
                  groupBox(tr("Development team"), column({plainLabel(tr("The Tamberlin developers"))})),
                  link,
              });
}

// Return and the keypad's Enter are separate key codes, so both are tested. Everything else,
// Escape included, keeps QDialog's handling.
void AboutDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        accept();
    else
        QDialog::keyPressEvent(event);
}
