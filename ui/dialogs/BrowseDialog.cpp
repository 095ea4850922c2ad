// The open-file dialog of the Browse buttons.
#include "ui/dialogs/BrowseDialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSortFilterProxyModel>

namespace {

// Qt's own dialog names its file-name field so.
QLineEdit *FileNameField(const QFileDialog &dialog)
{
    return dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
}

} // namespace

// Between the dialog's file system model and its views: while active, it keeps
// folders, programs and the files that its patterns match. The model's own name
// filters cannot do it, since a program has no pattern of its own.
class ProgramListFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // No patterns: every row passes.
    void SetPatterns(const QStringList &patterns)
    {
        patterns_ = patterns;
        invalidateFilter();
    }
    bool Active() const { return !patterns_.isEmpty(); }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        if (!Active())
            return true;
        const auto *files = static_cast<QFileSystemModel *>(sourceModel());
        const QFileInfo file = files->fileInfo(files->index(row, 0, parent));
        if (!file.isFile())
            return true;
        constexpr QFile::Permissions anyExecuteBit = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
        return (file.permissions() & anyExecuteBit) || QDir::match(patterns_, file.fileName());
    }

private:
    QStringList patterns_;
};

BrowseDialog::BrowseDialog(QWidget *parent)
    : QFileDialog(parent, QStringLiteral("Browse")), programs_(new ProgramListFilter(this))
{
    // Qt's own dialog behaves the same on every desktop.
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::AnyFile);
    setAcceptMode(QFileDialog::AcceptOpen);
    setProxyModel(programs_);
    // The dialog has applied the chosen type to its model by the time this comes.
    connect(this, &QFileDialog::filterSelected, this, &BrowseDialog::ApplyProgramFilter);
}

void BrowseDialog::SetFirstTypeListsPrograms(bool programs)
{
    firstTypeListsPrograms_ = programs;
    ApplyProgramFilter();
}

void BrowseDialog::ApplyProgramFilter()
{
    QStringList patterns;
    const QStringList types = nameFilters();
    if (firstTypeListsPrograms_ && !types.isEmpty() && selectedNameFilter() == types.first()) {
        // "Applications (*.exe)": the patterns stand in the parentheses.
        static const QRegularExpression inParentheses(QStringLiteral("\\(([^()]*)\\)\\s*$"));
        patterns = inParentheses.match(types.first()).captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    // With the filter active the model lists every file, and the filter chooses.
    if (!patterns.isEmpty())
        static_cast<QFileSystemModel *>(programs_->sourceModel())->setNameFilters({});
    programs_->SetPatterns(patterns);
}

void BrowseDialog::accept()
{
    const QStringList files = selectedFiles();
    if (files.isEmpty())
        return;
    QFileInfo chosen(files.first());
    if (chosen.isDir()) {
        QFileDialog::accept(); // opens the folder
        return;
    }
    if (!QFileInfo(chosen.absolutePath()).isDir()) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("The folder \"%1\" does not exist.").arg(chosen.absolutePath()));
        return;
    }
    if (!chosen.exists() && !defaultExtension_.isEmpty() && !chosen.fileName().contains(QLatin1Char('.')))
        chosen.setFile(chosen.filePath() + QLatin1Char('.') + defaultExtension_);
    chosenFile_ = chosen.absoluteFilePath();
    QFileDialog::accept();
}

void BrowseDialog::ClearFileName()
{
    // The folder's view keeps the file last picked selected, and with an empty
    // field the dialog gives the selected file: Enter would pick it again.
    for (const char *name : {"listView", "treeView"})
        if (const auto *view = findChild<QAbstractItemView *>(QLatin1String(name)); view && view->selectionModel())
            view->selectionModel()->clearSelection();
    if (QLineEdit *field = FileNameField(*this))
        field->clear();
}

// The file-name field's list of completions is a window of its own: it goes with
// the dialog, or it would stay over the main window and take its next click.
void BrowseDialog::done(int result)
{
    if (const QLineEdit *field = FileNameField(*this))
        if (QCompleter *completer = field->completer())
            completer->popup()->hide();
    QFileDialog::done(result);
}
