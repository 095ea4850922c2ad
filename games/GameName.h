// What the name of a game image tells: collections follow one of two naming
// conventions, No-Intro ("Title (Region) (Rev 1)") and TOSEC
// ("Title (1983)(Maker)(US)[a]"); a name that follows neither is its own title.
#pragma once

#include <QString>

struct GameName {
    enum class Convention { None, NoIntro, Tosec };

    Convention convention = Convention::None;
    QString title;
    // TOSEC's year, "1983" or with unknown digits "198x"; "" where the name gives none.
    QString year;
    // TOSEC's publisher ("" where it is "-", unknown); No-Intro names none.
    QString maker;
    // No-Intro's regions ("USA, Europe"), TOSEC's countries ("US").
    QString region;
    // The rest, as written: revisions, versions, languages, states of a release,
    // and dump flags ("(Rev 1) [a]").
    QString flags;

    bool operator==(const GameName &other) const;
};

// name: a file name without its extension, or a game's name in a catalogue.
GameName ParseGameName(QStringView name);
