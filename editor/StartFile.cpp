#include "editor/StartFile.h"

#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <string>

#include "editor/Fennick.h"
#include "winkit/Guard.h"

void OpenFileGivenAtStart(TForm1& form, const QStringList& arguments) {
    if (arguments.size() < 2) return;
    const QFileInfo file(arguments.at(1));
    if (!file.isFile() || !file.isReadable())
        std::fprintf(stderr, "tarnwick: cannot read %s\n", arguments.at(1).toLocal8Bit().constData());
    // The full path, as the open dialog would give it, so Save proposes it.
    const std::string path = file.absoluteFilePath().toStdString();
    QTimer::singleShot(0, &form, [&form, path] {
        winkit::RunGuarded([&] { form.OpenProgramFile(path); });
    });
}
