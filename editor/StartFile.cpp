#include "editor/StartFile.h"

#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <string>
#include <vector>

#include "editor/Fennick.h"
#include "editor/StartOptions.h"
#include "winkit/Guard.h"

void OpenFileGivenAtStart(TForm1& form, const QStringList& arguments) {
    std::vector<std::string> args;
    for (qsizetype i = 1; i < arguments.size(); ++i) args.push_back(arguments.at(i).toStdString());
    const tarnwick::StartRequest request = tarnwick::ReadStartArguments(args, false);
    if (!request.file) return;
    const QString given = QString::fromStdString(*request.file);
    const QFileInfo file(given);
    if (!file.isFile() || !file.isReadable())
        std::fprintf(stderr, "tarnwick: cannot read %s\n", given.toLocal8Bit().constData());
    // The full path, as the open dialog would give it, so Save proposes it.
    const std::string path = file.absoluteFilePath().toStdString();
    QTimer::singleShot(0, &form, [&form, path] {
        winkit::RunGuarded([&] { form.OpenProgramFile(path); });
    });
}
