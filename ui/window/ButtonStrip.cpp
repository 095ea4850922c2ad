// The strip of buttons along the bottom of the main window.
#include "ui/window/ButtonStrip.h"

#include "ui/icons/BundledIcon.h"
#include "ui/form/FormGrid.h"
#include "ui/widgets/MenuButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

QPushButton *Button(const char *name, const char *caption, const char *icon, const char *hint)
{
    // Every string is a Latin-1 literal; captions carry '&' before their access keys.
    auto *button = new QPushButton(BundledIcon(icon), QString::fromLatin1(caption));
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(QString::fromLatin1(hint));
    // A focused button takes Enter for itself; elsewhere Enter launches.
    button->setAutoDefault(true);
    return button;
}

} // namespace

// The buttons have no parent when made; adding them to the layout below puts them in the strip.
ButtonStrip::ButtonStrip(QWidget *parent)
    : QFrame(parent), LaunchButton(Button("LaunchButton", "&Launch Vexlor", "launch", "Start the emulator")),
      CloseButton(Button("CloseButton", "&Close", "close", "Quit this program")),
      DefaultButton(Button("DefaultButton", "&Reset All", "reset", "Set all options to their default values")),
      AboutButton(Button("AboutButton", "&About...", "about", "Show the way-cool about box"))
{
    setObjectName(QStringLiteral("ButtonPanel"));
    // As the default button, Launch takes Enter from any control that does not take Enter itself.
    LaunchButton->setDefault(true);
    // The default button keeps its outline when the focus passes through it.
    LaunchButton->setAutoDefault(false);
    auto *strip = new QHBoxLayout(this);
    // The sides use the form grid's spacing; 2 pixels above and 4 below.
    strip->setContentsMargins(Form::Grid::Spacing, 2, Form::Grid::Spacing, 4);
    strip->addWidget(LaunchButton);
    strip->addWidget(CloseButton);
    strip->addWidget(DefaultButton);
    strip->addStretch();
    strip->addWidget(AboutButton);

    // The set-up controls are inserted after the strip is built: a gap of two grid spacings after
    // "Reset All", then the label, then the button, all before the stretch, so "About..." stays
    // alone at the right end.
    SetupLabel = new QLabel(QStringLiteral("&Set-up:"));
    SetupLabel->setObjectName(QStringLiteral("SetupLabel"));
    SetupButton = new MenuButton;
    SetupButton->setObjectName(QStringLiteral("SetupButton"));
    SetupButton->setAutoDefault(true);
    // The label's "&Set-up:" access key puts the focus on the set-up button.
    SetupLabel->setBuddy(SetupButton);
    strip->insertSpacing(strip->indexOf(DefaultButton) + 1, Form::Grid::Spacing * 2);
    strip->insertWidget(strip->indexOf(DefaultButton) + 2, SetupLabel);
    strip->insertWidget(strip->indexOf(SetupLabel) + 1, SetupButton);
    // The set-up button joined the strip after "About...", so without these two calls it would
    // follow "About..." in the tab order.
    setTabOrder(DefaultButton, SetupButton);
    setTabOrder(SetupButton, AboutButton);
}
