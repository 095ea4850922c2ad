// Reading No-Intro and TOSEC names.
#include "games/GameName.h"

#include <QStringList>

#include <vector>

namespace {

struct Group {
    QChar open;   // '(' or '['
    QString text; // between the brackets
};

// Whitespace runs become one blank, and none at the ends: collections passed
// through many hands have doubled and trailing blanks.
QString Tidy(const QString &name)
{
    return name.simplified();
}

// The bracketed groups after the title, with nothing else between them but
// blanks; false when the rest is not only groups (an unclosed bracket, text
// between groups), which is then no convention's.
bool SplitGroups(const QString &rest, std::vector<Group> &groups)
{
    int i = 0;
    while (i < rest.size()) {
        const QChar c = rest.at(i);
        if (c == u' ') {
            ++i;
            continue;
        }
        if (c != u'(' && c != u'[')
            return false;
        const QChar close = c == u'(' ? u')' : u']';
        const int end = rest.indexOf(close, i + 1);
        if (end < 0)
            return false;
        const QString text = rest.mid(i + 1, end - i - 1).trimmed();
        if (text.contains(u'(') || text.contains(u'[') || text.isEmpty())
            return false;
        groups.push_back({c, text});
        i = end + 1;
    }
    return true;
}

bool IsDigitOrUnknown(QChar c) { return (c >= u'0' && c <= u'9') || c == u'x' || c == u'X'; }

// TOSEC's date: "1983", "198x", "1983-05", "1983-05-12", unknown digits as x.
bool IsTosecDate(const QString &text)
{
    static const int lengths[] = {4, 7, 10};
    bool lengthFits = false;
    for (int length : lengths)
        lengthFits = lengthFits || text.size() == length;
    if (!lengthFits || !(text.startsWith(u"19") || text.startsWith(u"20")))
        return false;
    for (int i = 0; i < text.size(); ++i) {
        const bool dash = i == 4 || i == 7;
        if (dash ? text.at(i) != u'-' : !IsDigitOrUnknown(text.at(i)))
            return false;
    }
    return true;
}

// TOSEC's demo markers, which stand before the date.
bool IsTosecDemo(const QString &text)
{
    return text == u"demo" || text.startsWith(u"demo-");
}

// TOSEC's countries: two capital letters, several joined by '-'.
bool IsTosecCountry(const QString &text)
{
    const QStringList codes = text.split(u'-');
    for (const QString &code : codes)
        if (code.size() != 2 || !code.at(0).isUpper() || !code.at(1).isUpper() || code.at(0).unicode() > 'Z'
            || code.at(1).unicode() > 'Z')
            return false;
    return true;
}

// The region names No-Intro uses as a name's first group.
bool IsNoIntroRegion(const QString &text)
{
    static const QStringList regions = {
        u"World"_qs,   u"USA"_qs,     u"Europe"_qs,  u"Japan"_qs,       u"Asia"_qs,      u"Australia"_qs,
        u"Brazil"_qs,  u"Canada"_qs,  u"China"_qs,   u"France"_qs,      u"Germany"_qs,   u"Hong Kong"_qs,
        u"Italy"_qs,   u"Korea"_qs,   u"Mexico"_qs,  u"Netherlands"_qs, u"Russia"_qs,    u"Spain"_qs,
        u"Sweden"_qs,  u"Taiwan"_qs,  u"UK"_qs,      u"Unknown"_qs,     u"Scandinavia"_qs, u"Denmark"_qs,
        u"Finland"_qs, u"Norway"_qs,  u"Poland"_qs,  u"Portugal"_qs,    u"Greece"_qs,    u"Belgium"_qs,
        u"Austria"_qs, u"Switzerland"_qs, u"New Zealand"_qs, u"India"_qs, u"Argentina"_qs, u"Latin America"_qs,
    };
    const QStringList names = text.split(u',');
    for (const QString &name : names)
        if (!regions.contains(name.trimmed()))
            return false;
    return true;
}

QString Written(const Group &group)
{
    return group.open + group.text + (group.open == u'(' ? u')' : u']');
}

// The groups from the one at from on, but skip, as written.
QString Written(const std::vector<Group> &groups, std::size_t from, std::size_t skip = std::size_t(-1))
{
    QStringList parts;
    for (std::size_t g = from; g < groups.size(); ++g)
        if (g != skip)
            parts << Written(groups[g]);
    return parts.join(u' ');
}

bool ReadTosec(const QString &title, const std::vector<Group> &groups, GameName &name)
{
    std::size_t date = 0;
    if (date < groups.size() && groups[date].open == u'(' && IsTosecDemo(groups[date].text))
        ++date;
    // The date and the publisher after it are what make a TOSEC name.
    if (date + 1 >= groups.size() || groups[date].open != u'(' || !IsTosecDate(groups[date].text)
        || groups[date + 1].open != u'(')
        return false;
    name.convention = GameName::Convention::Tosec;
    name.title = title;
    name.year = groups[date].text.left(4).toLower();
    name.maker = groups[date + 1].text == u"-" ? QString() : groups[date + 1].text;
    std::size_t country = groups.size();
    for (std::size_t g = date + 2; g < groups.size() && groups[g].open == u'('; ++g)
        if (IsTosecCountry(groups[g].text)) {
            country = g;
            break;
        }
    if (country < groups.size())
        name.region = groups[country].text;
    QStringList flags;
    if (date > 0)
        flags << Written(groups[0]);
    const QString rest = Written(groups, date + 2, country);
    if (!rest.isEmpty())
        flags << rest;
    name.flags = flags.join(u' ');
    return true;
}

bool ReadNoIntro(const QString &title, const std::vector<Group> &groups, GameName &name)
{
    if (groups.empty() || groups[0].open != u'(' || !IsNoIntroRegion(groups[0].text))
        return false;
    name.convention = GameName::Convention::NoIntro;
    name.title = title;
    QStringList regions = groups[0].text.split(u',');
    for (QString &region : regions)
        region = region.trimmed();
    name.region = regions.join(u", ");
    name.flags = Written(groups, 1);
    return true;
}

} // namespace

bool GameName::operator==(const GameName &other) const
{
    return convention == other.convention && title == other.title && year == other.year && maker == other.maker
           && region == other.region && flags == other.flags;
}

GameName ParseGameName(const QString &written)
{
    GameName name;
    name.title = written;
    const QString tidy = Tidy(written);
    const int open = [&tidy] {
        const int round = tidy.indexOf(u'(');
        const int square = tidy.indexOf(u'[');
        return round < 0 ? square : square < 0 ? round : std::min(round, square);
    }();
    if (open <= 0)
        return name;
    const QString title = tidy.left(open).trimmed();
    std::vector<Group> groups;
    if (title.isEmpty() || !SplitGroups(tidy.mid(open), groups))
        return name;
    if (!ReadTosec(title, groups, name))
        ReadNoIntro(title, groups, name);
    return name;
}
