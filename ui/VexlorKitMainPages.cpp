// The main window's shell, its size, and its pages, each built from the binding
// rows the first time it is needed.
#include "ByteLineEdit.h"
#include "ByteMemo.h"
#include "FormMetrics.h"
#include "MemoFont.h"
#include "PageGrid.h"
#include "PathDrop.h"
#include "PathMark.h"
#include "BundledIcon.h"
#include "RadioGroup.h"
#include "UpDownSpinner.h"
#include "VexlorKitMain.h"
#include "VexlorKitMainBindings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWindow>

#include <cmath>
#include <utility>

namespace {

// The window's size at the font its pages were designed for; it grows in
// proportion where the desktop's font needs more room.
constexpr QSize DesignedSize(592, 459);
// This is the least height of the button strip under the tabs. SettleSize uses the larger of this
// and the font's row height plus 8, so a row height of 24 keeps 35 while a row height of 30 gives
// 38.
constexpr int ButtonStripHeight = 35;
// Room the window system's frame takes around the window, at most.
constexpr QSize FrameAllowance(16, 48);

// A page, which before it is built tells the room it will need.
class PageSheet : public QWidget {
public:
    // SettleSize gives every sheet the same need, the largest size of all pages, so each tab asks
    // for the biggest page's room even before it holds any widgets.
    void SetNeed(QSize need) { need_ = need; }
    // Takes the larger of the layout's own hint and the need in each direction. An unbuilt sheet
    // has no layout yet, so its need alone sets the tab widget's minimum.
    QSize minimumSizeHint() const override { return QWidget::minimumSizeHint().expandedTo(need_); }

private:
    // A default QSize is (-1, -1), which expandedTo never picks, so a sheet not yet told its need
    // asks for nothing extra.
    QSize need_;
};

// Sets the Qt object name from the Latin-1 name and returns the same widget, so a new widget can
// be named inside the expression that stores it.
template <typename Widget>
Widget *Named(Widget *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Stores the new widget in the form member the FormMember points at and names it after that
// member. The handlers that later reach it through ui.* then find the widget the page built. The
// assignment's value is returned.
template <typename Widget>
Widget *Make(Form &ui, const FormMember<Widget> &member, Widget *widget)
{
    return ui.*member.pointer = Named(widget, member.name);
}

// The strip's buttons and the read-me page's buttons come from here. The Browse buttons of path
// rows are made in BuildItem with the same Enter rule.
QPushButton *Button(const QString &text, const char *icon, const char *name)
{
    auto *button = Named(new QPushButton(BundledIcon(icon), text), name);
    // A focused button takes Enter for itself; elsewhere Enter launches.
    button->setAutoDefault(true);
    return button;
}

// A fixed width lines up the captions of one column, since BuildBox passes each item the width
// worked out for its whole column. The buddy ties the caption to the field it names.
QLabel *Caption(const char *caption, int width, QWidget *buddy)
{
    auto *label = new QLabel(QString::fromLatin1(caption));
    label->setFixedWidth(width);
    label->setBuddy(buddy);
    return label;
}

// Framed rows get the panel padding inside their frame, and bare rows get none. Every row spaces
// its parts by Grid::RowSpacing.
QHBoxLayout *RowLayout(QWidget *row, bool framed)
{
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(framed ? Grid::PanelPadding : QMargins());
    layout->setSpacing(Grid::RowSpacing);
    return layout;
}

// A framed row where the row has a panel, else a bare one.
QWidget *RowHolder(Form &ui, const FormMember<QFrame> &panel)
{
    // NO_PANEL gives a null pointer, so the row lives in an unnamed plain widget that the form
    // keeps no member for.
    if (!panel.pointer)
        return new QWidget;
    QFrame *frame = Make(ui, panel, new QFrame);
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    return frame;
}

// Shared setup of the plain-text memos. Tab moves the focus on instead of typing a tab, and
// read-only memos keep both scroll bars shown even when the text fits.
QPlainTextEdit *Memo(QPlainTextEdit *memo, const char *name, bool readOnly, QPlainTextEdit::LineWrapMode wrap)
{
    Named(memo, name);
    memo->setReadOnly(readOnly);
    memo->setLineWrapMode(wrap);
    memo->setTabChangesFocus(true);
    if (readOnly) {
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    return memo;
}

// The User, Options and Read Me pages stack their parts vertically with the same Grid::Spacing
// margin and gap that BuildBox gives page grids.
QVBoxLayout *PageLayout(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(Grid::Spacing, Grid::Spacing, Grid::Spacing, Grid::Spacing);
    layout->setSpacing(Grid::Spacing);
    return layout;
}

// Whether a box holds a field that grows with the room it is given.
bool Grows(Box box)
{
    // Walks the box's columns and recurses into each group box it holds. A path row or a drop-down
    // list anywhere inside makes the whole box grow. Expansion, which holds the module list,
    // grows, while Buttons, whose rows are all check boxes, keeps its width.
    for (const auto &[number, column] : GridOf(box))
        for (const GridItem &item : column)
            if ((item.group && Grows(item.group->box))
                || (item.binding
                    && (std::holds_alternative<PathControl>(item.binding->control)
                        || std::holds_alternative<ComboControl>(item.binding->control))))
                return true;
    return false;
}

} // namespace

// Builds only what every page shares: the tab widget with one empty PageSheet per Pages row, the
// button strip and the window's layout. The pages' controls come later, from EnsurePageBuilt.
void TVexlorKitMainForm::BuildShell()
{
    ui.MainPageControl = Named(new QTabWidget, "MainPageControl");
    // Every tab shows whole, also at a large font: no scroll arrows.
    ui.MainPageControl->setUsesScrollButtons(false);
    // Tabs are added in Pages order, so a tab index equals the Page value; EnsurePageBuilt counts
    // on this when it turns an index into a Page.
    for (const PageRow &row : Pages)
        ui.MainPageControl->addTab(ui.*row.sheet.pointer = Named(new PageSheet, row.sheet.name),
                                   QString::fromLatin1(row.caption));
    // The window opens on the Read Me page until start-up selects the saved one.
    ui.MainPageControl->setCurrentWidget(ui.ReadMeSheet);

    ui.ButtonPanel = Named(new QFrame, "ButtonPanel");
    ui.LaunchButton = Button(QStringLiteral("Launch Vexlor"), "launch", "LaunchButton");
    ui.LaunchButton->setDefault(true);
    // The default button keeps its outline when the focus passes through it.
    ui.LaunchButton->setAutoDefault(false);
    ui.CloseButton = Button(QStringLiteral("Close"), "close", "CloseButton");
    ui.DefaultButton = Button(QStringLiteral("Reset All"), "reset", "DefaultButton");
    ui.AboutButton = Button(QStringLiteral("About..."), "about", "AboutButton");
    ui.LaunchButton->setToolTip(QStringLiteral("Start the emulator"));
    ui.CloseButton->setToolTip(QStringLiteral("Quit this program"));
    ui.DefaultButton->setToolTip(QStringLiteral("Set all options to their default values"));
    ui.AboutButton->setToolTip(QStringLiteral("Show the way-cool about box"));
    // Launch, Close and Reset All sit at the left, and the stretch pushes About to the right end.
    auto *strip = new QHBoxLayout(ui.ButtonPanel);
    strip->setContentsMargins(Grid::Spacing, 2, Grid::Spacing, 4);
    strip->addWidget(ui.LaunchButton);
    strip->addWidget(ui.CloseButton);
    strip->addWidget(ui.DefaultButton);
    strip->addStretch();
    strip->addWidget(ui.AboutButton);

    // The tab widget takes all extra height (stretch 1), while the strip keeps the fixed height
    // SettleSize gives it.
    auto *window = new QVBoxLayout(this);
    window->setContentsMargins(0, 4, 0, 0);
    window->setSpacing(0);
    window->addWidget(ui.MainPageControl, 1);
    window->addWidget(ui.ButtonPanel);

    // The page is built before MainPageControlChange runs, so the handler already finds the new
    // page's controls. The build itself stays outside Handle.
    connect(ui.MainPageControl, &QTabWidget::currentChanged, this, [this](int index) {
        EnsurePageBuilt(index);
        Handle([&] { MainPageControlChange(ui.MainPageControl); });
    });
    connect(ui.LaunchButton, &QPushButton::clicked, this,
            [this] { Handle([&] { LaunchButtonClick(ui.LaunchButton); }); });
    // Close goes straight to QWidget::close, with no Handle around it.
    connect(ui.CloseButton, &QPushButton::clicked, this, &QWidget::close);
    connect(ui.DefaultButton, &QPushButton::clicked, this,
            [this] { Handle([&] { DefaultButtonClick(ui.DefaultButton); }); });
    connect(ui.AboutButton, &QPushButton::clicked, this,
            [this] { Handle([&] { AboutButtonClick(ui.AboutButton); }); });
}

// The size is settled before any page is built, from what the pages will need at
// the window's font: the window is its designed size, or larger in proportion
// where the font needs more room. Only where that would not fit on the screen is
// the font made smaller.
void TVexlorKitMainForm::SettleSize()
{
    // Each pass measures every page at the current font. When the resulting size does not fit on
    // the screen, the font shrinks and the loop measures again. With room 1000x700 and a size of
    // 1200x900, fits is min(0.833, 0.778) = 0.778, and a 10 pt font becomes floor(10 × 0.778 × 4)
    // / 4 = 7.75 pt.
    QFont font = this->font();
    // The frame allowance is taken off first, so the fit test compares the window with what is
    // left of the screen's free area.
    const QSize room = screen()->availableGeometry().size() - FrameAllowance;
    QSize size;
    for (;;) {
        // The metrics are rebuilt from this pass's font. BuildItem and the page builders read them
        // later, so the pages come out at the font that fitted.
        metrics_ = std::make_unique<FormMetrics>(font);
        // The strip's height is set before measuring so that totalMinimumSize includes it.
        ui.ButtonPanel->setFixedHeight(std::max(ButtonStripHeight, metrics_->RowHeight() + 8));
        QSize need(0, 0);
        for (const PageRow &row : Pages)
            need = need.expandedTo(PageSize(row.page, *metrics_));
        // Every sheet gets the same need, so whichever tab is shown, the window holds the largest
        // page.
        for (const PageRow &row : Pages)
            static_cast<PageSheet *>(ui.*row.sheet.pointer)->SetNeed(need);
        // Drops the cached sizes so the minimum below reflects the new needs and font.
        layout()->invalidate();
        const QSize least = layout()->totalMinimumSize();
        // The scale is at least 1, so the window never goes below DesignedSize. It grows by
        // whichever of width or height needs more.
        const double scale = std::max({1.0, double(least.width()) / DesignedSize.width(),
                                       double(least.height()) / DesignedSize.height()});
        size = QSize(int(std::ceil(DesignedSize.width() * scale)), int(std::ceil(DesignedSize.height() * scale)));
        const double fits = std::min(double(room.width()) / size.width(), double(room.height()) / size.height());
        // Stops when the window fits or the font is already at 6 pt. At that floor the size is
        // kept even where it exceeds the room.
        if (fits >= 1 || font.pointSizeF() <= 6)
            break;
        // Scales the point size by fits and rounds it down to a quarter point, never below 6.
        font.setPointSizeF(std::max(6.0, std::floor(font.pointSizeF() * fits * 4) / 4));
        // Sets the window's font, which its widgets inherit, before the next pass measures.
        setFont(font);
    }
    // The window is fixed at the settled size, so the user cannot resize it.
    setFixedSize(size);
}

// built_ keeps one flag per Page, indexed by the enumerator's value.
bool TVexlorKitMainForm::IsBuilt(Page page) const
{
    return built_[std::size_t(page)];
}

void TVexlorKitMainForm::showEvent(QShowEvent *event)
{
    // The page on show is built before the first paint, so it never appears empty. The other pages
    // wait until their tab is chosen.
    EnsurePageBuilt(ui.MainPageControl->currentIndex());
    QWidget::showEvent(event);
    // The window system places the window before it first shows it on the screen.
    if (placeOnShow_)
        windowHandle()->installEventFilter(this);
}

// Turns a tab index into a Page, relying on the tabs being in Pages order. The -1 a tab widget
// reports when it has no current tab, and any index past the pages, are ignored. Each page is
// built at most once.
void TVexlorKitMainForm::EnsurePageBuilt(int index)
{
    if (index >= 0 && index < PageCount && !built_[std::size_t(index)])
        BuildPage(Page(index));
}

void TVexlorKitMainForm::BuildPage(Page page)
{
    // The flag is set first, so a call that reaches EnsurePageBuilt again while this page is being
    // built does not build it twice.
    built_[std::size_t(page)] = true;
    QWidget *sheet = ui.*PageOf(page).sheet.pointer;
    if (page == Page::User)
        BuildUserPage();
    else if (page == Page::Options)
        BuildOptionsPage();
    else if (page == Page::ReadMe)
        BuildReadMePage();
    else
        BuildBox(PageOf(page).box, sheet);
    // The order matters. Wiring and tab order need the widgets just built. RefreshPage then fills
    // the widgets from the record after the wiring. CheckPaths finds the path marks BuildItem
    // registered.
    WirePage(page);
    ChainTabOrder(page);
    RefreshPage(page);
    CheckPaths();
    // A layout shows what it is given on a page already showing only at the next
    // turn of the event loop, after the page has been painted empty once.
    if (sheet->isVisible())
        for (QWidget *child : sheet->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            child->show();
}

// Columns side by side, each a stack in row order whose captions share one width,
// and the rows that span the width below them.
void TVexlorKitMainForm::BuildBox(Box box, QWidget *holder)
{
    // The same function lays out a page and a group box. Whether the holder is a QGroupBox decides
    // the margins and whether the grid is pinned to the top.
    auto *grid = new QGridLayout(holder);
    const bool page = !qobject_cast<QGroupBox *>(holder);
    grid->setContentsMargins(page ? QMargins(Grid::Spacing, Grid::Spacing, Grid::Spacing, Grid::Spacing)
                                  : Grid::GroupPadding);
    grid->setSpacing(Grid::Spacing);
    if (page)
        grid->setAlignment(Qt::AlignTop);
    const auto columns = GridOf(box);
    int columnCount = 0;
    // Across is -1, so that column never raises the count; columns 0, 1 and 2 give a count of 3.
    for (const auto &[number, column] : columns)
        columnCount = std::max(columnCount, number + 1);
    // Columns of fields that grow share the width; others keep theirs, left.
    const bool grows = page || Grows(box);
    // Pages always share their width. When nothing in a group grows, an extra empty column after
    // the last one takes all the spare width and keeps the real columns at the left.
    for (int column = 0; column < columnCount; ++column)
        grid->setColumnStretch(column, grows ? 1 : 0);
    if (!grows)
        grid->setColumnStretch(columnCount, 1);
    // Items keep their height: extra room stays below them.
    const auto build = [this](const GridItem &item, int captionWidth) {
        QWidget *widget = BuildItem(item, captionWidth);
        widget->setSizePolicy(widget->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        return widget;
    };
    // Row 0 holds the column stacks, and each Across item takes the next row. It spans all
    // columns, or one column when the box has only Across rows.
    int acrossRow = 1;
    for (const auto &[number, column] : columns) {
        // Each column, Across included, gets one caption width for all its items, so the fields of
        // a column start at the same place.
        const int captionWidth = CaptionWidth(column, *metrics_);
        if (number == Across) {
            for (const GridItem &item : column)
                grid->addWidget(build(item, captionWidth), acrossRow++, 0, 1, std::max(1, columnCount));
            continue;
        }
        auto *stack = new QVBoxLayout;
        stack->setSpacing(Grid::Spacing);
        for (const GridItem &item : column)
            stack->addWidget(build(item, captionWidth));
        // AlignTop keeps a short column at the top of its cell when a neighbouring column is
        // taller.
        grid->addLayout(stack, 0, number, Qt::AlignTop);
    }
}

QWidget *TVexlorKitMainForm::BuildItem(const GridItem &item, int captionWidth)
{
    const FormMetrics &metrics = *metrics_;
    // A group item builds its group box and then fills it by calling BuildBox again, so groups
    // nest as deep as GroupBoxes places them.
    if (item.group) {
        QGroupBox *group = Make(ui, item.group->group, new QGroupBox(QString::fromLatin1(item.group->caption)));
        BuildBox(item.group->box, group);
        return group;
    }
    return std::visit(
        [&](const auto &row) -> QWidget * {
            using Row = std::decay_t<decltype(row)>;
            if constexpr (std::is_same_v<Row, PathControl>) {
                QWidget *panel = RowHolder(ui, row.panel);
                ByteLineEdit *edit = Make(ui, row.edit, new ByteLineEdit);
                // The mark is keyed by the row's address in Bindings, a table that lasts as long
                // as the program. CheckPaths walks marks_, so only the paths on built pages are
                // checked.
                marks_[&row] = new PathMark(edit);
                edit->setMinimumWidth(metrics.PathEditWidth());
                edit->setFixedHeight(metrics.RowHeight());
                QPushButton *button = Make(ui, row.button, new QPushButton(BundledIcon("browse"),
                                                                           QStringLiteral("Browse...")));
                button->setAutoDefault(true);
                button->setFixedHeight(metrics.RowHeight());
                QHBoxLayout *layout = RowLayout(panel, true);
                layout->addWidget(Caption(row.caption, captionWidth, edit));
                layout->addWidget(edit, 1);
                layout->addWidget(button);
                return panel;
            } else if constexpr (std::is_same_v<Row, NumberControl>) {
                QWidget *panel = RowHolder(ui, row.panel);
                QLineEdit *edit = Make(ui, row.edit, new QLineEdit);
                edit->setFixedSize(metrics.NumberEditWidth(), metrics.RowHeight());
                // The spinner gets the row's range, step and starting value; for the volume row
                // that is 0 to 15 in steps of 1, starting at 10.
                UpDownSpinner *spinner =
                    Make(ui, row.upDown, new UpDownSpinner(edit, row.min, row.max, row.increment, row.start));
                spinner->setFixedHeight(metrics.RowHeight());
                // The field name drops every colon, so "Initial volume:" becomes "Initial volume".
                spinner->SetFieldName(QString::fromLatin1(row.caption).remove(QLatin1Char(':')));
                // A non-null panel pointer converts to true, so only rows with a panel get
                // padding; the speaker channel rows are bare.
                QHBoxLayout *layout = RowLayout(panel, row.panel.pointer);
                layout->addWidget(Caption(row.caption, captionWidth, edit));
                auto *field = new QHBoxLayout;
                field->setSpacing(0);
                field->addWidget(edit);
                field->addWidget(spinner);
                layout->addLayout(field);
                // The stretch keeps the short edit and its spinner at the left of a wide row.
                layout->addStretch();
                return panel;
            } else if constexpr (std::is_same_v<Row, ComboControl>) {
                QComboBox *box = Make(ui, row.box, new QComboBox);
                for (const char *entry : row.items)
                    box->addItem(QString::fromLatin1(entry));
                // No item is selected until the refresh sets one from the record.
                box->setCurrentIndex(-1);
                box->setFixedHeight(metrics.RowHeight());
                box->setMinimumWidth(metrics.ComboBoxSize(row.items).width());
                // A list with no caption, as the expansion module list is, goes into the grid on
                // its own.
                if (!row.caption)
                    return box;
                QWidget *panel = RowHolder(ui, row.panel);
                QHBoxLayout *layout = RowLayout(panel, row.panel.pointer);
                layout->addWidget(Caption(row.caption, captionWidth, box));
                layout->addWidget(box, 1);
                return panel;
            } else if constexpr (std::is_same_v<Row, CheckControl>) {
                return Make(ui, row.box, new QCheckBox(QString::fromLatin1(row.caption)));
            } else if constexpr (std::is_same_v<Row, RadioGroupControl>) {
                QStringList items;
                for (const char *entry : row.items)
                    items << QString::fromLatin1(entry);
                return Make(ui, row.group, new RadioGroup(QString::fromLatin1(row.caption), items));
            } else if constexpr (std::is_same_v<Row, RadioButtonControl>) {
                QRadioButton *button = Make(ui, row.button, new QRadioButton(QString::fromLatin1(row.caption)));
                // Only a button with a heading is wrapped, with the heading label above it in a
                // holder with no margins. In the Expansion group, "With:" sits over the Mouse
                // button.
                if (!row.heading)
                    return button;
                auto *holder = new QWidget;
                auto *layout = new QVBoxLayout(holder);
                layout->setContentsMargins(QMargins());
                layout->setSpacing(Grid::Spacing);
                layout->addWidget(new QLabel(QString::fromLatin1(row.heading)));
                layout->addWidget(button);
                return holder;
            } else {
                // MemoControl is the only alternative left, so it takes this branch.
                return Make(ui, row.memo, new ByteMemo);
            }
        },
        item.binding->control);
}

// The User page is not laid out by BuildBox. Each of its rows must be a memo, since std::get
// throws std::bad_variant_access for any other kind. Each memo takes the page's spare height under
// its caption.
void TVexlorKitMainForm::BuildUserPage()
{
    QVBoxLayout *page = PageLayout(ui.UserSheet);
    for (const auto &[number, column] : GridOf(PageOf(Page::User).box))
        for (const GridItem &item : column) {
            const auto &row = std::get<MemoControl>(item.binding->control);
            ByteMemo *memo = Make(ui, row.memo, new ByteMemo(ui.UserSheet));
            Memo(memo, row.memo.name, false, QPlainTextEdit::WidgetWidth);
            // Unlike the read-only memos, this editable one wraps at the widget's width and keeps
            // only its vertical scroll bar always on.
            memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            memo->setMinimumHeight(MemoLeastHeight(*metrics_));
            UseMemoFont(memo);
            auto *label = new QLabel(QString::fromLatin1(row.caption));
            label->setBuddy(memo);
            page->addWidget(label);
            page->addWidget(memo, 1);
        }

    // The explanation reads like part of the page: no frame, the page's colour and
    // font, its lines as they are, and no caret.
    ui.Memo2 = Memo(new QPlainTextEdit(ui.UserSheet), "Memo2", true, QPlainTextEdit::NoWrap);
    // The help text is a fixed set of lines, appended one per paragraph.
    for (const char *line : UserHelpLines)
        ui.Memo2->appendPlainText(QString::fromLatin1(line));
    ui.Memo2->document()->setDocumentMargin(HelpDocumentMargin);
    ui.Memo2->setFrameShape(QFrame::NoFrame);
    ui.Memo2->setFocusPolicy(Qt::NoFocus);
    ui.Memo2->setTextInteractionFlags(Qt::NoTextInteraction);
    ui.Memo2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui.Memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui.Memo2->viewport()->setAutoFillBackground(false);
    ui.Memo2->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    // The help's size at its own font fixes its height, so the memo above it takes the rest of the
    // page.
    const QSize help = HelpSize(ui.Memo2->font());
    ui.Memo2->setMinimumWidth(help.width());
    ui.Memo2->setFixedHeight(help.height());
    page->addWidget(ui.Memo2);
}

// The Options page holds one read-only memo under its caption. No binding sits on it, so WirePage
// connects nothing there.
void TVexlorKitMainForm::BuildOptionsPage()
{
    QVBoxLayout *page = PageLayout(ui.OptionsSheet);
    ui.OptionsMemo = Memo(new QPlainTextEdit(ui.OptionsSheet), "OptionsMemo", true, QPlainTextEdit::NoWrap);
    ui.OptionsMemo->setMinimumHeight(MemoLeastHeight(*metrics_));
    UseMemoFont(ui.OptionsMemo);
    auto *label = new QLabel(QString::fromLatin1(OptionsCaption));
    label->setBuddy(ui.OptionsMemo);
    page->addWidget(label);
    page->addWidget(ui.OptionsMemo, 1);
}

void TVexlorKitMainForm::BuildReadMePage()
{
    QVBoxLayout *page = PageLayout(ui.ReadMeSheet);
    // The two halves differ only in captions, members and names, so one loop builds both.
    const struct {
        const char *caption;
        QPushButton *Form::*button;
        const char *buttonName;
        QPlainTextEdit *Form::*memo;
        const char *memoName;
    } halves[] = {
        {ReadMeCaptions[0], &Form::VexlorKitReadMeButton, "VexlorKitReadMeButton", &Form::VexlorKitReadMeMemo,
         "VexlorKitReadMeMemo"},
        {ReadMeCaptions[1], &Form::VexlorReadMeButton, "VexlorReadMeButton", &Form::VexlorReadMeMemo,
         "VexlorReadMeMemo"},
    };
    for (const auto &half : halves) {
        QPushButton *button = ui.*half.button =
            Button(QString::fromLatin1(FullWindowCaption), "fullwindow", half.buttonName);
        button->setFixedHeight(metrics_->RowHeight());
        QPlainTextEdit *memo = ui.*half.memo =
            Memo(new QPlainTextEdit(ui.ReadMeSheet), half.memoName, true, QPlainTextEdit::NoWrap);
        memo->setMinimumHeight(MemoLeastHeight(*metrics_));
        UseMemoFont(memo);
        auto *label = new QLabel(QString::fromLatin1(half.caption));
        label->setBuddy(memo);
        // Each half's heading puts its caption at the left and its full-window button at the
        // right.
        auto *heading = new QHBoxLayout;
        heading->setSpacing(Grid::RowSpacing);
        heading->addWidget(label);
        heading->addStretch();
        heading->addWidget(button);
        page->addLayout(heading);
        page->addWidget(memo, 1);
    }
    // The own read-me text is set once its memo exists; the Vexlor memo is not filled here.
    ui.VexlorKitReadMeMemo->setPlainText(ownReadMe_);
}

void TVexlorKitMainForm::WirePage(Page page)
{
    // Connects each bound control of the page according to its kind. Typed fields get this form as
    // their event filter, and clicked controls commit through Handle.
    VisitPage(page, [this](const auto &row) {
        using Row = std::decay_t<decltype(row)>;
        // Typed text is committed when its control loses the focus; only
        // what the user does raises the other signals, so a refresh from
        // the record commits nothing.
        if constexpr (std::is_same_v<Row, PathControl>) {
            (ui.*row.edit.pointer)->installEventFilter(this);
            // The lambda refers to the row inside Bindings, a table that lives as long as the
            // program.
            connect(ui.*row.button.pointer, &QPushButton::clicked, this,
                    [this, &row] { Handle([&] { Browse(row); }); });
            // A file dropped anywhere on the row is picked as with Browse.
            QFrame *panel = ui.*row.panel.pointer;
            // The start-up directory row takes dropped folders, and every other path row takes
            // files. A drop goes through Pick, just as a Browse choice does.
            auto *drop = new PathDrop(row.edit.pointer == &Form::StartupDirectoryEdit ? DropKind::Folder
                                                                                        : DropKind::File,
                                      [this, &row](const QString &path) { Handle([&] { Pick(row, path); }); },
                                      panel);
            panel->setAcceptDrops(true);
            // The drop filter watches both the panel and the edit, so a drop lands on either.
            panel->installEventFilter(drop);
            (ui.*row.edit.pointer)->installEventFilter(drop);
        } else if constexpr (std::is_same_v<Row, NumberControl>) {
            (ui.*row.edit.pointer)->installEventFilter(this);
        } else if constexpr (std::is_same_v<Row, MemoControl>) {
            (ui.*row.memo.pointer)->installEventFilter(this);
        } else if constexpr (std::is_same_v<Row, CheckControl>) {
            connect(ui.*row.box.pointer, &QCheckBox::clicked, this,
                    [this, &row] { Handle([&] { Commit(row); }); });
        } else if constexpr (std::is_same_v<Row, RadioGroupControl>) {
            connect(ui.*row.group.pointer, &RadioGroup::Clicked, this,
                    [this, &row] { Handle([&] { Commit(row); }); });
        } else if constexpr (std::is_same_v<Row, RadioButtonControl>) {
            connect(ui.*row.button.pointer, &QRadioButton::clicked, this,
                    [this, &row] { Handle([&] { Commit(row); }); });
        } else {
            // activated fires only for the user's choice, not when RefreshPage sets the index.
            connect(ui.*row.box.pointer, &QComboBox::activated, this,
                    [this, &row] { Handle([&] { Commit(row); }); });
        }
    });
    // The read-me buttons are not bindings, so they are wired here directly.
    if (page == Page::ReadMe)
        for (QPushButton *button : {ui.VexlorKitReadMeButton, ui.VexlorReadMeButton})
            connect(button, &QPushButton::clicked, this,
                    [this, button] { Handle([&] { ReadMeButtonClick(button); }); });
}

// The page's controls that take the focus, in tab order.
std::vector<QWidget *> TVexlorKitMainForm::FocusOrder(Page page) const
{
    // The Options and Read Me pages have no bindings, so their focus order is fixed here. Memo2
    // takes no focus and is left out of the User page's order.
    if (page == Page::Options)
        return {ui.OptionsMemo};
    if (page == Page::ReadMe)
        return {ui.VexlorKitReadMeButton, ui.VexlorKitReadMeMemo, ui.VexlorReadMeButton, ui.VexlorReadMeMemo};
    std::vector<QWidget *> order;
    VisitPage(page, [&](const auto &row) {
        using Row = std::decay_t<decltype(row)>;
        if constexpr (std::is_same_v<Row, PathControl>) {
            order.push_back(ui.*row.edit.pointer);
            order.push_back(ui.*row.button.pointer);
        } else if constexpr (std::is_same_v<Row, NumberControl>) {
            order.push_back(ui.*row.edit.pointer);
        } else if constexpr (std::is_same_v<Row, MemoControl>) {
            order.push_back(ui.*row.memo.pointer);
        } else if constexpr (std::is_same_v<Row, CheckControl>) {
            order.push_back(ui.*row.box.pointer);
        } else if constexpr (std::is_same_v<Row, RadioGroupControl>) {
            // Every item of a radio group takes the focus in turn, in list order.
            for (int i = 0; i < (ui.*row.group.pointer)->Count(); ++i)
                order.push_back((ui.*row.group.pointer)->Item(i));
        } else if constexpr (std::is_same_v<Row, RadioButtonControl>) {
            order.push_back(ui.*row.button.pointer);
        } else {
            order.push_back(ui.*row.box.pointer);
        }
    });
    return order;
}

// A page built late takes its place in the focus chain: after the nearest page
// before it that is built, or after the tabs.
void TVexlorKitMainForm::ChainTabOrder(Page page)
{
    // The chain starts from the tab bar, or from the last focus widget of the nearest earlier page
    // that is built. Building Misc when Paths and Video/Sound are built links Misc's first control
    // after Video/Sound's last.
    QWidget *previous = ui.MainPageControl->tabBar();
    for (int index = int(page) - 1; index >= 0; --index)
        if (built_[std::size_t(index)]) {
            previous = FocusOrder(Page(index)).back();
            break;
        }
    for (QWidget *widget : FocusOrder(page)) {
        QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}
