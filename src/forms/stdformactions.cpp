/*
 * Implements StdFormModel's record actions over its list dataset. Each action first checks
 * read-only mode and the applied rights, then posts, cancels or appends on the list. It then
 * either switches m_page between the list and the record page or closes the form with a result
 * code. Questions and refusals go through m_messages in translated form. remove deletes all chosen
 * rows in one transaction after checking references, and duplicate copies a row's values into a
 * new one.
 */
#include "data/configstore.h"
#include "data/dberror.h"
#include "data/interaction.h"
#include "data/messenger.h"
#include "data/systemdatamodule.h"
#include "data/transaction.h"
#include "data/userrefusal.h"
#include "forms/stdformmodel.h"

#include <algorithm>

// The record actions of the standard form: add, edit, delete, duplicate,
// save, cancel, select and close, with their questions and refusals.
namespace kavro {

namespace {

const QString kNoRecord = QStringLiteral("Kayıt Yok!");
const QString kReadOnly = QStringLiteral("Sadece Okuma Modu Aktif");
const QString kNoRight = QStringLiteral("Bu İşlemi Yapmak İçin Yetkiniz Yok !");

// Forms whose Ctrl+Insert does not save and start another record.
const QStringList kNoSaveAndAppend = {QStringLiteral("FAdisyon"), QStringLiteral("FMuhFisi"),
                                      QStringLiteral("FStokFis"), QStringLiteral("FFaturaT"),
                                      QStringLiteral("FSiparis"), QStringLiteral("FUretimTalep")};

} // namespace

// Returns true, after the message, only when rights are applied and the action is not allowed;
// with no rights applied every action passes.
bool StdFormModel::refuse(bool allowed)
{
    if (!m_rights.applied || allowed)
        return false;
    m_messages.ShowInfo(translate(kNoRight));
    return true;
}

// Returns the indices to copy from `row`, using upper-cased names. A first field such as STOKID is
// skipped because it contains ID, while a later GRUPID is copied. Null values, fields outside the
// table and auto-increment fields are also left out.
QList<int> StdFormModel::copiedFields(const QList<DDSetField>& fields, const QVariantList& row)
{
    QList<int> out;
    for (int i = 0; i < fields.size(); ++i) {
        const DDSetField& f = fields[i];
        const QString name = f.name.toUpper();
        // A copy is a new record: it gets its own id, and never someone's
        // password or keypad code.
        if (!f.inTable || row.value(i).isNull() || name == QLatin1String("ID") ||
            name.contains(QLatin1String("OTOID")) || f.isAutoIncrement() ||
            (i == 0 && name.contains(QLatin1String("ID"))) || isSecretColumn(name))
            continue;
        out << i;
    }
    return out;
}

// Returns the dataset index of the first required field that is null or only blanks (" " counts as
// empty), or -1. Blank names and names the dataset lacks are ignored.
int StdFormModel::missingRequired(const TDDSet& dataset, const QStringList& required)
{
    for (QString name : required) {
        name = name.trimmed();
        const int i = name.isEmpty() ? -1 : dataset.fieldIndex(name);
        if (i < 0)
            continue;
        const QVariant v = dataset.value(i);
        if (v.isNull() || v.toString().trimmed().isEmpty())
            return i;
    }
    return -1;
}

bool StdFormModel::checkRequired()
{
    const int missing = missingRequired(*m_list, m_required);
    if (missing < 0)
        return true;
    const DDSetField& f = m_list->fields()[missing];
    const FormColumn* column = columns().find(f.name);
    // A column override's label is preferred to the field's own label in the warning.
    const QString label = column ? column->label() : f.label();
    m_messages.ShowWarning(
        label + translate(QStringLiteral(" Alanı Doldurulması Zorunludur. "
                                         "Lütfen Kaydetmeden Önce Bu Alanı Doldurunuz")));
    return false;
}

bool StdFormModel::postPending()
{
    // With no row being edited there is nothing to post, and this counts as success.
    if (!m_list->isEditing())
        return true;
    if (!checkRequired())
        return false;
    try {
        m_list->Post();
    } catch (const UserRefusal& r) {
        m_messages.ShowWarning(r.message());
        return false;
    } catch (const DbError& e) {
        m_messages.ShowInfo(
            translate(QStringLiteral("Kayıt yapılamadı, Tekrar Deneyiniz. Sebeb :")) + e.message());
        // By default ("1") a failed save cancels the edit and reads the list again, so the typed
        // values are dropped.
        if (m_sys.config().readSwitch(QStringLiteral("StdForm"),
                                      QStringLiteral("Kaydetme Hatasında Table Refresh Et"),
                                      QStringLiteral("1"))) {
            m_list->Cancel();
            try {
                m_list->ReopenDataSet();
            } catch (const DbError& again) {
                m_messages.ShowError(again.message());
            }
        }
        return false;
    }
    // After a successful post, the first field's text is kept as the picked key, so a selection
    // form can return the new row.
    if (m_list->currentRow() >= 0)
        m_pickedKey = m_list->text(m_list->fields()[0].name);
    return true;
}

void StdFormModel::finishRecord()
{
    // In a non-zero mode or as a selection form, a finished record closes the form with ResultOk;
    // a plain form goes back to the list.
    if (m_mode != 0 || m_selection)
        closeForm(ResultOk);
    else
        m_page = FormPage::List;
}

void StdFormModel::closeForm(int result)
{
    m_result = result;
    m_closed = true;
    // Cancel comes before Close, so an unsaved edit is dropped rather than posted.
    m_list->Cancel();
    m_list->Close();
}

bool StdFormModel::setValue(const QString& field, const QVariant& value)
{
    if (readOnly()) {
        m_messages.ShowInfo(translate(kReadOnly));
        return false;
    }
    try {
        // The edit right is checked only when the row is not yet in edit mode; later values on the
        // same edit pass without the check.
        if (!m_list->isEditing()) {
            if (refuse(m_rights.edit) || !m_list->Edit())
                return false;
        }
        m_list->setValue(field, value);
    } catch (const DbError& e) {
        m_messages.ShowWarning(e.message());
        return false;
    }
    return true;
}

bool StdFormModel::add()
{
    if (readOnly()) {
        m_messages.ShowInfo(translate(kReadOnly));
        return false;
    }
    if (refuse(m_rights.add))
        return false;
    // The question is asked only for a modified edit on the record page; any other pending edit is
    // discarded by the Cancel below.
    if (m_page == FormPage::Record && m_list->isEditing() && m_list->Modified()) {
        if (!m_messages.AskConfirm(translate(QStringLiteral(
                "Girdiğiniz bilgiler kaydedilerek yeni bir kayıt açılacaktır. Emin misiniz?"))))
            return false;
        if (!postPending())
            return false;
    }
    m_lastOperation = QStringLiteral("EKLE");
    try {
        m_list->Cancel();
        // A dataset that refuses to append is reported as read-only.
        if (!m_list->Append()) {
            m_messages.ShowInfo(translate(kReadOnly));
            return false;
        }
    } catch (const DbError& e) {
        m_messages.ShowError(e.message());
        return false;
    }
    m_page = FormPage::Record;
    return true;
}

bool StdFormModel::edit()
{
    if (!m_list->Active() || m_list->IsEmpty()) {
        m_messages.ShowInfo(translate(kNoRecord));
        return false;
    }
    // Without the right (or read-only) the record page only shows the row.
    if (!readOnly() && (!m_rights.applied || m_rights.edit))
        m_list->Edit();
    m_page = FormPage::Record;
    return true;
}

bool StdFormModel::remove(QList<int> rows)
{
    if (readOnly()) {
        m_messages.ShowInfo(translate(kReadOnly));
        return false;
    }
    if (refuse(m_rights.remove))
        return false;
    m_list->Cancel(); // a new row not yet saved is simply dropped
    if (!m_list->Active() || m_list->IsEmpty()) {
        m_messages.ShowInfo(translate(kNoRecord));
        return false;
    }
    m_lastOperation = QStringLiteral("SIL");
    // With no rows given, the current row is used; if that is -1 it is filtered out below, and the
    // call returns false without asking.
    if (rows.isEmpty())
        rows << m_list->currentRow();
    // Rows are sorted descending, then duplicates and out-of-range rows are dropped, so each
    // delete leaves the positions of the rows still to go unchanged. For example, [2,5,2,9] with 6
    // records becomes [5,2].
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [this](int r) { return r < 0 || r >= m_list->RecordCount(); }),
               rows.end());
    if (rows.isEmpty())
        return false;
    if (!m_messages.AskYesNo(
            QString::number(rows.size()) + QLatin1Char(' ') +
            translate(QStringLiteral("Adet Seçili Kayıt Silinecektir. Emin misiniz ? "))))
        return false;

    // All the rows go, or none: a row that others still refer to stops the
    // whole delete, and the list is read again as it stands.
    TNorvaneDB& db = m_list->connection();
    QString refusal;
    QString failure;
    {
        Transaction tx(db);
        try {
            for (int row : rows) {
                // The current row is moved first so the valueOf lambda reads this row's values.
                m_list->setCurrentRow(row);
                const QString referring = RecordReferences::referringTable(
                    db, m_list->TableNameFind(),
                    [this](const QString& name) {
                        return m_list->hasField(name) ? m_list->value(name) : QVariant();
                    },
                    m_def.references);
                // The first referring table ends the loop without a commit.
                if (!referring.isEmpty()) {
                    refusal = RecordReferences::refusal(referring);
                    break;
                }
                m_list->Delete();
            }
            if (refusal.isEmpty())
                tx.commit();
        } catch (const DbError& e) {
            // For a key the engine enforces, the referring tables come from its catalogue; the
            // list may be empty.
            if (RecordReferences::isForeignKeyViolation(e)) {
                const QStringList tables =
                    RecordReferences::declaredReferrers(db, m_list->TableNameFind());
                refusal = RecordReferences::refusal(tables.join(QStringLiteral(", ")));
            } else {
                failure = e.message();
            }
        } catch (const UserRefusal& r) {
            refusal = r.message();
        }
    }
    if (refusal.isEmpty() && failure.isEmpty())
        return true;
    try {
        m_list->ReopenDataSet();
    } catch (const DbError& e) {
        m_messages.ShowError(e.message());
    }
    if (!refusal.isEmpty())
        m_messages.ShowWarning(translate(refusal));
    else
        m_messages.ShowError(failure);
    return false;
}

