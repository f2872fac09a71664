// A named spin box for the setup window's groups: its range and first value.
#pragma once

#include <QSpinBox>

inline QSpinBox* NamedSpinBox(const char* name, int low, int high, int value) {
    auto* box = new QSpinBox;
    box->setObjectName(name);
    box->setRange(low, high);
    box->setValue(value);
    return box;
}
