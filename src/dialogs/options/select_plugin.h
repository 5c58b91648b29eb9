// Lists the render plug-ins of a folder by the names that they give themselves. OK sets `TMB::renderPluginName`.
#pragma once

#include "filters/plugin.h"

#include <QCoreApplication>
#include <QDialog>

class QComboBox;

class SelectPlugin : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(SelectPlugin)

public:
    SelectPlugin(QWidget* parent, const Path& folder);

    void accept() override;

private:
    const std::vector<RenderPluginEntry> plugins_;
    QComboBox* const names_;
};
