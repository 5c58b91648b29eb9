// The dialogs that assign keys and controller inputs to a pad's buttons and to the motion sensor. Each press moves on
// to the next field, so a whole pad is set up in one go.
#pragma once

#include "shell/input/input_code.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTimer>

class JoypadEditControl;

class InputConfigDlg : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(InputConfigDlg)

public:
    void accept() override;

protected:
    struct Field {
        int number;
        QString label;
        InputCodeList& codes;  // the input back end's own, which only OK changes
    };

    InputConfigDlg(QWidget* parent, const QString& title, const std::vector<Field>& fields);

private:
    std::vector<std::pair<JoypadEditControl*, InputCodeList*>> edits_;
    QTimer poll_;
};

class JoypadConfig : public InputConfigDlg {
    Q_DECLARE_TR_FUNCTIONS(JoypadConfig)

public:
    JoypadConfig(QWidget* parent, int pad);  // 0 to 3; any other is the first

private:
    static std::vector<Field> fieldsOf(int pad);
};

class MotionConfig : public InputConfigDlg {
    Q_DECLARE_TR_FUNCTIONS(MotionConfig)

public:
    explicit MotionConfig(QWidget* parent);
};
