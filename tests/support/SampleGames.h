// A dozen game images of both naming conventions, in folders and not, for the
// tools that render the Games page filled.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

inline const char *const SampleGameNames[] = {
    "Donkey Kong (USA, Europe) (Rev 1).col",
    "Zaxxon (1983)(Coleco)(US).rom",
    "Buck Rogers - Planet of Zoom (1983)(Sega)(US)[a].rom",
    "Smurf - Rescue in Gargamel's Castle (Europe) (En,Fr,De).col",
    "Frogger (World).bin",
    "adam/SmartBASIC v1.0 (1983)(Coleco)[cr Team].ddp",
    "adam/Adam Calc (198x)(Coleco)(Disk 1 of 2).dsk",
    "adam/Adam Calc (198x)(Coleco)(Disk 2 of 2).dsk",
    "homebrew/my own game.rom",
    "Pitfall! (1983)(Activision)[!].rom",
    "Legend of Zelda, The (Japan) (v1.1).rom",
    "Moon Patrol (demo) (1984)(Atarisoft)(GB-US).rom",
};

// Writes the sample games into folder, made where it is missing; the folder's
// path as bytes.
inline QByteArray WriteSampleGames(const QString &folder)
{
    for (const char *name : SampleGameNames) {
        const QString path = folder + u'/' + QString::fromUtf8(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(name);
    }
    return QFile::encodeName(folder);
}
