#pragma once
// Image sources for the photo: the scanners and cameras SANE finds. Built without SANE, there
// are none and the photo comes from a file or the clipboard only.

#include <QImage>
#include <QStringList>

// Whether this build talks to SANE at all.
bool ScannerSuportado();

// The names of the devices SANE finds now, in its order; empty when there are none.
QStringList FontesScanner();

// Scans one page from the device into imagem. False, with imagem untouched, when the device
// could not be opened or the scan failed or was cancelled.
bool AdquireScanner(const QString& fonte, QImage& imagem);
