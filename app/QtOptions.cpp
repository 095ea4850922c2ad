// Qt's own command-line options, as Qt 6 takes them on Linux.
#include "app/QtOptions.h"

#include <QCommandLineParser>
#include <QHash>

namespace {

// How Qt reads an option's value: as the next argument, or only after "=".
enum class Value { None, Next, AfterEquals };

struct QtOption {
    const char *name;
    Value value;
};

// Those that QGuiApplication, its X11 plugin and QApplication take on Linux, the
// session manager's restart command among them (-session, -name); not those of
// Windows alone (-dialogs, -fontengine) nor Qt's undocumented ones (-testability).
constexpr QtOption Options[] = {
    {"platform", Value::Next},
    {"platformpluginpath", Value::Next},
    {"platformtheme", Value::Next},
    {"plugin", Value::Next},
    {"qmljsdebugger", Value::AfterEquals},
    {"qwindowgeometry", Value::Next},
    {"qwindowicon", Value::Next},
    {"qwindowtitle", Value::Next},
    {"reverse", Value::None},
    {"session", Value::Next},
    {"display", Value::Next},
    {"geometry", Value::Next},
    {"title", Value::Next},
    {"icon", Value::Next},
    {"name", Value::Next},
    {"visual", Value::Next},
    {"nograb", Value::None},
    {"dograb", Value::None},
    {"style", Value::Next},
    {"stylesheet", Value::Next},
    {"widgetcount", Value::None},
};

} // namespace

QList<QCommandLineOption> QtOptions()
{
    QList<QCommandLineOption> options;
    for (const QtOption &option : Options) {
        QCommandLineOption taken(QString::fromLatin1(option.name));
        if (option.value != Value::None)
            taken.setValueName(QStringLiteral("value"));
        taken.setFlags(QCommandLineOption::HiddenFromHelp);
        options << taken;
    }
    return options;
}

QByteArrayList QtArgumentsFound(const QCommandLineParser &parser)
{
    QByteArrayList arguments;
    // An option given more than once passes on each time, as Qt takes -plugin.
    QHash<QString, qsizetype> taken;
    for (const QString &name : parser.optionNames()) {
        for (const QtOption &option : Options) {
            if (name != QLatin1String(option.name))
                continue;
            const QByteArray dashed = '-' + name.toLatin1();
            const QString value = option.value == Value::None ? QString() : parser.values(name).at(taken[name]++);
            switch (option.value) {
            case Value::None:
                arguments << dashed;
                break;
            case Value::Next:
                arguments << dashed << value.toLatin1();
                break;
            case Value::AfterEquals:
                arguments << dashed + '=' + value.toLatin1();
                break;
            }
        }
    }
    return arguments;
}
