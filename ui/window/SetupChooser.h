// The set-up chooser of the button strip: it shows the set-up being edited, and
// its menu switches to another set-up, makes, renames and deletes set-ups, and
// puts the one edited in the desktop's application menu. The window saves and
// reads the settings; the chooser asks the user, and works on the set-ups away
// from the window's thread.
#pragma once

#include "settings/ProgramPaths.h"
#include "ui/window/SetupWork.h"
#include "settings/Setups.h"

#include <QObject>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class MenuButton;
class QActionGroup;
class QMenu;
class QWidget;
class TVexlor;
class WindowSettings;

class SetupChooser : public QObject {
    Q_OBJECT

public:
    // What the window does for the chooser.
    struct Hooks {
        // Runs a handler while the window is open, and shows in the error box
        // whatever escapes it.
        std::function<void(const std::function<void()> &)> handle;
        // Takes in what is being typed.
        std::function<void()> commit;
        // The set-up edited is now setup.
        std::function<void(const std::string &setup)> shown;
    };

    SetupChooser(MenuButton *button, QWidget *window, WindowSettings &settings, Hooks hooks);

    // The set-ups beside defaultFile; the window edits file, which is the set-up
    // setup, or none ("").
    void SetSetups(const SettingsFile &defaultFile, const std::string &setup, const std::string &file);
    // The set-up edited; "" while the window edits a file that is none.
    const std::string &Setup() const { return setup_; }
    QMenu *Menu() const { return menu_; }
    // The Default file, and showing it as the set-up edited: the window's own
    // choice, where the set-up chosen before has gone.
    SettingsFile DefaultFile() const { return defaultFile_; }
    void ShowDefault();
    // The settings file of a set-up, whether it is there or not.
    SettingsFile FileOf(const std::string &setup);
    // "New Set-up…" with a name suggested and the window's settings as adjust
    // changes them; made hears the set-up's name before the window switches to it.
    void NewFromWindow(const QString &title, const std::string &suggested,
                       const std::function<void(TVexlor &)> &adjust,
                       const std::function<void(const std::string &name)> &made);
    // The set-ups as the menu last read them ("Default" not among them), and the
    // folder read again beside the window's thread; setupsRead follows.
    void ReadSetups();

signals:
    void setupsRead(const std::vector<std::string> &names);

public:

    // Waits a moment for a change of set-ups under way, and takes its answer: the
    // window saves a settings file only once none is, or once one is stuck.
    void FinishChanges();

private:
    // The set-ups' folder as it was read when the menu last opened.
    struct Listing {
        std::vector<std::string> names;
        std::string failure;
        // Whether the set-up read for, of, is in the applications menu.
        std::string of;
        bool inMenu = false;
    };

    Setups &TheSetups();
    void Show(const std::string &setup, const std::string &file);

    void MenuOpens();
    void FillMenu();
    void ListRead(const Listing &listing);

    void Choose(const std::string &setup);
    // The set-up left is saved first, unless it has gone.
    void SwitchTo(const std::string &setup, bool leave);
    // Runs a change that may move or remove the file edited, once no save of it
    // is under way, holding saves until it has ended.
    void StartHeld(std::function<SetupChangeEnd()> work, std::function<void(const SetupChangeEnd &)> done);
    void New();
    void Rename();
    void Delete();
    void ShowInMenu(bool show);
    void Handle(const std::function<void()> &handler) { hooks_.handle(handler); }

    MenuButton *button_;
    QWidget *window_;
    QMenu *menu_;
    // The set-ups' items, of which one is checked.
    QActionGroup *setupItems_;
    WindowSettings &settings_;
    Hooks hooks_;
    SetupChanges *changes_;
    SettingsFile defaultFile_;
    // Made when first needed: nothing is looked up at start-up.
    std::optional<Setups> setups_;
    std::string setup_ = std::string(DefaultSetupName);
    // The file edited where it is no set-up.
    std::string file_;
    std::optional<Listing> listing_;
    bool reading_ = false;
};
