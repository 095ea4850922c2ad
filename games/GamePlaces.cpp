// The user's places for the game library.
#include "games/GamePlaces.h"

#include "settings/UserFolders.h"

#include <QFile>

GamePlaces GamePlaces::OfUser(SettingsFile settingsFile)
{
    const QString cache = QFile::decodeName(QByteArray::fromStdString(CacheFolder()));
    const QString data = QFile::decodeName(QByteArray::fromStdString(DataFolder()));
    // Without a home folder there is nowhere to keep them.
    return {std::move(settingsFile), cache.isEmpty() ? QString() : cache + QStringLiteral("/VexlorKit/games.cache"),
            data.isEmpty() ? QString() : data + QStringLiteral("/VexlorKit/played.sqlite")};
}
