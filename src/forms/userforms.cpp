/*
 * Runs both the user form and the user-group form over the same USER table. The YGRUBU flag tells
 * the two apart, and the Kind fixes which one an instance serves. attach hooks the list dataset's
 * new-record, before-post and before-delete events. From then on every insert, edit and delete
 * passes through newRecord, checkRow and dropRights. The level rules there keep a user from
 * creating, raising or changing anyone who would log in above their own level. The group form also
 * manages the group's rows in USERD through a detail grid and fillGroupRights.
 */
#include "forms/userforms.h"

#include "data/codematch.h"
#include "data/configstore.h"
#include "data/dberror.h"
#include "data/messenger.h"
#include "data/norvanedb.h"
#include "data/passwordhasher.h"
#include "data/programfolder.h"
#include "data/sessionvalues.h"
#include "data/sqldialect.h"
#include "data/sqlresult.h"
#include "data/systemdatamodule.h"
#include "data/textcodec.h"
#include "data/transaction.h"
#include "data/useraccounts.h"
#include "data/userrefusal.h"
#include "data/userrights.h"

#include <QFile>
#include <QRegularExpression>

namespace kavro {

namespace {

constexpr int kHighestLevel = 7;

// Builds strings from the UTF-8 source literals, so the Turkish letters in names and messages are
// kept.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

// The model must exist before attach runs, so m_own is created before m_form refers to it.
UserForms::UserForms(TFSDM& system, Kind kind)
    : m_system(system)
    , m_kind(kind)
    , m_own(std::make_unique<StdFormModel>(system, definition(kind)))
    , m_form(*m_own)
{
    attach();
}

// This variant uses a model owned by the caller, who must keep it alive as long as this object.
UserForms::UserForms(TFSDM& system, Kind kind, StdFormModel& model)
    : m_system(system)
    , m_kind(kind)
    , m_form(model)
{
    attach();
}

void UserForms::attach()
{
    TDDSet& list = m_form.list();
    // The lambdas capture this, so the list's events call back into this object as long as the
    // list exists.
    list.OnNewRecord = [this](TDDSet& row) { newRecord(row); };
    list.BeforePost = [this](TDDSet& row) { checkRow(row); };
    list.BeforeDelete = [this](TDDSet& row) { dropRights(row); };
}

StdFormDefinition UserForms::definition(Kind kind)
{
    StdFormDefinition d;
    // Groups and users are told apart only by YGRUBU. A NULL counts as 0, so such rows show in the
    // user form.
    const bool groups = kind == Kind::Groups;
    d.formName = groups ? s("FUserGrup") : s("FUser");
    d.caption = groups ? groupCaption() : userCaption();
    d.table = s("USER");
    d.baseFilter = {groups ? s("COALESCE(YGRUBU,0)<>0") : s("COALESCE(YGRUBU,0)=0"), {}};
    d.defaultOrder = s("KODU");
    d.searchColumn = s("KODU");
    d.requiredFields = {s("KODU"), s("ADI")};
    d.columnOverrides = {
        {s("KODU"), s("Kodu"), 60, FieldKind::Text},
        {s("ADI"), s("Adı"), 150, FieldKind::Text},
        {s("GOREVI"), s("Görevi"), 100, FieldKind::Text},
        {s("DEPT"), s("Departman"), 80, FieldKind::Text},
        {s("YETKISI"), s("Yetki Seviyesi"), 50, FieldKind::Integer},
        {s("DIL"), s("Dil"), 40, FieldKind::Text},
        {s("GRUBU"), s("Yetki Grubu"), 60, FieldKind::Text},
        {s("SKODU"), s("Çalışabildiği Şubeler"), 100, FieldKind::Text},
        {s("SUBEID"), s("Varsayılan Şube"), 50, FieldKind::Integer},
        {s("DEPOID"), s("Depo"), 50, FieldKind::Integer},
        {s("YGRUBU"), s("Grup Kartı"), 40, FieldKind::Boolean},
    };
    // The password column is marked write-only, so the grid does not show its stored value.
    FormColumn password{s("SIFRESI"), s("Şifresi"), 60, FieldKind::Text};
    password.writeOnly = true;
    d.columnOverrides << password;
    // A group still named by its users cannot go.
    if (groups)
        d.references = {{s("USER"), s("GRUBU"), s("USER"), s("KODU")}};
    return d;
}

bool UserForms::mayOpen()
{
    // Only the user form has a level gate. The group form opens at any level.
    if (m_kind == Kind::Users && m_system.session().userLevel < requiredLevel()) {
        m_system.messages().ShowInfo(m_system.messages().translate(levelRefusal()));
        return false;
    }
    return true;
}

void UserForms::opened()
{
    // The USERD detail is attached only once, on the first open, and is linked by KODU on both
    // sides.
    if (m_kind == Kind::Groups && !m_form.detail())
        m_form.setDetail(s("USERD"), s("KODU"), s("KODU"));
}

bool UserForms::open(int mode, const SqlCondition& filter)
{
    // opened runs only after a successful open, so the detail is never attached to a form that
    // failed to open.
    if (!mayOpen() || !m_form.open(mode, filter))
        return false;
    opened();
    return true;
}

void UserForms::newRecord(TDDSet& row)
{
    // For example, a level-5 user adding a row gets YETKISI 5. The bound also keeps an
    // out-of-range session level within 0 to 7.
    row.setValue(s("YGRUBU"), m_kind == Kind::Groups ? 1 : 0);
    // A new row starts at the level of the person making it, never above.
    row.setValue(s("YETKISI"), qBound(0, m_system.session().userLevel, kHighestLevel));
}

void UserForms::checkRow(TDDSet& row)
{
    Messenger& m = m_system.messages();
    TNorvaneDB& db = m_system.DB();
    const SqlDialect& d = db.dialect();
    const QString code = row.text(s("KODU")).trimmed();
    // The trimmed code is written back and YGRUBU is forced again, so a row cannot be saved under
    // the wrong kind whatever was typed.
    row.setValue(s("KODU"), code);
    row.setValue(s("YGRUBU"), m_kind == Kind::Groups ? 1 : 0);

    const int level = row.value(s("YETKISI")).toInt();
    if (level < 0 || level > kHighestLevel)
        throw UserRefusal(m.translate(s("Yetki Seviyesi 0 ile 7 arasında olmalıdır")));
    // An insert counts as a change even when the level equals the old value, so every new row is
    // checked against the author's level.
    const bool levelChanged =
        row.oldValue(s("YETKISI")).toInt() != level || row.state() == TDDSet::dsInsert;
    const int own = m_system.session().userLevel;
    if (levelChanged && level > own)
        throw UserRefusal(m.translate(levelTooHigh()));
    // Whoever may log in above one's own level is out of one's reach: a
    // new password or group for such a user would be a way up.
    if (row.state() != TDDSet::dsInsert &&
        loginLevel(row.oldValue(s("GRUBU")).toString(), row.oldValue(s("YETKISI")).toInt()) > own)
        throw UserRefusal(m.translate(aboveOwnLevel()));

    // Codes are one name space for users and groups, whatever the case.
    const CodeMatch::Condition c = CodeMatch::candidates(s("KODU"), code);
    // The candidates condition narrows the query, and CodeMatch::same then decides the match in
    // code. A user code may therefore not equal any existing user or group code.
    const SqlResult same =
        db.query(s("SELECT USERID,KODU FROM %1 WHERE %2").arg(d.id(s("USER")), c.sql), c.params);
    const QVariant id = row.value(s("USERID"));
    for (const QVariantList& r : same.rows()) {
        // The row's own USERID is skipped, so saving an unchanged code does not clash with itself.
        // A new row has a null id and clashes with any match.
        if (CodeMatch::same(r[1].toString(), code) && (id.isNull() || r[0] != id))
            throw UserRefusal(m.translate(s("Bu Kod Daha Önce Kullanılmış: ")) + code);
    }

    if (m_kind == Kind::Users) {
        const QString group = row.text(s("GRUBU")).trimmed();
        row.setValue(s("GRUBU"), group);
        if (!group.isEmpty()) {
            const CodeMatch::Condition g = CodeMatch::candidates(s("KODU"), group);
            // Stored as the group spells its code: rights rows are found
            // under that spelling.
            QString found;
            // Only group rows are searched. If several rows match, the last one in query order
            // gives the spelling that is stored.
            for (const QVariantList& r :
                 db.query(s("SELECT KODU FROM %1 WHERE COALESCE(YGRUBU,0)<>0 AND %2")
                              .arg(d.id(s("USER")), g.sql),
                          g.params)
                     .rows())
                if (CodeMatch::same(r[0].toString(), group))
                    found = r[0].toString();
            if (found.isEmpty())
                throw UserRefusal(m.translate(s("Yetki Grubu Bulunamadı: ")) + group);
            row.setValue(s("GRUBU"), found);
            // The group's level is checked only when the user joins a group or changes group.
            // Keeping a group that has since risen above the editor's level is allowed.
            const bool moved = row.state() == TDDSet::dsInsert ||
                               !CodeMatch::same(row.oldValue(s("GRUBU")).toString(), found);
            if (moved && UserAccounts(db).levelOf(found) > own)
                throw UserRefusal(m.translate(levelTooHigh()));
        }
    }
}

int UserForms::loginLevel(const QString& group, int ownLevel)
{
    // The login takes the level of the user's group when there is one.
    if (m_kind == Kind::Groups || group.trimmed().isEmpty())
        return ownLevel;
    return UserAccounts(m_system.DB()).levelOf(group.trimmed());
}

void UserForms::dropRights(TDDSet& row)
{
    const QString code = row.text(s("KODU"));
    // The logged-in user is matched with CodeMatch::same, so a different spelling of the same code
    // is also refused.
    if (m_kind == Kind::Users && CodeMatch::same(code, m_system.session().userCode))
        throw UserRefusal(
            m_system.messages().translate(s("Oturumu Açık Olan Kullanıcı Silinemez")));
    // This uses the same login-level rule as editing, so nobody can delete a user who would log in
    // above their own level.
    if (loginLevel(row.text(s("GRUBU")), row.value(s("YETKISI")).toInt()) >
        m_system.session().userLevel)
        throw UserRefusal(m_system.messages().translate(aboveOwnLevel()));
    // Each rights row goes through a dataset of its own, so LOG keeps it
    // for a restore.
    TDDSet rights(m_system);
    rights.eTableName = s("USERD");
    rights.eFilter = s("KODU = ?");
    rights.eFilterParams = {code};
    rights.Open();
    // The first row is deleted each time until the set is empty, so the loop does not depend on
    // the cursor moving after a delete.
    while (!rights.IsEmpty()) {
        rights.First();
        rights.Delete();
    }
    rights.Close();
}

bool UserForms::setNewPassword(const QString& typed, const QString& repeated)
{
    Messenger& m = m_system.messages();
    // The two warnings return false without touching the row. Only the hash reaches SIFRESI, and
    // the result is whatever the form's setValue reports.
    if (typed.isEmpty()) {
        m.ShowWarning(m.translate(s("Şifre Boş Olamaz")));
        return false;
    }
    if (typed != repeated) {
        m.ShowWarning(m.translate(passwordMismatch()));
        return false;
    }
    return m_form.setValue(s("SIFRESI"), PasswordHasher::hash(typed));
}

bool UserForms::remove(QList<int> rows)
{
    Messenger& m = m_system.messages();
    // Only deleting users asks for confirmation. Groups rely on the reference to USER.GRUBU to
    // block deleting a group that users still name.
    if (m_kind == Kind::Users && !m.AskYesNo(m.translate(deleteQuestion()))) {
        m.ShowInfo(m.translate(cancelled()));
        return false;
    }
    const bool removed = m_form.remove(rows);
    // The detail is reloaded after a delete so the rights grid does not keep showing rows of the
    // removed record.
    if (removed && m_form.detail())
        m_form.refreshDetail();
    return removed;
}

bool UserForms::print()
{
    // Printing is always refused with a message.
    m_system.messages().ShowInfo(m_system.messages().translate(printRefusal()));
    return false;
}

SqlCondition UserForms::groupOfCurrentUser() const
{
    // The const_cast is needed because list() is non-const on the model. An inactive or empty
    // list, or a user without a group, gives an empty condition.
    StdFormModel& form = const_cast<StdFormModel&>(m_form);
    if (!form.list().Active() || form.list().IsEmpty())
        return {};
    const QString group = form.list().text(s("GRUBU")).trimmed();
    if (group.isEmpty())
        return {};
    return {s("KODU = ?"), {group}};
}

QStringList UserForms::formList(bool* found)
{
    QFile file(m_system.folder().path(UserRights::formListFile()));
    *found = file.open(QIODevice::ReadOnly);
    QStringList out;
    if (!*found)
        return out;
    const QString text = TextCodec::decode(file.readAll());
    // Lines may end in LF or CRLF. Names are trimmed, blank lines are skipped, and later spellings
    // that CodeMatch::same treats as equal are dropped, so the first spelling is kept.
    for (QString line : text.split(QRegularExpression(s("\r?\n")))) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        bool seen = false;
        for (const QString& o : out)
            seen = seen || CodeMatch::same(o, line);
        if (!seen)
            out << line;
    }
    return out;
}

int UserForms::fillGroupRights()
{
    Messenger& m = m_system.messages();
    TDDSet& list = m_form.list();
    // This works only on a saved group row. A new row still being inserted has no code stored, so
    // its rights cannot be added yet.
    if (m_kind != Kind::Groups || !list.Active() || list.IsEmpty() ||
        list.state() == TDDSet::dsInsert) {
        m.ShowInfo(m.translate(s("Kayıt Yok!")));
        return -1;
    }
    bool found = false;
    const QStringList forms = formList(&found);
    if (!found) {
        m.ShowWarning(m.translate(noFormList()));
        return -1;
    }
    const QString group = list.text(s("KODU"));
    const int level = list.value(s("YETKISI")).toInt();
    // With the switch off, every flag below is 0, so new rows grant nothing until they are edited.
    const bool byLevel = m_system.config().readSwitch(
        s("Yetkilendirme"), s("Hakların Sil haric hepsi TRUE gelsin"), s("1"));
    TNorvaneDB& db = m_system.DB();
    try {
        QStringList existing;
        // The group's existing FORM values are read once. has then compares with CodeMatch::same,
        // so a row whose form name differs only in spelling is not added again.
        for (const QVariantList& r :
             db.query(s("SELECT FORM FROM USERD WHERE KODU = ?"), {group}).rows())
            existing << r[0].toString();
        const auto has = [&existing](const QString& form) {
            for (const QString& e : existing) {
                if (CodeMatch::same(e, form))
                    return true;
            }
            return false;
        };
        // A form's row follows the group's level as the rights do without
        // a row (list above 0, add above 1, edit above 2, delete above 3);
        // its menu row allows every item.
        const auto flag = [&](int above) { return byLevel && level > above ? 1 : 0; };
        // Worked example: byLevel on and group level 3 gives flag(0..2)=1 and flag(3)=0, so the
        // form row gets "1,1,1,0,1". With level 0 it gets "0,0,0,0,1".
        const QString formFlags = QStringList{QString::number(flag(0)), QString::number(flag(1)),
                                              QString::number(flag(2)), QString::number(flag(3)),
                                              QString::number(byLevel ? 1 : 0)}
                                      .join(u',');
        QStringList rows;
        QVariantList params{group};
        for (const QString& form : forms) {
            for (const QString& caption : {form, form + s(" Menu")}) {
                if (has(caption))
                    continue;
                // Each form gives two rows: the form itself with the level flags, and "<form>
                // Menu" with all rights on. Only the caption is bound as a parameter; the flags
                // are numbers written into the text.
                rows << s("(?,%1)").arg(caption == form ? formFlags : s("1,1,1,1,1"));
                params << caption;
            }
        }
        if (rows.isEmpty())
            return 0;
        // The parameters follow placeholder order: the group for SELECT ?, then one caption per
        // VALUES row, then the group again for the NOT EXISTS check. In VALUES, column1 is the
        // caption, column2 to column5 go to LISTE, EKLE, YENILE and SIL, and column6 fills the
        // other five rights.
        params << group;
        const QString sql =
            s("INSERT INTO USERD (KODU,FORM,LISTE,EKLE,YENILE,SIL,SEC,COGALT,YAZDIR,DETAY,RAPOR) "
              "SELECT ?,V.column1,V.column2,V.column3,V.column4,V.column5,V.column6,V.column6,"
              "V.column6,V.column6,V.column6 FROM (VALUES %1) V WHERE NOT EXISTS "
              "(SELECT 1 FROM USERD D WHERE D.KODU = ? AND D.FORM = V.column1)")
                .arg(rows.join(u','));
        Transaction tx(db);
        // NOT EXISTS also skips rows that appeared after the read above. A DbError leaves the
        // method before commit and returns -1.
        const int added = db.execute(sql, params);
        tx.commit();
        // The grid is reloaded so the newly added rights rows appear.
        m_form.refreshDetail();
        return added;
    } catch (const DbError& e) {
        m.ShowError(e.message());
        return -1;
    }
}

bool UserForms::setAllRights(int userdId, bool on)
{
    TDDSet* rights = m_form.detail();
    if (!rights || !rights->Active())
        return false;
    // The detail's current row is moved while searching and stays on the row found, or on the last
    // row when there is no match.
    for (int r = 0; r < rights->RecordCount(); ++r) {
        rights->setCurrentRow(r);
        if (rights->value(s("USERDID")).toInt() != userdId)
            continue;
        try {
            rights->Edit();
            for (const QString& column : UserRights::rightColumns())
                rights->setValue(column, on ? 1 : 0);
            rights->Post();
        } catch (const DbError& e) {
            rights->Cancel();
            m_system.messages().ShowError(e.message());
            return false;
        }
        return true;
    }
    return false;
}

} // namespace kavro
