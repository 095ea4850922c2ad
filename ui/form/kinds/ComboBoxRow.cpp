// Everything about drop-down lists, in one place.
#include "ui/form/kinds/ComboBoxRow.h"

#include "ui/form/FormMetrics.h"
#include "ui/form/RowParts.h"
#include "settings/TVexlor.h"

#include <QComboBox>
#include <QHBoxLayout>

namespace Form {

namespace {

// The list's position and the stored number are kept apart: the row's toSetting turns an index
// into a value and toIndex turns a value back, so item order need not match the stored numbers.
class ComboBoxControl final : public ControlOf<ComboBoxRow, QComboBox> {
public:
    using ControlOf::ControlOf;

    void Wire(const FormHooks &hooks) override
    {
        // activated is raised when the user picks an item, even the one already picked, and not by
        // the setCurrentIndex in Refresh.
        CommitOnUserChange(widget_, &QComboBox::activated, hooks,
                           [this](TVexlor &record) { record.Set(row_.value, row_.toSetting(widget_->currentIndex())); });
    }
    // A stored value for which toIndex gives -1 leaves the list showing no item.
    void Refresh(const TVexlor &record) override { widget_->setCurrentIndex(row_.toIndex(record.*row_.value)); }
};

class ComboBoxKind final : public RowOf<ComboBoxRow> {
public:
    using RowOf::RowOf;

    QString LeftCaption() const override { return QString::fromLatin1(row_.caption); }
    bool GrowsWide() const override { return true; }
    QSize Need(int captionWidth, const FormMetrics &metrics) const override
    {
        const int width = metrics.ComboBoxSize(row_.items).width();
        // With a caption the list's width sits inside a field row with the caption column and any
        // frame; without one the list stands alone, one row high.
        return row_.caption ? FieldRowNeed(row_.names.panel != nullptr, captionWidth, width, metrics)
                             : QSize(width, metrics.RowHeight());
    }

    // Its own least width is its longest item's: a list never cuts an item.
    std::unique_ptr<BoundControl> Build(int captionWidth, const FormMetrics &metrics) const override
    {
        auto *box = Named(new QComboBox, row_.names.box);
        for (const char *item : row_.items)
            box->addItem(QString::fromLatin1(item));
        // Adding the first item selected it; clearing that leaves the list blank until Refresh
        // sets it from the record.
        box->setCurrentIndex(-1);
        box->setFixedHeight(metrics.RowHeight());
        if (!row_.caption)
            return std::make_unique<ComboBoxControl>(row_, box, box);
        QWidget *holder = RowHolder(row_.names.panel);
        // Stretch 1 lets the list take the width the row gains, as GrowsWide says it may.
        FieldRowLayout(holder, row_.names.panel != nullptr, LeftCaption(), captionWidth, box)->addWidget(box, 1);
        return std::make_unique<ComboBoxControl>(row_, box, holder);
    }
};

} // namespace

std::shared_ptr<const ControlRow> ComboBoxField(ComboBoxRow row)
{
    return std::make_shared<ComboBoxKind>(std::move(row));
}

} // namespace Form