bool StdFormModel::duplicate()
{
    if (readOnly()) {
        m_messages.ShowInfo(translate(kReadOnly));
        return false;
    }
    if (refuse(m_rights.duplicate))
        return false;
    if (!m_list->Active() || m_list->IsEmpty()) {
        m_messages.ShowInfo(translate(kNoRecord));
        return false;
    }
    // A modified edit is saved first so the copy takes saved values; an unmodified one is simply
    // cancelled.
    if (m_list->isEditing() && m_list->Modified() && !postPending())
        return false;
    m_list->Cancel();
    // The values are taken before Append, which moves the dataset onto the new row.
    QVariantList row;
    for (int i = 0; i < m_list->FieldCount(); ++i)
        row << m_list->value(i);
    const QList<int> copied = copiedFields(m_list->fields(), row);
    m_lastOperation = QStringLiteral("COGALT");
    try {
        if (!m_list->Append()) {
            m_messages.ShowInfo(translate(kReadOnly));
            return false;
        }
        // Only the chosen fields are set; the others keep what Append gives the new row.
        for (int i : copied)
            m_list->setValue(i, row[i]);
    } catch (const DbError& e) {
        m_messages.ShowError(e.message());
        return false;
    }
    m_page = FormPage::Record;
    return true;
}

bool StdFormModel::save()
{
    if (!postPending())
        return false;
    finishRecord();
    return true;
}

