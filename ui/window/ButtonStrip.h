// The strip of buttons along the bottom of the main window.
#pragma once

#include <QFrame>

class MenuButton;
class QLabel;
class QPushButton;

// "Launch Vexlor", "Close" and "Reset All" from the left edge, then the set-up
// being edited, "About..." alone at the right end, in that tab order. Launch is
// the window's default button.
class ButtonStrip : public QFrame {
public:
    explicit ButtonStrip(QWidget *parent = nullptr);

    QPushButton *LaunchButton;
    QPushButton *CloseButton;
    QPushButton *DefaultButton;
    QPushButton *AboutButton;
    // "Set-up:" and the button that shows the set-up and opens its menu.
    QLabel *SetupLabel;
    MenuButton *SetupButton;
};
