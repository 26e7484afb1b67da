/*
 * Ties a detail dataset to the key of its master's current row. follow reads the key and cancels
 * any pending detail edit. It then reopens the detail, either by binding the key to a kept command
 * text or by rewriting its filter. The OnNewRecord handler installed in the constructor stamps the
 * stored key on new detail rows. readAgain and dataset are helpers for the forms that set up
 * linked datasets.
 */
#include "forms/masterdetaillink.h"

#include "data/ddset.h"
#include "data/userrefusal.h"

namespace kavro {

MasterDetailLink::MasterDetailLink(TDDSet& master, const QString& masterColumn, TDDSet& detail,
                                   const QString& detailColumn)
    : m_master(master)
    , m_masterColumn(masterColumn)
    , m_detail(detail)
    , m_detailColumn(detailColumn)
    , m_ownStatement(!detail.commandText.isEmpty())
{
    // Chains the caller's handler: the key first, so theirs may read it.
    TDDSet::Event own = m_detail.OnNewRecord;
    m_detail.OnNewRecord = [this, own](TDDSet& d) {
        // m_key is what follow last stored, so a new row is refused until follow has seen a master
        // key.
        if (m_key.isNull())
            throw UserRefusal(noMasterText());
        d.setValue(m_detailColumn, m_key);
        if (own)
            own(d);
    };
}

QVariant MasterDetailLink::currentKey() const
{
    if (!m_master.Active() || m_master.IsEmpty() || m_master.state() == TDDSet::dsInsert)
        return {};
    const QVariant v = m_master.value(m_masterColumn);
    // A blank or whitespace-only key counts as no key, like a null.
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return {};
    return v;
}

QVariant MasterDetailLink::key() const
{
    return m_key;
}

void MasterDetailLink::follow()
{
    const QVariant key = currentKey();
    // A pending detail edit is dropped rather than carried over to another master's rows.
    if (m_detail.Active() && m_detail.isEditing())
        m_detail.Cancel();
    m_key = key;
    if (m_ownStatement) {
        // A null key matches no row.
        m_detail.commandParams = {key};
    } else {
        m_detail.eFilter =
            key.isNull() ? QStringLiteral("1=0") : QStringLiteral("%1=?").arg(m_detailColumn);
        m_detail.eFilterParams = key.isNull() ? QVariantList{} : QVariantList{key};
    }
    m_detail.Close();
    m_detail.Open();
}

} // namespace kavro

namespace kavro {

void MasterDetailLink::readAgain(TDDSet& d, const QString& idColumn)
{
    const QVariant id = d.value(idColumn);
    d.ReopenDataSet();
    // Linear scan after the reopen; if the id is gone, the row the reopen left current stays.
    for (int i = 0; i < d.RecordCount(); ++i) {
        if (d.rowValue(i, d.fieldIndex(idColumn)) == id) {
            d.setCurrentRow(i);
            return;
        }
    }
}

std::unique_ptr<TDDSet> MasterDetailLink::dataset(TFSDM& system, const char* table,
                                                  const char* columns, const char* order)
{
    auto d = std::make_unique<TDDSet>(system);
    d->eTableName = QString::fromLatin1(table);
    d->eColumns = QString::fromLatin1(columns);
    d->eOrder = QString::fromLatin1(order);
    return d;
}

} // namespace kavro
