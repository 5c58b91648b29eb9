// Asks for OpenAL's output device, and for the number of buffers that it queues, each of which holds a frame's sound.
#pragma once

#include <QCoreApplication>
#include <QDialog>

class QComboBox;
class QSlider;

class OALConfig : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(OALConfig)

public:
    OALConfig(QWidget* parent, const std::string& device, int bufferCount);

    std::string device() const;
    int bufferCount() const;

private:
    QWidget* bufferGroup(int count);

    QComboBox* const devices_;
    QSlider* const buffers_;
};
