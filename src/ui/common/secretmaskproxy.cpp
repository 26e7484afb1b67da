/*
 * Passes a source model through unchanged, except for rows whose value column holds a secret. In
 * those rows the value cell shows the mask, and every cell refuses editing.
 */
#include "ui/common/secretmaskproxy.h"

namespace kavro {

SecretMaskProxy::SecretMaskProxy(int valueColumn, SecretTest isSecret, QString mask,
                                 QObject* parent)
    : QIdentityProxyModel(parent)
    , m_column(valueColumn)
    , m_isSecret(std::move(isSecret))
    , m_mask(std::move(mask))
{
}

bool SecretMaskProxy::isSecretRow(int row) const
{
    // With no source, a negative column or no test, no row is secret.
    if (!sourceModel() || m_column < 0)
        return false;
    const QModelIndex value = sourceModel()->index(row, m_column);
    // The test sees the raw EditRole value from the source, never the mask.
    return m_isSecret && m_isSecret(sourceModel()->data(value, Qt::EditRole).toString());
}

QVariant SecretMaskProxy::data(const QModelIndex& index, int role) const
{
    // Only display, edit and tooltip text are masked; other roles of the cell pass through
    // unchanged.
    if (index.isValid() && index.column() == m_column &&
        (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::ToolTipRole) &&
        isSecretRow(index.row()))
        return m_mask;
    return QIdentityProxyModel::data(index, role);
}

Qt::ItemFlags SecretMaskProxy::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QIdentityProxyModel::flags(index);
    if (index.isValid() && isSecretRow(index.row()))
        f &= ~Qt::ItemIsEditable;
    return f;
}

bool SecretMaskProxy::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (index.isValid() && isSecretRow(index.row()))
        return false;
    return QIdentityProxyModel::setData(index, value, role);
}

} // namespace kavro
