// The main window: seven pages of settings, the button strip, and the handlers
// that carry values between the controls and the settings record.
#pragma once

#include "PathCheck.h"
#include "TVexlor.h"
#include "VexlorKitMainUi.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BrowseDialog;
class FormMetrics;
class PathMark;
struct ComboControl;
struct CheckControl;
struct MemoControl;
struct NumberControl;
struct PathControl;
struct RadioButtonControl;
struct RadioGroupControl;
enum class Box;
enum class Page;

class TVexlorKitMainForm : public QWidget {
    Q_OBJECT

public:
    // Start-up takes these as IniPath and OwnReadMePath.
    TVexlorKitMainForm(std::string iniPath, std::string ownReadMePath, QWidget *parent = nullptr);
    ~TVexlorKitMainForm() override;

    // Start-up, before the window shows, and shutdown, after it has closed.
    void FormCreate();
    void FormDestroy();

    // The widgets, for reading; those of a page not built yet are null.
    const Ui::TVexlorKitMainForm &Widgets() const { return ui; }
    // The settings record; none before start-up and after shutdown.
    const TVexlor *SettingsRecord() const { return Settings.get(); }

    // What tells whether a path row's path can serve; tests hold checks back with
    // a slow one.
    using PathChecker =
        std::function<std::optional<std::string>(PathRole, const std::string &path, const PathContext &)>;
    void SetPathChecker(PathChecker checker) { pathChecker_ = std::move(checker); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Handlers; Sender is the control that raised the event. A sender that is
    // none of the handler's controls changes nothing.
    void AboutButtonClick(QObject *Sender);
    void OpenButtonClick(QObject *Sender);
    void StringEditExit(QObject *Sender);
    void RadioGroupClick(QObject *Sender);
    void RadioButtonClick(QObject *Sender);
    void CheckBoxClick(QObject *Sender);
    void EditExit(QObject *Sender);
    void ComboBoxChange(QObject *Sender);
    void MainPageControlChange(QObject *Sender);
    void ReadMeButtonClick(QObject *Sender);
    void MemoExit(QObject *Sender);
    void DefaultButtonClick(QObject *Sender);
    void LaunchButtonClick(QObject *Sender);

    // The same for one row of the bindings; each does nothing while the row's
    // page is not built.
    void Commit(const PathControl &row);
    void Commit(const NumberControl &row);
    void Commit(const MemoControl &row);
    void Commit(const CheckControl &row);
    void Commit(const RadioGroupControl &row);
    void Commit(const RadioButtonControl &row);
    void Commit(const ComboControl &row);
    void Browse(const PathControl &row);
    // A file picked with Browse or dropped onto the row: the row's setting and
    // edit, and the working folder goes to the file's folder.
    void Pick(const PathControl &row, const QString &chosen);

    // Marks the built path rows whose paths cannot serve; files may come and go
    // while the program runs, so this runs again whenever a path may have changed.
    void CheckPaths();

    void CommitPage(QWidget *page);
    void CommitAllPages();
    void UpdateControls();
    void UpdateOptionsMemo();
    void LoadVexlorReadMe();

    // Building: the shell at once, a page when it is first needed.
    void BuildShell();
    void SettleSize();
    void EnsurePageBuilt(int index);
    void BuildPage(Page page);
    void BuildBox(Box box, QWidget *holder);
    QWidget *BuildItem(const struct GridItem &item, int captionWidth);
    void BuildUserPage();
    void BuildOptionsPage();
    void BuildReadMePage();
    std::vector<QWidget *> FocusOrder(Page page) const;
    void ChainTabOrder(Page page);
    void RefreshPage(Page page);
    void WirePage(Page page);
    bool IsBuilt(Page page) const;
    void Handle(const std::function<void()> &handler);

    Ui::TVexlorKitMainForm ui;
    std::unique_ptr<TVexlor> Settings;
    std::string IniPath;
    std::string OwnReadMePath;
    // The program's read-me, read at start-up, for when the Read Me page is built.
    QString ownReadMe_;
    std::string iniPath_;
    std::string ownReadMePath_;
    std::unique_ptr<FormMetrics> metrics_;
    std::array<bool, 7> built_{};
    // The page showing before the latest page change; none until the first.
    QWidget *PreviousPage = nullptr;
    // Where a stored place gives only one coordinate, the window system places the
    // window first.
    std::function<void()> placeOnShow_;
    PathChecker pathChecker_ = PathProblem;
    std::map<const PathControl *, PathMark *> marks_;
    // The Browse buttons' file dialog, made at the first Browse.
    BrowseDialog *OpenDialogue = nullptr;
};
