// The settings form: the pages of the main window, built from the table the first
// time each is needed, and the controls on them that show and change the settings
// record. The window calls it; it tells the window what it cannot do itself
// through its signals.
#pragma once

#include "ui/form/ControlRow.h"
#include "ui/form/FormTypes.h"

#include <QObject>
#include <QSize>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QFont;
class QTabWidget;
class QWidget;
class TVexlor;

namespace Form {

class FormMetrics;

class SettingsForm : public QObject {
    Q_OBJECT

public:
    // The pages go into a tab widget, which the window places; it shows the Read
    // Me page until start-up selects another.
    explicit SettingsForm(QWidget *window);
    ~SettingsForm() override;

    QTabWidget *PageControl() const { return pages_; }
    // The settings page showing; none while a page of the window's own shows.
    std::optional<Page> ShownPage() const;
    // A page of the window's own after the settings pages, which the form neither
    // builds nor commits.
    void AddPage(QWidget *page, const QString &caption);

    // The record the controls show and change: none before start-up and after
    // shutdown, when the controls change nothing.
    void SetRecord(TVexlor *record) { record_ = record; }
    // What tells whether a path can serve; tests hold checks back with a slow one.
    void SetPathChecker(PathChecker checker) { pathChecker_ = std::move(checker); }
    // Where relative paths count from while the working folder is being changed;
    // nothing for the folder the program is in.
    void SetWorkingFolder(std::optional<std::string> folder) { workingFolder_ = std::move(folder); }

    // Works out, for the font, the room each page will need, and gives it that
    // room: the window's size is settled from it before any page is built.
    const FormMetrics &Measure(const QFont &font);
    // Tests make every estimate this much short, to see the window grow instead of
    // a page being cut.
    static void SetEstimateShortfall(QSize shortfall);

    // Builds the page when it is not built yet.
    void EnsureBuilt(int index);
    // A page change: the page left is committed, the paths checked again, and the
    // page now showing is refreshed where it shows what the record makes.
    void PageChange();

    void CommitPage(Page page);
    void CommitAllPages();
    // Every built control shows the record.
    void UpdateControls();
    // Marks the built path rows whose paths cannot serve; files may come and go
    // while the program runs, so this runs again whenever a path may have changed.
    void CheckPaths();
    void ShowReadMe(ReadMe which, const QString &text);

signals:
    // The record may have changed: a click, a field or page left, a file picked.
    void committed();
    void browseAsked(const Form::BrowseRequest &request);
    void fullWindowAsked(Form::ReadMe which, const QString &text);
    // A file was picked in folder, where the program now works.
    void folderPicked(const std::string &folder);
    // A page built needs more room than was worked out for it.
    void pageNeedsMore();

private:
    struct BuiltPage {
        // The page's controls in tab order.
        std::vector<std::unique_ptr<BoundControl>> controls;
    };

    void BuildPage(Page page);
    void ChainTabOrder(Page page);
    void RefreshPage(Page page);
    void Change(const std::function<void(TVexlor &)> &change);
    FormHooks Hooks();
    // Calls visit with each control of the page, in tab order, where it is built;
    // or of every built page.
    void ForEachControl(Page page, const std::function<void(BoundControl &)> &visit) const;
    void ForEachControl(const std::function<void(BoundControl &)> &visit) const;

    QTabWidget *pages_;
    std::unique_ptr<FormMetrics> metrics_;
    std::array<std::unique_ptr<BuiltPage>, PageCount> built_;
    std::array<QString, 2> readMes_;
    TVexlor *record_ = nullptr;
    // The page showing before the latest page change; none until the first.
    std::optional<Page> previous_;
    PathChecker pathChecker_ = PathProblem;
    std::optional<std::string> workingFolder_;
};

} // namespace Form
