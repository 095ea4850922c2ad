// Everything about single radio buttons, in one place.
#include "ui/form/kinds/RadioButtonRow.h"

#include "ui/form/FormGrid.h"
#include "ui/form/FormMetrics.h"
#include "ui/widgets/RadioButtonSet.h"
#include "ui/form/RowParts.h"
#include "settings/TVexlor.h"

#include <QEvent>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Form {

namespace {

// The heading of radio buttons: its access key leads to the checked one and
// leaves it as it is. A label whose buddy is a button clicks the button a moment
// later, which would check it again after an arrow key had moved the check on.
class Heading final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::Shortcut || !buddy())
            return QLabel::event(event);
        buddy()->setFocus(Qt::ShortcutFocusReason);
        window()->setAttribute(Qt::WA_KeyboardFocusChange);
        return true;
    }
};

class RadioButtonControl final : public ControlOf<RadioButtonRow, QRadioButton> {
public:
    RadioButtonControl(const RadioButtonRow &row, QRadioButton *button, QWidget *holder, QLabel *heading = nullptr)
        : ControlOf(row, button, holder), heading_(heading)
    {
    }

    // Once its page is built, the button joins the other radio buttons of its box:
    // one of them is checked, and they are one Tab stop, where a heading's access
    // key leads. A button stands for its value when checked and for the other when
    // not.
    void Wire(const FormHooks &hooks) override
    {
        RadioButtonSet *set = RadioButtonSet::Of(Holder()->parentWidget());
        if (heading_)
            QObject::connect(set, &RadioButtonSet::tabStopPlaced, heading_,
                             [heading = heading_](QAbstractButton *stop) { heading->setBuddy(stop); });
        set->Add(widget_, row_.valueWhenChecked);
        CommitOnUserChange(widget_, &QRadioButton::clicked, hooks, [this](TVexlor &record) {
            record.Set(row_.value, widget_->isChecked() ? row_.valueWhenChecked : 1 - row_.valueWhenChecked);
        });
    }
    void Refresh(const TVexlor &record) override { widget_->setChecked(record.*row_.value == row_.valueWhenChecked); }

private:
    QLabel *heading_;
};

class RadioButtonKind final : public RowOf<RadioButtonRow> {
public:
    using RowOf::RowOf;

    QSize Need(int, const FormMetrics &metrics) const override
    {
        QSize size = metrics.RadioButtonSize(QString::fromLatin1(row_.caption));
        if (row_.heading)
            size = {std::max(size.width(), metrics.LabelWidth(QString::fromLatin1(row_.heading))),
                    size.height() + Grid::Spacing + metrics.LabelHeight()};
        return size;
    }

    std::unique_ptr<BoundControl> Build(int, const FormMetrics &) const override
    {
        auto *button = Named(new QRadioButton(QString::fromLatin1(row_.caption)), row_.name);
        if (!row_.heading)
            return std::make_unique<RadioButtonControl>(row_, button, button);
        auto *holder = new QWidget;
        auto *layout = new QVBoxLayout(holder);
        layout->setContentsMargins(QMargins());
        layout->setSpacing(Grid::Spacing);
        auto *heading = new Heading(QString::fromLatin1(row_.heading));
        layout->addWidget(heading);
        layout->addWidget(button);
        return std::make_unique<RadioButtonControl>(row_, button, holder, heading);
    }
};

} // namespace

std::shared_ptr<const ControlRow> RadioButtonField(RadioButtonRow row)
{
    return std::make_shared<RadioButtonKind>(row);
}

} // namespace Form
