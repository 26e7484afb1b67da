/*
 * Answers per-form rights questions from USERD rows. When a code has no row for a form, the
 * session's user level decides instead. rightsRows is the only reader: it narrows rows in SQL and
 * then keeps only the rows whose code and form CodeMatch::same accepts, so callers get just the
 * requested right columns. canDo backs CanList, CanEdit and CanSelect, and CheckShowFormModal
 * turns those into a decision to show a form. ApplyFormRights reads every action column plus the
 * form's separate " Menu" row for popup items.
 */
#include "data/userrights.h"

#include "data/codematch.h"
#include "data/dberror.h"
#include "data/messenger.h"
#include "data/norvanedb.h"
#include "data/programfolder.h"
#include "data/sessionvalues.h"
#include "data/startupoptions.h"
#include "data/textcodec.h"
#include "data/userrefusal.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

namespace kavro {

namespace {

// SQL Server stores a true flag as 1, the embedded Jet files as -1.
bool isTrue(const QVariant& v)
{
    // A null column counts as not granted, so a right left unset gives nothing.
    if (v.isNull())
        return false;
    // Both stored forms of true are accepted: 1 and -1 give true, while 0 or 2 give false.
    const int n = v.toInt();
    return n == 1 || n == -1;
}

// Appended to a form caption to name the USERD row that holds that form's popup menu item rights.
const QString kMenuSuffix = QStringLiteral(" Menu");

} // namespace

UserRights::UserRights(TNorvaneDB& db, Messenger& messages, const SessionValues& session,
                       const StartupOptions& options, const ProgramFolder& folder)
    : m_db(db)
    , m_messages(messages)
    , m_session(session)
    , m_options(options)
    , m_folder(folder)
{
}

// The list is built once on the first call. Its order maps popup menu item i to column i.
const QStringList& UserRights::rightColumns()
{
    static const QStringList columns{
        QStringLiteral("LISTE"),  QStringLiteral("EKLE"),  QStringLiteral("YENILE"),
        QStringLiteral("SIL"),    QStringLiteral("SEC"),   QStringLiteral("COGALT"),
        QStringLiteral("YAZDIR"), QStringLiteral("DETAY"), QStringLiteral("RAPOR")};
    return columns;
}

QList<QVariantList> UserRights::rightsRows(const QString& code, const QString& form,
                                           const QStringList& columns)
{
    // The SQL fragments only narrow the rows. The final match is made on the fetched rows by
    // CodeMatch::same.
    const CodeMatch::Condition byCode = CodeMatch::candidates(QStringLiteral("KODU"), code);
    const CodeMatch::Condition byForm = CodeMatch::candidates(QStringLiteral("FORM"), form);
    // Column names come from this file only.
    const QString sql = QStringLiteral("SELECT KODU,FORM,%1 FROM USERD WHERE %2 AND %3 "
                                       "ORDER BY USERDID")
                            .arg(columns.join(QLatin1Char(',')), byCode.sql, byForm.sql);
    QList<QVariantList> out;
    // Each row is taken by value so it can be trimmed before it is kept.
    for (QVariantList row : m_db.query(sql, byCode.params + byForm.params).rows()) {
        if (CodeMatch::same(row.value(0).toString(), code) &&
            CodeMatch::same(row.value(1).toString(), form)) {
            // Dropping KODU and FORM leaves index 0 on the first requested column, in the order of
            // `columns`.
            row.remove(0, 2);
            out << row;
        }
    }
    return out;
}

bool UserRights::canDo(const QString& group, const QString& form, const QString& column,
                       int levelAbove, const QString& statusText)
{
    // The caption is registered before the rights are read, so it reaches the form list even when
    // the read fails.
    RegisterFormName(form);
    bool allowed = false;
    try {
        const QList<QVariantList> rows = rightsRows(group, form, {column});
        // With no row, the level must exceed levelAbove. CanEdit passes 2, so level 3 and up may
        // edit. CanList passes 0, so any level above 0 may list.
        if (rows.isEmpty()) {
            allowed = m_session.userLevel > levelAbove;
        } else {
            // A row for the form decides, whatever the level.
            bool granted = false;
            // When several rows match, one true value among them grants the right.
            for (const QVariantList& row : rows)
                granted = granted || isTrue(row.value(0));
            // An empty group never gets a right from a row, even from a granting one.
            allowed = !group.isEmpty() && granted;
        }
    } catch (const DbError& e) {
        // A right that cannot be read is not given.
        m_messages.ReportError(e.message());
        // This returns before the status text, so a failed read shows only the error.
        return false;
    }
    // CanSelect passes an empty text, so it leaves the status line alone.
    if (!statusText.isEmpty())
        m_messages.ShowStatus(group + QStringLiteral(" İçin ") + form + statusText, 0);
    return allowed;
}

bool UserRights::CanList(const QString& group, const QString& form)
{
    return canDo(group, form, QStringLiteral("LISTE"), 0,
                 QStringLiteral(" Formunda Listeleme Yetkisi Kontrol Edildi"));
}

bool UserRights::CanEdit(const QString& group, const QString& form)
{
    return canDo(group, form, QStringLiteral("YENILE"), 2,
                 QStringLiteral(" Formunda Yenileme Yetkisi Kontrol Edildi"));
}

bool UserRights::CanSelect(const QString& group, const QString& form)
{
    return canDo(group, form, QStringLiteral("SEC"), 2, QString());
}

FormRights UserRights::ApplyFormRights(const QString& code, const QString& form, int popupItems)
{
    FormRights r;
    // One true entry is added per popup item before security is checked. With security off, every
    // item stays enabled and applied stays false.
    for (int i = 0; i < popupItems; ++i)
        r.menuItems << true;
    if (!m_options.securityActive)
        return r;
    r.applied = true;
    m_messages.ShowStatus(QStringLiteral("User : ") + code + QStringLiteral("    Form : ") + form +
                              QStringLiteral("  ve  ") + form + QStringLiteral(" Menu "),
                          0);
    const int level = m_session.userLevel;
    try {
        // The column order here fixes the indices read below: EKLE is 0 and DETAY is 7. This
        // differs from rightColumns, where DETAY comes before RAPOR.
        const QList<QVariantList> rows =
            rightsRows(code, form,
                       {QStringLiteral("EKLE"), QStringLiteral("YENILE"), QStringLiteral("SIL"),
                        QStringLiteral("SEC"), QStringLiteral("COGALT"), QStringLiteral("YAZDIR"),
                        QStringLiteral("RAPOR"), QStringLiteral("DETAY")});
        if (!rows.isEmpty()) {
            // Only the first matching row, in USERDID order, decides. canDo instead combines all
            // rows.
            const QVariantList& row = rows.first();
            r.add = isTrue(row.value(0));
            r.edit = isTrue(row.value(1));
            r.remove = isTrue(row.value(2));
            r.select = isTrue(row.value(3));
            r.duplicate = isTrue(row.value(4));
            r.print = isTrue(row.value(5));
            r.report = isTrue(row.value(6));
            r.detail = isTrue(row.value(7));
        } else {
            // Without a row, level 2 may add, select, duplicate, print, report and see detail.
            // Level 3 may also edit, and level 4 may also remove.
            r.add = level > 1;
            r.edit = level > 2;
            r.remove = level > 3;
            r.select = r.duplicate = r.print = r.report = r.detail = level > 1;
        }
        if (popupItems > 0) {
            // The menu row is read with all nine rightColumns. Its values map to popup items by
            // position.
            const QList<QVariantList> menu = rightsRows(code, form + kMenuSuffix, rightColumns());
            // When there is no menu row, every item falls back to level > 1.
            for (int i = 0; i < popupItems; ++i) {
                // Items past the ninth follow the last right (RAPOR).
                r.menuItems[i] =
                    menu.isEmpty() ? level > 1 : isTrue(menu.first().value(std::min(i, 8)));
            }
        }
    } catch (const DbError& e) {
        // Rights that cannot be read are not given.
        m_messages.ReportError(e.message());
        // Every action and menu item is turned off. applied stays true, so the form limits itself.
        r.add = r.edit = r.remove = r.select = r.duplicate = r.print = r.report = r.detail = false;
        for (int i = 0; i < popupItems; ++i)
            r.menuItems[i] = false;
    }
    // readOnly is derived after the catch, so a failed read also leaves the form read-only.
    r.readOnly = !r.edit;
    return r;
}

FormOpenDecision UserRights::CheckShowFormModal(const FormOpenRequest& request)
{
    // The level rule is checked before security, so it holds even with the rights system off.
    // Callers must catch the UserRefusal.
    if (request.userMaintenance && m_session.userLevel < 5)
        throw UserRefusal(
            m_messages.translate(QStringLiteral("Yetki Seviyeniz 4 ten büyük olmalıdır")));
    FormOpenDecision decision;
    // The default decision allows the form.
    if (!m_options.securityActive || !request.rightsChecked)
        return decision;
    const QString group = m_session.userGroup;
    // Any nonzero mode asks for the edit right (YENILE); mode 0 asks for the list right (LISTE).
    decision.allowed =
        request.mode != 0 ? CanEdit(group, request.caption) : CanList(group, request.caption);
    if (!decision.allowed) {
        // A configured noRightsMessage replaces the built text for every form.
        decision.refusal = m_options.noRightsMessage.isEmpty()
                               ? group + QStringLiteral(" Kodlu Grup veya Kullanicinin ") +
                                     request.caption + QStringLiteral(" Formunu Acma Yetkisi Yok")
                               : m_options.noRightsMessage;
    }
    return decision;
}

int UserRights::ShowFormModal(const FormOpenRequest& request, const std::function<int()>& show)
{
    const FormOpenDecision decision = CheckShowFormModal(request);
    if (!decision.allowed) {
        m_messages.ShowInfo(decision.refusal);
        return -1;
    }
    // An allowed form with no `show` callable returns 0. A UserRefusal from the check passes
    // through to the caller.
    return show ? show() : 0;
}

void UserRights::RegisterFormName(const QString& caption)
{
    // Blank captions are never written.
    if (!m_options.formNameCapture || caption.trimmed().isEmpty())
        return;
    try {
        const QString path = m_folder.path(formListFile());
        QByteArray bytes;
        {
            QFile in(path);
            // A file that exists but cannot be opened stops the method without writing. A missing
            // file leaves bytes empty and starts a new list.
            if (in.exists() && !in.open(QIODevice::ReadOnly))
                return;
            if (in.isOpen())
                bytes = in.readAll();
        }
        // This is the encoding of a new or empty file. decode replaces it with the file's own
        // encoding, so the rewrite keeps that encoding.
        TextEncoding encoding = TextEncoding::Utf8;
        const QString text = bytes.isEmpty() ? QString() : TextCodec::decode(bytes, &encoding);
        // The file's line ending is kept: CRLF when any line uses it, otherwise LF.
        const QString eol =
            text.contains(QLatin1String("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
        QStringList lines = text.split(QRegularExpression(QStringLiteral("\r?\n")));
        // A trailing newline splits into a final empty element. It is dropped so the join does not
        // add a blank line.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        for (const QString& line : lines) {
            if (CodeMatch::same(line, caption))
                return;
        }
        lines << caption;
        // QSaveFile replaces the file only on commit, so a failed write leaves the old list in
        // place.
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly))
            return;
        // The trailing eol ends the last line the same way as the others.
        out.write(TextCodec::encode(lines.join(eol) + eol, encoding));
        out.commit();
    } catch (const std::exception&) {
        // The list only helps the rights editor; a form opens without it.
    }
}

} // namespace kavro
