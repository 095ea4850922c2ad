// The main window's file handlers: the Browse buttons and the read-me pages.
#include "VexlorKitMain.h"

#include "BrowseDialog.h"
#include "ByteLineEdit.h"
#include "ByteText.h"
#include "PathMark.h"
#include "PathParts.h"
#include "ReadMeText.h"
#include "VexlorKitMainBindings.h"
#include "VexlorKitReadMe.h"

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>

#include <filesystem>

// A click on the bare start-up directory row is not wired to this handler: it
// opens nothing and changes nothing, since the row's button does the job.
void TVexlorKitMainForm::OpenButtonClick(QObject *Sender)
{
    for (const Binding &binding : Bindings)
        if (const auto *row = std::get_if<PathControl>(&binding.control))
            if (Sender && static_cast<QObject *>(ui.*row->button.pointer) == Sender)
                Browse(*row);
}

void TVexlorKitMainForm::Browse(const PathControl &row)
{
    // Made at the first Browse rather than with the window: it is slow to build
    // (it reads and watches folders), and most runs never browse.
    if (!OpenDialogue) {
        OpenDialogue = new BrowseDialog(this);
        OpenDialogue->setObjectName(QStringLiteral("OpenDialogue"));
    }
    QStringList filters;
    if (*row.filterName)
        filters << QStringLiteral("%1 (%2)").arg(QLatin1String(row.filterName), QLatin1String(row.filterPattern));
    filters << QStringLiteral("All files (*)");
    OpenDialogue->setNameFilters(filters);
    OpenDialogue->selectNameFilter(filters.first());
    OpenDialogue->SetFirstTypeListsPrograms(row.programs);
    OpenDialogue->SetDefaultExtension(QLatin1String(row.defaultExtension));
    // It opens where the last pick left the program, as the saved working folder
    // does, with no list of earlier places and no name in its file-name field.
    OpenDialogue->setDirectory(QDir::currentPath());
    OpenDialogue->setHistory({});
    OpenDialogue->ClearFileName();
    if (OpenDialogue->exec() == QDialog::Accepted)
        Pick(row, OpenDialogue->ChosenFile());
}

void TVexlorKitMainForm::Pick(const PathControl &row, const QString &chosen)
{
    QDir::setCurrent(QFileInfo(chosen).absolutePath());
    std::string path = ToBytes(chosen);
    // The start-up directory is picked through any file in it.
    if (row.edit.pointer == &Form::StartupDirectoryEdit)
        path = DirectoryPart(path);
    ((*Settings).*row.set)(path);
    if (ByteLineEdit *edit = ui.*row.edit.pointer)
        edit->SetBytes((*Settings).*row.value);
    CheckPaths();
}

void TVexlorKitMainForm::CheckPaths()
{
    if (!Settings)
        return;
    // Relative paths count from the folder the program is in now, which a pick
    // may change before the check has run.
    std::error_code error;
    const PathContext context{std::filesystem::current_path(error).string(), Settings->StartupDirectory};
    for (const auto &[row, mark] : marks_) {
        const std::string &path = (*Settings).*row->value;
        const std::string key = std::to_string(int(row->role)) + '\0' + path + '\0' + context.currentFolder + '\0'
                                + context.startupDirectory;
        mark->Check(key, [checker = pathChecker_, role = row->role, path, context] {
            return checker(role, path, context);
        });
    }
}

void TVexlorKitMainForm::ReadMeButtonClick(QObject *Sender)
{
    const bool own = Sender == ui.VexlorKitReadMeButton;
    if (!Sender || (!own && Sender != ui.VexlorReadMeButton))
        return;
    TReadMeForm viewer(this);
    viewer.setWindowTitle(own ? QStringLiteral("VexlorKit Read Me") : QStringLiteral("Vexlor Read Me"));
    viewer.ReadMeMemo->setPlainText((own ? ui.VexlorKitReadMeMemo : ui.VexlorReadMeMemo)->toPlainText());
    viewer.exec();
}

void TVexlorKitMainForm::LoadVexlorReadMe()
{
    if (!ui.VexlorReadMeMemo)
        return;
    const std::optional<QString> text = LoadReadMeText(Settings->ReadMePath);
    ui.VexlorReadMeMemo->setPlainText(text ? *text : QStringLiteral("Cannot find Vexlor.txt"));
}
