// Every text of the windows readable in the desktop theme's colours: a light
// theme, a dark one, and one whose windows are dark around light fields, set
// before the window starts or while it shows. The text's colour is read back
// against the colour it is painted on.
#include "MainWindowFixture.h"
#include "ui/dialogs/VexlorKitAboutBox.h"
#include "ui/dialogs/VexlorKitReadMe.h"
#include "support/ThemePalettes.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <cmath>

namespace {

// As readable as ordinary text must be for people with moderately low vision.
constexpr double LeastContrast = 4.5;

double Luminance(const QColor &colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

double Contrast(const QColor &a, const QColor &b)
{
    const double lighter = std::max(Luminance(a), Luminance(b));
    const double darker = std::min(Luminance(a), Luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

bool IsEditor(const QWidget *widget)
{
    return qobject_cast<const QPlainTextEdit *>(widget) || qobject_cast<const QLineEdit *>(widget);
}

// The colour the widget's text is drawn in: an editor's text colour, else the
// widget's foreground.
QColor TextColour(const QWidget *widget)
{
    return widget->palette().color(IsEditor(widget) ? QPalette::Text : widget->foregroundRole());
}

// The colour behind the text: a line edit's field, which the style fills; else
// the first widget from it outwards that fills its background with a solid colour
// (a memo's text lies on its viewport), or the window's.
QColor Backdrop(const QWidget *widget)
{
    if (qobject_cast<const QLineEdit *>(widget))
        return widget->palette().color(QPalette::Base);
    for (const QWidget *under = widget; under; under = under->parentWidget()) {
        const auto *area = qobject_cast<const QAbstractScrollArea *>(under);
        const QWidget *painted = area ? area->viewport() : under;
        const QColor colour = painted->palette().color(painted->backgroundRole());
        if ((painted->autoFillBackground() || under->isWindow()) && colour.alpha() == 255)
            return colour;
    }
    return QApplication::palette().color(QPalette::Window);
}

bool HasText(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return !label->text().isEmpty();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return (qobject_cast<const QCheckBox *>(button) || qobject_cast<const QRadioButton *>(button))
               && !button->text().isEmpty();
    if (const auto *group = qobject_cast<const QGroupBox *>(widget))
        return !group->title().isEmpty();
    return IsEditor(widget);
}

// Every text showing in the widget, each as "name class: contrast" where it is
// below the least.
QStringList Unreadable(const QWidget &top, const QString &where)
{
    QStringList unreadable;
    for (const QWidget *widget : top.findChildren<QWidget *>()) {
        if (widget->window() != top.window() || !widget->isVisible() || !HasText(widget))
            continue;
        const double contrast = Contrast(TextColour(widget), Backdrop(widget));
        if (contrast < LeastContrast)
            unreadable << QStringLiteral("%1: %2 %3: %4 on %5, %6")
                              .arg(where, widget->objectName(), QString::fromLatin1(widget->metaObject()->className()),
                                   TextColour(widget).name(), Backdrop(widget).name())
                              .arg(contrast, 0, 'f', 2);
    }
    return unreadable;
}

// The application's palette for as long as it lives.
class ThemeGuard {
public:
    ThemeGuard() : saved_(QApplication::palette()) {}
    ~ThemeGuard() { QApplication::setPalette(saved_); }

private:
    QPalette saved_;
};

} // namespace

class tst_TextContrast : public QObject {
    Q_OBJECT

private slots:
    void init() { cwd = std::make_unique<WorkingFolderGuard>(); }
    void cleanup() { cwd.reset(); }
    void everyTextStandsOutFromItsBackground_data();
    void everyTextStandsOutFromItsBackground();

private:
    std::unique_ptr<WorkingFolderGuard> cwd;
};

void tst_TextContrast::everyTextStandsOutFromItsBackground_data()
{
    QTest::addColumn<QPalette>("theme");
    QTest::addColumn<bool>("whileShowing");
    const QPalette light = QApplication::palette();
    for (const bool whileShowing : {false, true}) {
        const char *when = whileShowing ? "changed while showing" : "from the start";
        QTest::addRow("light, %s", when) << light << whileShowing;
        QTest::addRow("dark, %s", when) << DarkPalette() << whileShowing;
        QTest::addRow("dark windows, light fields, %s", when) << DarkWindowLightFieldsPalette() << whileShowing;
    }
}

void tst_TextContrast::everyTextStandsOutFromItsBackground()
{
    QFETCH(QPalette, theme);
    QFETCH(bool, whileShowing);
    const ThemeGuard restored;
    if (!whileShowing)
        QApplication::setPalette(theme);
    ProgramFolder folder;
    folder.writeIni("[Vexlor]\nUserOptions=-adam\n" + VexlorKitSection(QDir::currentPath()));
    auto form = StartWindow(folder);
    QVERIFY(ShowWindow(*form));
    VisitEveryPage(*form);
    TAboutBox about(form.get());
    about.show();
    TReadMeForm viewer(form.get());
    viewer.ReadMeMemo->setPlainText(QStringLiteral("Read me"));
    viewer.show();
    if (whileShowing)
        QApplication::setPalette(theme);

    QStringList unreadable;
    QTabWidget *pages = Find<QTabWidget>(*form, "MainPageControl");
    for (int page = 0; page < pages->count(); ++page) {
        ShowPage(*form, page);
        unreadable << Unreadable(*form, pages->tabText(page));
    }
    unreadable << Unreadable(about, QStringLiteral("About box")) << Unreadable(viewer, QStringLiteral("Read-me viewer"));
    QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QLatin1Char('\n'))));
    // The explanation on the User page lies on the page itself.
    const auto *explanation = ShowControl<QPlainTextEdit>(*form, "Memo2");
    QCOMPARE(Backdrop(explanation), Backdrop(explanation->parentWidget()));
}

QTEST_MAIN(tst_TextContrast)
#include "tst_textcontrast.moc"
