// A control of the form as its table row describes it, and the same control once
// built: what every kind of control offers the form. Each kind is a class of its
// own, in kinds/, that holds everything about it.
#pragma once

#include "ui/form/FormTypes.h"
#include "launch/PathCheck.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;
class TVexlor;

namespace Form {

class FormMetrics;

// A Browse asked for by a path row: what the dialog offers, and where the pick goes.
struct BrowseRequest {
    // "Name (*.ext)" where the row has a file type of its own, then "All files (*)".
    QStringList filters;
    // Added to a typed name without one.
    QString defaultExtension;
    // While the first type is selected, programs are listed too.
    bool programs = false;
    std::function<void(const QString &chosen)> pick;
};

// Whether a path can serve: nothing, or what is wrong. Run away from the window's
// thread, since a path on a hung mount blocks whoever asks.
using PathChecker =
    std::function<std::optional<std::string>(PathRole, const std::string &path, const PathContext &)>;

// What the form does for the controls it has built.
struct FormHooks {
    // Runs a change of the settings record, with any error shown in the error box.
    // Before start-up has made the record, and after shutdown, nothing runs.
    std::function<void(const std::function<void(TVexlor &)> &change)> change;
    // A path setting may have changed, so the marks are checked again.
    std::function<void()> pathsChanged;
    std::function<void(const BrowseRequest &)> browse;
    // A read-me is asked for in the full window.
    std::function<void(ReadMe)> fullWindow;
    // A file was picked in folder, where the program now works.
    std::function<void(const std::string &folder)> folderPicked;
};

// A control once built: its widgets, and how they carry one setting to and from
// the record.
class BoundControl {
public:
    explicit BoundControl(QWidget *holder) : holder_(holder) {}
    virtual ~BoundControl() = default;
    BoundControl(const BoundControl &) = delete;
    BoundControl &operator=(const BoundControl &) = delete;

    // What the page's grid places: the control, or the row that holds it.
    QWidget *Holder() const { return holder_; }

    // Connects what the user does to the record. A refresh from the record raises
    // nothing that is connected, so it commits nothing.
    virtual void Wire(const FormHooks &hooks) = 0;
    // Shows what the record holds.
    virtual void Refresh(const TVexlor &record) = 0;
    // Writes typed text into the record; controls that are clicked have written
    // their setting at the click.
    virtual void CommitText(TVexlor &) {}
    // Its widgets that take the focus, in tab order.
    virtual void AddToFocusOrder(std::vector<QWidget *> &order) const = 0;
    // A path row marks its setting's path where the path cannot serve.
    virtual void CheckPath(const TVexlor &, const PathContext &, const PathChecker &) {}
    // The Read Me page shows its read-mes.
    virtual void ShowReadMe(ReadMe, const QString &) {}

private:
    QWidget *holder_;
};

// A control as its table row describes it.
class ControlRow {
public:
    virtual ~ControlRow() = default;

    // The caption left of its field, which lines up with the others of its column;
    // empty where it has none.
    virtual QString LeftCaption() const { return {}; }
    // Whether it takes more width, or more height, where the page has it to give.
    virtual bool GrowsWide() const { return false; }
    virtual bool GrowsTall() const { return false; }
    // The room it needs at the metrics' font, its left caption being captionWidth
    // wide. Worked out before any widget exists, and so beside Build: the two must
    // agree to the pixel.
    virtual QSize Need(int captionWidth, const FormMetrics &metrics) const = 0;
    virtual std::unique_ptr<BoundControl> Build(int captionWidth, const FormMetrics &metrics) const = 0;
};

// What the rows of one kind hold: their table row, as it stands.
template <typename Row>
class RowOf : public ControlRow {
public:
    explicit RowOf(Row row) : row_(std::move(row)) {}

protected:
    const Row row_;
};

// What a built control of one kind holds: its table row and its main widget.
template <typename Row, typename Widget>
class ControlOf : public BoundControl {
public:
    ControlOf(const Row &row, Widget *widget, QWidget *holder) : BoundControl(holder), row_(row), widget_(widget) {}

    void AddToFocusOrder(std::vector<QWidget *> &order) const override { order.push_back(widget_); }

protected:
    const Row &row_;
    Widget *widget_;
};

} // namespace Form
