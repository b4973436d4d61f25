// SPDX-License-Identifier: MIT
// Saves the Qt window's first frame as a PNG file, for the web page's test to
// compare its own first frame with: qt-first-frame OUT.png (run it with
// QT_QPA_PLATFORM=offscreen; no display needed).
#include <QApplication>
#include <QImage>
#include <cstdio>

#include "qt/main.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fputs("usage: qt-first-frame OUT.png\n", stderr);
        return 2;
    }
    TForm1 form;
    const QImage frame = form.grab().toImage();
    if (!frame.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "qt-first-frame: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