bool StdFormModel::saveAndAppend()
{
    // Works only on the record page and not on the listed forms; it returns false without a
    // message.
    if (m_page != FormPage::Record ||
        kNoSaveAndAppend.contains(m_def.formName, Qt::CaseInsensitive))
        return false;
    if (!postPending())
        return false;
    return add();
}

bool StdFormModel::cancel()
{
    if (m_list->isEditing() && m_list->Modified()) {
        const QString caption = translate(QStringLiteral("Kaydetmeden Çıkıyorsunuz !"));
        const QString text =
            translate(QStringLiteral("Yaptığınız değişiklikler kaydedilmeyecek ! Emin misiniz ?"));
        // With an interaction available, the question also gets its caption; otherwise it falls
        // back to the plain confirmation.
        Interaction* ui = m_messages.interaction();
        if (!(ui ? ui->askConfirm(caption, text) : m_messages.AskConfirm(text)))
            return false;
    }
    m_list->Cancel();
    // Unlike finishRecord, a selection form in mode 0 is not closed here; it returns to the list.
    if (m_mode != 0)
        closeForm(ResultCancel);
    else
        m_page = FormPage::List;
    return true;
}

bool StdFormModel::select()
{
    // On a form that is not for selecting, the action only returns to the list.
    if (!m_selection) {
        m_page = FormPage::List;
        return false;
    }
    if (!m_list->Active() || m_list->IsEmpty()) {
        m_messages.ShowInfo(translate(kNoRecord));
        return false;
    }
    m_list->Cancel();
    // The key handed back is the text of the first field of the current row.
    m_pickedKey = m_list->text(m_list->fields()[0].name);
    closeForm(ResultPicked);
    return true;
}

bool StdFormModel::close()
{
    // A form already closed, such as by a save or a pick, closes again without asking.
    if (m_closed)
        return true;
    if (m_list->isEditing() && m_list->Modified() &&
        !m_messages.AskConfirm(
            translate(QStringLiteral("Kaydetmeden kapatıyorsunuz. Emin misiniz?"))))
        return false;
    try {
        // A result set earlier is kept; otherwise the form closes as cancelled.
        closeForm(m_result == NoResult ? ResultCancel : m_result);
    } catch (const DbError& e) {
        m_messages.ShowError(e.message() + translate(QStringLiteral(" : Table Kapatılamıyor")));
    }
    m_messages.ShowStatus(QString(), 0);
    return true;
}

bool StdFormModel::escape()
{
    // On the list, Escape closes the form. On the record page in a non-zero mode it cancels an
    // edit or else closes. In mode 0 it cancels an edit or else returns to the list.
    if (m_page == FormPage::List)
        return close();
    if (m_mode != 0)
        return m_list->isEditing() ? cancel() : close();
    if (m_list->isEditing())
        return cancel();
    m_page = FormPage::List;
    return true;
}

} // namespace kavro
