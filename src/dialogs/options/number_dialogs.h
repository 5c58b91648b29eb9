// The three small dialogs that ask for one number.
#pragma once

#include <QCoreApplication>
#include <QDialog>

class QLineEdit;

class NumberDlg : public QDialog {
protected:
    struct Form {
        QString title;
        QString prompt;
        QString hint;
        int editNumber;
        int value;
    };

    NumberDlg(QWidget* parent, const Form& form);

    int typedNumber() const;  // the number that the text starts with, or zero
    void askAgain(const std::string& complaint);

    QLineEdit* const edit_;
};

// OK sets `TMB::fullScreenMaxScale`.
class MaxScale : public NumberDlg {
    Q_DECLARE_TR_FUNCTIONS(MaxScale)

public:
    explicit MaxScale(QWidget* parent);

    void accept() override;
};

// Ends with the seconds, or with `kCancelled`.
class RewindInterval : public NumberDlg {
    Q_DECLARE_TR_FUNCTIONS(RewindInterval)

public:
    static constexpr int kCancelled = -1;

    RewindInterval(QWidget* parent, int seconds);

    void accept() override;
    void reject() override { done(kCancelled); }
};

// Ends with the percentage, or with zero when it is cancelled.
class Throttle : public NumberDlg {
    Q_DECLARE_TR_FUNCTIONS(Throttle)

public:
    explicit Throttle(QWidget* parent);

    void accept() override;
};
