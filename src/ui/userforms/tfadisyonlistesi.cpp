/*
 * A read-only list of checks: the TFStdAdo base shows the checks, a source combo above chooses
 * which ones CheckArchiveList supplies, and a lines table with a total label below shows the
 * current check. Changing the source refreshes the view and redraws the lines; moving the grid's
 * current row sets the list's current row and redraws them. m_rules is built from the base's
 * model, so the base must be constructed first, as the member order ensures.
 */
#include "ui/userforms/tfadisyonlistesi.h"

#include "data/messenger.h"

#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kavro {

TFAdisyonListesi::TFAdisyonListesi(TFSDM& system, QWidget* parent)
    : TFStdAdo(system, CheckArchiveList::definition(CheckArchiveList::Source::OpenOnly), parent)
    , m_rules(system, model())
{
    setObjectName(CheckArchiveList::formName());
    setWindowTitle(CheckArchiveList::caption());
    Messenger& m = model().messages();
    auto* layout = qobject_cast<QVBoxLayout*>(listPage()->layout());

    m_source = new QComboBox(listPage());
    m_source->setObjectName(QStringLiteral("CBKaynak"));
    for (const QString& caption : CheckArchiveList::sourceCaptions())
        m_source->addItem(m.translate(caption));
    // The index is cast straight to a Source, so the captions must come in the enum's order.
    connect(m_source, &QComboBox::currentIndexChanged, this, [this](int index) {
        // A cleared combo reports -1.
        if (index < 0)
            return;
        m_rules.setSource(static_cast<CheckArchiveList::Source>(index));
        refreshView();
        showLines();
    });

    // Five columns, one per cell that showLines fills.
    m_lines = new QTableWidget(0, 5, listPage());
    m_lines->setObjectName(QStringLiteral("GSatirlar"));
    m_lines->setHorizontalHeaderLabels(
        {m.translate(QStringLiteral("Ürün")), m.translate(QStringLiteral("Adet")),
         m.translate(QStringLiteral("Birim Fiyat")), m.translate(QStringLiteral("Tutar")),
         m.translate(QStringLiteral("Açıklama"))});
    m_lines->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lines->horizontalHeader()->setStretchLastSection(true);
    m_total = new QLabel(listPage());
    m_total->setObjectName(QStringLiteral("LToplam"));
    // Without a vertical layout on the list page the widgets exist but are not placed.
    if (layout) {
        layout->insertWidget(0, m_source);
        layout->addWidget(m_lines);
        layout->addWidget(m_total);
    }
}

void TFAdisyonListesi::opened()
{
    TFStdAdo::opened();
    m_rules.opened();
    if (QItemSelectionModel* selection = listGrid()->selectionModel()) {
        // Dropping earlier connections keeps one handler when opened runs again.
        disconnect(selection, nullptr, this, nullptr);
        connect(selection, &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& current) {
                    // An index past the records leaves the current row, but the lines are still
                    // redrawn.
                    if (current.isValid() && current.row() < model().list().RecordCount())
                        model().list().setCurrentRow(current.row());
                    showLines();
                });
    }
    showLines();
}

void TFAdisyonListesi::showLines()
{
    const QList<CheckArchiveList::Line> lines = m_rules.lines();
    // Resizing first; setItem then replaces any item left in a cell from the check shown before.
    m_lines->setRowCount(int(lines.size()));
    for (int r = 0; r < lines.size(); ++r) {
        const CheckArchiveList::Line& l = lines[r];
        const QStringList cells{l.productName, l.quantity.toShortString(), l.unitPrice.toString(2),
                                l.listAmount.toString(2), l.note};
        for (int c = 0; c < cells.size(); ++c)
            m_lines->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    // The sum comes from the same lines just shown, so table and total agree.
    m_total->setText(CheckArchiveList::totalText(CheckArchiveList::total(lines)));
}

} // namespace kavro
