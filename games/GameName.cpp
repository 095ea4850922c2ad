// Reading No-Intro and TOSEC names: thousands at a scan, so on views of the
// name, with as few copies as can be.
#include "games/GameName.h"

#include <QStringList>

#include <vector>

namespace {

struct Group {
    QChar open;        // '(' or '['
    QStringView text;  // between the brackets, blanks at the ends left out
};

// Collections passed through many hands have doubled and trailing blanks: runs
// of whitespace become one blank, and none at the ends. A name that is tidy
// already is looked at where it is; tidied only keeps a tidied copy.
QStringView Tidy(QStringView name, QString &tidied)
{
    bool tidy = !name.isEmpty() && !name.front().isSpace() && !name.back().isSpace();
    for (qsizetype i = 0; tidy && i < name.size(); ++i)
        tidy = !name.at(i).isSpace() || (name.at(i) == u' ' && i + 1 < name.size() && !name.at(i + 1).isSpace());
    if (tidy)
        return name;
    tidied = name.toString().simplified();
    return tidied;
}

// The bracketed groups after the title, with nothing else between them but
// blanks; false when the rest is not only groups (an unclosed bracket, text
// between groups), which is then no convention's.
bool SplitGroups(QStringView rest, std::vector<Group> &groups)
{
    qsizetype i = 0;
    while (i < rest.size()) {
        const QChar c = rest.at(i);
        if (c == u' ') {
            ++i;
            continue;
        }
        if (c != u'(' && c != u'[')
            return false;
        const QChar close = c == u'(' ? u')' : u']';
        const qsizetype end = rest.indexOf(close, i + 1);
        if (end < 0)
            return false;
        const QStringView text = rest.mid(i + 1, end - i - 1).trimmed();
        if (text.isEmpty() || text.contains(u'(') || text.contains(u'['))
            return false;
        groups.push_back({c, text});
        i = end + 1;
    }
    return true;
}

bool IsDigitOrUnknown(QChar c) { return (c >= u'0' && c <= u'9') || c == u'x' || c == u'X'; }

// TOSEC's date: "1983", "198x", "1983-05", "1983-05-12", unknown digits as x.
bool IsTosecDate(QStringView text)
{
    if ((text.size() != 4 && text.size() != 7 && text.size() != 10)
        || !(text.startsWith(u"19") || text.startsWith(u"20")))
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool dash = i == 4 || i == 7;
        if (dash ? text.at(i) != u'-' : !IsDigitOrUnknown(text.at(i)))
            return false;
    }
    return true;
}

// TOSEC's demo markers, which stand before the date.
bool IsTosecDemo(QStringView text)
{
    return text == u"demo" || text.startsWith(u"demo-");
}

bool IsCapital(QChar c) { return c >= u'A' && c <= u'Z'; }

// TOSEC's countries: two capital letters, several joined by '-'.
bool IsTosecCountry(QStringView text)
{
    if (text.size() % 3 != 2)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (i % 3 == 2 ? text.at(i) != u'-' : !IsCapital(text.at(i)))
            return false;
    return true;
}

// The region names No-Intro uses as a name's first group, several joined by ", ".
bool IsNoIntroRegion(QStringView text)
{
    static const char16_t *const regions[] = {
        u"World",   u"USA",     u"Europe",      u"Japan",     u"Asia",        u"Australia", u"Brazil",
        u"Canada",  u"China",   u"France",      u"Germany",   u"Hong Kong",   u"Italy",     u"Korea",
        u"Mexico",  u"Netherlands", u"Russia",  u"Spain",     u"Sweden",      u"Taiwan",    u"UK",
        u"Unknown", u"Scandinavia", u"Denmark", u"Finland",   u"Norway",      u"Poland",    u"Portugal",
        u"Greece",  u"Belgium", u"Austria",     u"Switzerland", u"New Zealand", u"India",   u"Argentina",
        u"Latin America",
    };
    for (const QStringView name : text.tokenize(u',')) {
        bool known = false;
        for (const char16_t *region : regions)
            known = known || name.trimmed() == QStringView(region);
        if (!known)
            return false;
    }
    return true;
}

QString Written(const Group &group)
{
    return group.open + group.text.toString() + (group.open == u'(' ? u')' : u']');
}

// The groups from the one at from on, but skip, as written.
QString Written(const std::vector<Group> &groups, std::size_t from, std::size_t skip = std::size_t(-1))
{
    QString written;
    for (std::size_t g = from; g < groups.size(); ++g)
        if (g != skip)
            written += (written.isEmpty() ? QString() : QStringLiteral(" ")) + Written(groups[g]);
    return written;
}

bool ReadTosec(QStringView title, const std::vector<Group> &groups, GameName &name)
{
    std::size_t date = 0;
    if (date < groups.size() && groups[date].open == u'(' && IsTosecDemo(groups[date].text))
        ++date;
    // The date and the publisher after it are what make a TOSEC name.
    if (date + 1 >= groups.size() || groups[date].open != u'(' || !IsTosecDate(groups[date].text)
        || groups[date + 1].open != u'(')
        return false;
    name.convention = GameName::Convention::Tosec;
    name.title = title.toString();
    name.year = groups[date].text.left(4).toString().toLower();
    name.maker = groups[date + 1].text == u"-" ? QString() : groups[date + 1].text.toString();
    std::size_t country = groups.size();
    for (std::size_t g = date + 2; g < groups.size() && groups[g].open == u'('; ++g)
        if (IsTosecCountry(groups[g].text)) {
            country = g;
            break;
        }
    if (country < groups.size())
        name.region = groups[country].text.toString();
    const QString rest = Written(groups, date + 2, country);
    name.flags = date > 0 ? Written(groups[0]) + (rest.isEmpty() ? QString() : u' ' + rest) : rest;
    return true;
}

bool ReadNoIntro(QStringView title, const std::vector<Group> &groups, GameName &name)
{
    if (groups.empty() || groups[0].open != u'(' || !IsNoIntroRegion(groups[0].text))
        return false;
    name.convention = GameName::Convention::NoIntro;
    name.title = title.toString();
    for (const QStringView region : groups[0].text.tokenize(u','))
        name.region += (name.region.isEmpty() ? QString() : QStringLiteral(", ")) + region.trimmed().toString();
    name.flags = Written(groups, 1);
    return true;
}

} // namespace

bool GameName::operator==(const GameName &other) const
{
    return convention == other.convention && title == other.title && year == other.year && maker == other.maker
           && region == other.region && flags == other.flags;
}

GameName ParseGameName(QStringView written)
{
    GameName name;
    QString tidied;
    const QStringView tidy = Tidy(written, tidied);
    const qsizetype round = tidy.indexOf(u'(');
    const qsizetype square = tidy.indexOf(u'[');
    const qsizetype open = round < 0 ? square : square < 0 ? round : std::min(round, square);
    const QStringView title = open > 0 ? tidy.left(open).trimmed() : QStringView();
    std::vector<Group> groups;
    groups.reserve(8);
    if (title.isEmpty() || !SplitGroups(tidy.mid(open), groups)
        || (!ReadTosec(title, groups, name) && !ReadNoIntro(title, groups, name)))
        name.title = written.toString();
    return name;
}
