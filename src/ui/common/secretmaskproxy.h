#pragma once

#include <QIdentityProxyModel>

#include <functional>

namespace kavro {

// Shows a grid's model with the cells that hold a secret masked and locked:
// a row counts as secret when the value of one column passes the test.
class SecretMaskProxy : public QIdentityProxyModel
{
    Q_OBJECT

public:
    using SecretTest = std::function<bool(const QString& value)>;

    SecretMaskProxy(int valueColumn, SecretTest isSecret, QString mask, QObject* parent = nullptr);

    void setValueColumn(int column) { m_column = column; }
    bool isSecretRow(int row) const;

    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    int m_column;
    SecretTest m_isSecret;
    QString m_mask;
};

} // namespace kavro
