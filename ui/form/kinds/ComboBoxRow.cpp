// Everything about drop-down lists, in one place.
#include "ComboBoxRow.h"

#include "FormMetrics.h"
#include "RowParts.h"
#include "TVexlor.h"

#include <QComboBox>
#include <QHBoxLayout>

namespace Form {

namespace {

class ComboBoxControl final : public ControlOf<ComboBoxSpec, QComboBox> {
public:
    using ControlOf::ControlOf;

    void Wire(const FormHooks &hooks) override
    {
        CommitOnUserChange(widget_, &QComboBox::activated, hooks,
                           [this](TVexlor &record) { (record.*spec_.set)(spec_.toSetting(widget_->currentIndex())); });
    }
    void Refresh(const TVexlor &record) override { widget_->setCurrentIndex(spec_.toIndex(record.*spec_.value)); }
};

class ComboBoxRow final : public RowOf<ComboBoxSpec> {
public:
    using RowOf::RowOf;

    QString LeftCaption() const override { return QString::fromLatin1(spec_.caption); }
    bool GrowsWide() const override { return true; }
    QSize Need(int captionWidth, const FormMetrics &metrics) const override
    {
        const int width = metrics.ComboBoxSize(spec_.items).width();
        return spec_.caption ? FieldRowNeed(spec_.names.panel != nullptr, captionWidth, width, metrics)
                             : QSize(width, metrics.RowHeight());
    }

    // Its own least width is its longest item's: a list never cuts an item.
    std::unique_ptr<BoundControl> Build(int captionWidth, const FormMetrics &metrics) const override
    {
        auto *box = Named(new QComboBox, spec_.names.box);
        for (const char *item : spec_.items)
            box->addItem(QString::fromLatin1(item));
        box->setCurrentIndex(-1);
        box->setFixedHeight(metrics.RowHeight());
        if (!spec_.caption)
            return std::make_unique<ComboBoxControl>(spec_, box, box);
        QWidget *holder = RowHolder(spec_.names.panel);
        FieldRowLayout(holder, spec_.names.panel != nullptr, LeftCaption(), captionWidth, box)->addWidget(box, 1);
        return std::make_unique<ComboBoxControl>(spec_, box, holder);
    }
};

} // namespace

std::shared_ptr<const ControlRow> ComboBoxField(ComboBoxSpec spec)
{
    return std::make_shared<ComboBoxRow>(std::move(spec));
}

} // namespace Form
