#include "editor/StartFile.h"

#include <QFileInfo>
#include <QTimer>
#include <cstdio>

#include "editor/Fennick.h"
#include "winkit/Guard.h"

void OpenFileGivenAtStart(TForm1& form, const std::optional<std::string>& file) {
    if (!file) return;
    const QString given = QString::fromStdString(*file);
    const QFileInfo info(given);
    if (!info.isFile() || !info.isReadable())
        std::fprintf(stderr, "tarnwick: cannot read %s\n", given.toLocal8Bit().constData());
    // The full path, as the open dialog would give it, so Save proposes it.
    const std::string path = info.absoluteFilePath().toStdString();
    QTimer::singleShot(0, &form, [&form, path] {
        winkit::RunGuarded([&] { form.OpenProgramFile(path); });
    });
}
