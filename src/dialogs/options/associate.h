// Lets the user choose the kinds of cartridge image that the desktop opens with this program.
#pragma once

#include <QCoreApplication>
#include <QDialog>

class QCheckBox;
struct Choice;

class Associate : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(Associate)

public:
    explicit Associate(QWidget* parent);

    void accept() override;  // stays open after a failure

private:
    QWidget* typeGroup(const QString& title, const QList<Choice>& extensions);

    QList<QCheckBox*> types_;
};
