// The operator's hand in a modal file-open dialog: the dialog runs its own
// event loop, so a test acts on it from a timer once it is open.
#pragma once

#include <QFileDialog>
#include <functional>

// Runs act on the next file-open dialog that opens modally, once.
void WhenFileDialogOpens(std::function<void(QFileDialog&)> act);
