// Everything about path rows, in one place.
#include "ui/form/kinds/PathRow.h"

#include "ui/icons/BundledIcon.h"
#include "ui/widgets/ByteLineEdit.h"
#include "ui/text/ByteText.h"
#include "ui/form/FocusOut.h"
#include "ui/form/FormGrid.h"
#include "ui/form/FormMetrics.h"
#include "ui/widgets/PathDrop.h"
#include "ui/widgets/PathMark.h"
#include "settings/PathParts.h"
#include "ui/form/RowParts.h"
#include "settings/TVexlor.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace Form {

namespace {

class PathControl final : public ControlOf<PathRow, ByteLineEdit> {
public:
    PathControl(const PathRow &row, int captionWidth, const FormMetrics &metrics)
        : ControlOf(row, Named(new ByteLineEdit, row.names.edit), RowHolder(row.names.panel)),
          button_(Named(new QPushButton(BundledIcon("browse"), QStringLiteral("Browse...")), row.names.button)),
          mark_(new PathMark(widget_))
    {
        widget_->setMinimumWidth(metrics.PathEditWidth());
        widget_->setFixedHeight(metrics.RowHeight());
        // A focused button takes Enter for itself; elsewhere Enter launches.
        button_->setAutoDefault(true);
        button_->setFixedHeight(metrics.RowHeight());
        QHBoxLayout *layout = FieldRowLayout(Holder(), true, QString::fromLatin1(row.caption), captionWidth, widget_);
        layout->addWidget(widget_, 1);
        layout->addWidget(button_);
    }

    void Wire(const FormHooks &hooks) override
    {
        hooks_ = hooks;
        // The whole text, as it stands: a value the user did not change keeps its bytes.
        OnFocusOut(widget_, [this] {
            hooks_.change([this](TVexlor &record) { CommitText(record); });
            hooks_.pathsChanged();
        });
        QObject::connect(button_, &QPushButton::clicked, button_, [this] { hooks_.browse(Request()); });
        // A file dropped anywhere on the row is picked as with Browse.
        auto *drop = new PathDrop(row_.role == PathRole::StartupDirectory ? DropKind::Folder : DropKind::File,
                                  [this](const QString &path) { Pick(path); }, Holder());
        Holder()->setAcceptDrops(true);
        Holder()->installEventFilter(drop);
        widget_->installEventFilter(drop);
    }

    void Refresh(const TVexlor &record) override { widget_->SetBytes(record.*row_.value); }
    void CommitText(TVexlor &record) override { record.Set(row_.value, widget_->Bytes()); }
    void AddToFocusOrder(std::vector<QWidget *> &order) const override
    {
        order.push_back(widget_);
        order.push_back(button_);
    }

    // The key says what is checked, the path and what a relative one counts from,
    // so that a check already under way for the same is not started again.
    void CheckPath(const TVexlor &record, const PathContext &context, const PathChecker &checker) override
    {
        const std::string &path = record.*row_.value;
        // An empty path is never marked: no thread is started to say so.
        if (path.empty()) {
            mark_->Clear();
            return;
        }
        const std::string key = std::to_string(int(row_.role)) + '\0' + path + '\0' + context.currentFolder + '\0'
                                + context.startupDirectory;
        mark_->Check(key, [checker, role = row_.role, path, context] { return checker(role, path, context); });
    }

private:
    BrowseRequest Request()
    {
        BrowseRequest request;
        if (*row_.type.name)
            request.filters << QStringLiteral("%1 (%2)").arg(QLatin1String(row_.type.name),
                                                             QLatin1String(row_.type.pattern));
        request.filters << QStringLiteral("All files (*)");
        request.defaultExtension = QLatin1String(row_.type.defaultExtension);
        request.programs = row_.type.programs;
        request.pick = [this](const QString &chosen) { Pick(chosen); };
        return request;
    }

    // A file picked with Browse or dropped onto the row: the working folder goes
    // to its folder, and the start-up directory is picked through any file in it.
    void Pick(const QString &chosen)
    {
        hooks_.change([this, &chosen](TVexlor &record) {
            hooks_.folderPicked(QFile::encodeName(QFileInfo(chosen).absolutePath()).toStdString());
            std::string path = ToBytes(chosen);
            if (row_.role == PathRole::StartupDirectory)
                path = DirectoryPart(path);
            record.Set(row_.value, path);
            Refresh(record);
        });
        hooks_.pathsChanged();
    }

    QPushButton *button_;
    PathMark *mark_;
    FormHooks hooks_;
};

class PathKind final : public RowOf<PathRow> {
public:
    using RowOf::RowOf;

    QString LeftCaption() const override { return QString::fromLatin1(row_.caption); }
    bool GrowsWide() const override { return true; }
    QSize Need(int captionWidth, const FormMetrics &metrics) const override
    {
        return FieldRowNeed(true, captionWidth,
                            metrics.PathEditWidth() + Grid::RowSpacing + metrics.BrowseButtonWidth(), metrics);
    }
    std::unique_ptr<BoundControl> Build(int captionWidth, const FormMetrics &metrics) const override
    {
        return std::make_unique<PathControl>(row_, captionWidth, metrics);
    }
};

} // namespace

std::shared_ptr<const ControlRow> PathField(PathRow row)
{
    return std::make_shared<PathKind>(row);
}

} // namespace Form
