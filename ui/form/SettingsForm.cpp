// The settings form: its pages, built late, and the controls on them.
#include "ui/form/SettingsForm.h"

#include "ui/form/Bindings.h"
#include "ui/dialogs/ErrorBox.h"
#include "ui/form/FormMetrics.h"
#include "ui/form/PageGrid.h"
#include "ui/form/PageScroller.h"
#include "settings/TVexlor.h"

#include <QDebug>
#include <QLayout>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTimer>
#include <QVBoxLayout>

#include <filesystem>

namespace Form {

namespace {

// A page, which before it is built tells the room it will need. Built, it holds
// the sheet of its controls in a scroller, made only then: most runs show one or
// two pages.
class PageSheet : public QWidget {
public:
    void SetNeed(QSize need) { need_ = need; }
    QSize Need() const { return need_; }
    // The room it asks for, from which the window's size is settled; where the
    // window has less, the page scrolls.
    QSize sizeHint() const override { return scroller_ ? need_.expandedTo(scroller_->sizeHint()) : need_; }

    // The sheet to build the controls on, named as the page, in its scroller.
    QWidget *Controls(const QString &name)
    {
        auto *controls = new QWidget;
        controls->setObjectName(name);
        scroller_ = new PageScroller(controls);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(QMargins());
        layout->addWidget(scroller_);
        // A widget added to a page already showing shows only at the next turn of
        // the event loop, after the page has been painted empty once.
        if (isVisible())
            scroller_->show();
        return controls;
    }

private:
    QSize need_;
    PageScroller *scroller_ = nullptr;
};

PageSheet *SheetOf(const QTabWidget *pages, int index)
{
    return static_cast<PageSheet *>(pages->widget(index));
}

QSize &EstimateShortfall()
{
    static QSize shortfall(0, 0);
    return shortfall;
}

} // namespace

SettingsForm::SettingsForm(QWidget *window) : QObject(window), pages_(new QTabWidget(window))
{
    pages_->setObjectName(QStringLiteral("MainPageControl"));
    // The window is made wide enough for every tab; only on a screen too narrow
    // for it (800 pixels at 14 pt) do arrows reach the tabs that do not fit.
    pages_->setUsesScrollButtons(true);
    // They are the mouse's: the keys reach every tab from the bar itself.
    for (QToolButton *arrow : pages_->tabBar()->findChildren<QToolButton *>())
        arrow->setFocusPolicy(Qt::NoFocus);
    for (const PageRow &row : Pages)
        pages_->addTab(new PageSheet, QString::fromLatin1(row.caption));
    pages_->setCurrentIndex(int(Page::ReadMe));
}

// The widgets go first: an edit that loses the focus as it goes still reaches its
// control.
SettingsForm::~SettingsForm()
{
    delete pages_;
}

std::optional<Page> SettingsForm::ShownPage() const
{
    const int index = pages_->currentIndex();
    return index >= 0 && index < PageCount ? std::optional(Page(index)) : std::nullopt;
}

// In a scroller as the settings pages are, for a screen too small for the window.
void SettingsForm::AddPage(QWidget *page, const QString &caption)
{
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(QMargins());
    layout->addWidget(new PageScroller(page));
    pages_->addTab(holder, caption);
}

const FormMetrics &SettingsForm::Measure(const QFont &font)
{
    metrics_ = std::make_unique<FormMetrics>(font);
    for (const PageRow &row : Pages)
        SheetOf(pages_, int(row.page))
            ->SetNeed((PageNeed(row.page, *metrics_) - EstimateShortfall()).expandedTo(QSize(0, 0)));
    return *metrics_;
}

void SettingsForm::SetEstimateShortfall(QSize shortfall)
{
    EstimateShortfall() = shortfall;
}

void SettingsForm::EnsureBuilt(int index)
{
    if (index >= 0 && index < PageCount && !built_[std::size_t(index)])
        BuildPage(Page(index));
}

void SettingsForm::BuildPage(Page page)
{
    PageSheet *sheet = SheetOf(pages_, int(page));
    QWidget *holder = sheet->Controls(QString::fromLatin1(PageOf(page).name));
    auto controls = BuildPageGrid(page, holder, *metrics_);
    auto built = std::make_unique<BuiltPage>();
    for (const Binding &binding : Bindings)
        if (auto control = controls.find(&binding); control != controls.end())
            built->controls.push_back(std::move(control->second));
    built_[std::size_t(page)] = std::move(built);

    const FormHooks hooks = Hooks();
    ForEachControl(page, [&](BoundControl &control) {
        control.Wire(hooks);
        for (const ReadMe which : {ReadMe::Own, ReadMe::Emulator})
            control.ShowReadMe(which, readMes_[std::size_t(which)]);
    });
    ChainTabOrder(page);
    RefreshPage(page);
    CheckPaths();
    // A layout shows what it is given on a page already showing only at the next
    // turn of the event loop, after the page has been painted empty once.
    if (holder->isVisible())
        for (QWidget *child : holder->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            child->show();

    // The room was worked out before the page existed: where the page as built
    // needs more, the window grows rather than cut it, as far as the screen has
    // room, and the page scrolls beyond that. Asked once the page has been laid
    // out for showing, which measures it anyway: asked now, it would be measured
    // twice before the window first shows.
    QTimer::singleShot(0, sheet, [this, page, sheet, holder] {
        sheet->updateGeometry();
        const QSize least = holder->layout()->totalMinimumSize();
        if (least.width() > sheet->Need().width() || least.height() > sheet->Need().height()) {
            qDebug("The %s page needs %dx%d, %dx%d was worked out for it.", PageOf(page).name, least.width(),
                   least.height(), sheet->Need().width(), sheet->Need().height());
            emit pageNeedsMore();
        }
    });
}

// A page built late takes its place in the focus chain: after the nearest page
// before it that is built, or after the tabs.
void SettingsForm::ChainTabOrder(Page page)
{
    const auto focusOrder = [this](Page of) {
        std::vector<QWidget *> order;
        ForEachControl(of, [&order](BoundControl &control) { control.AddToFocusOrder(order); });
        return order;
    };
    QWidget *previous = pages_->tabBar();
    for (int index = int(page) - 1; index >= 0; --index)
        if (const std::vector<QWidget *> before = focusOrder(Page(index)); !before.empty()) {
            previous = before.back();
            break;
        }
    for (QWidget *widget : focusOrder(page)) {
        QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

void SettingsForm::PageChange()
{
    const std::optional<Page> shown = ShownPage();
    if (shown)
        EnsureBuilt(int(*shown));
    if (previous_)
        CommitPage(*previous_);
    CheckPaths();
    previous_ = shown;
    if (shown && PageOf(*shown).refreshedWhenShown)
        RefreshPage(*shown);
}

// A page not built yet holds nothing to commit.
void SettingsForm::CommitPage(Page page)
{
    if (!record_)
        return;
    ForEachControl(page, [this](BoundControl &control) { control.CommitText(*record_); });
    emit committed();
}

void SettingsForm::CommitAllPages()
{
    for (const PageRow &row : Pages)
        CommitPage(row.page);
}

// Every built page shows the record; a page built later shows it when it is built.
void SettingsForm::UpdateControls()
{
    for (const PageRow &row : Pages)
        RefreshPage(row.page);
    CheckPaths();
}

void SettingsForm::RefreshPage(Page page)
{
    if (record_)
        ForEachControl(page, [this](BoundControl &control) { control.Refresh(*record_); });
}

void SettingsForm::CheckPaths()
{
    if (!record_)
        return;
    // Relative paths count from the folder the program is in now, which a pick
    // may change before the check has run, or from the one it is entering.
    std::error_code error;
    const PathContext context{workingFolder_.value_or(std::filesystem::current_path(error).string()),
                              record_->StartupDirectory};
    ForEachControl([&](BoundControl &control) { control.CheckPath(*record_, context, pathChecker_); });
}

void SettingsForm::ShowReadMe(ReadMe which, const QString &text)
{
    readMes_[std::size_t(which)] = text;
    ForEachControl([&](BoundControl &control) { control.ShowReadMe(which, text); });
}

void SettingsForm::ForEachControl(Page page, const std::function<void(BoundControl &)> &visit) const
{
    if (const auto &built = built_[std::size_t(page)])
        for (const auto &control : built->controls)
            visit(*control);
}

void SettingsForm::ForEachControl(const std::function<void(BoundControl &)> &visit) const
{
    for (const PageRow &row : Pages)
        ForEachControl(row.page, visit);
}

void SettingsForm::Change(const std::function<void(TVexlor &)> &change)
{
    if (!record_)
        return;
    RunGuarded([&] { change(*record_); });
    emit committed();
}

FormHooks SettingsForm::Hooks()
{
    return {
        [this](const std::function<void(TVexlor &)> &change) { Change(change); },
        [this] { CheckPaths(); },
        [this](const BrowseRequest &request) { emit browseAsked(request); },
        [this](ReadMe which) { emit fullWindowAsked(which, readMes_[std::size_t(which)]); },
        [this](const std::string &folder) { emit folderPicked(folder); },
    };
}

} // namespace Form
