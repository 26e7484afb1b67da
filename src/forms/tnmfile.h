#pragma once

#include "data/inifile.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

namespace kavro {

class ProgramFolder;

// The definition file of a plain-grid form ("Tnm/" + the first 8 characters
// of the form name + ".tnm"): its list columns with captions and widths,
// required fields, titles, date filter, tab strip and functions. The file is
// an ini file that people also edit by hand: the order of keys, comments and
// its Windows-1254 encoding survive every change we make, and names match
// without regard to case. A key read with a default that the file lacks is
// written back, so the file shows every setting it can hold.
class TnmFile
{
public:
    struct Column
    {
        QString field;
        QString caption;
        int width = kDefaultWidth;
    };

    static constexpr int kDefaultWidth = 30;

    // Section names
    static const QString kColumns;       // "Alanlar"
    static const QString kDetailColumns; // "Detay Alanlar"
    static const QString kRecordColumns; // "Record Form Detay Alanlar"
    static const QString kRequired;      // "Zorunlu Alanlar"

    // "Tnm/FUrunGir.tnm" for the form "FUrunGiris"; a generic list form
    // ("FGeneric") is named by its caption instead. The folder is created.
    static QString pathFor(const ProgramFolder& folder, const QString& formName,
                           const QString& caption = {});
    // The per-user column layout of a grid form: "Tnm/<user>/<form>2.tnm"
    // when layouts follow the user, else "Tnm/<form>2.tnm". A user code
    // that is no plain name is written with its unsafe characters replaced,
    // so it never leads out of its folder.
    static QString layoutPathFor(const ProgramFolder& folder, const QString& userCode,
                                 const QString& formName, bool perUser);

    // A missing file reads as empty; exists() tells.
    static TnmFile load(const QString& path);
    bool exists() const { return m_exists; }
    QString path() const { return m_path; }
    bool save();
    bool changed() const { return m_changed; }

    // A value, the default written back when the key is missing.
    QString value(const QString& section, const QString& key, const QString& fallback);
    void setValue(const QString& section, const QString& key, const QString& value);
    bool isOn(const QString& section, const QString& key,
              const QString& fallback = QStringLiteral("0"))
    {
        return value(section, key, fallback) == QLatin1String("1");
    }

    // The columns of a section in file order. "Adı,120" is the caption Adı,
    // 120 pixels wide; a width that is not a number is 30.
    QList<Column> columns(const QString& section = kColumns) const;
    // Replaces the section with the columns wider than `minWidth`, in order.
    void setColumns(const QString& section, const QList<Column>& columns, int minWidth = 0);
    static Column parseColumn(const QString& field, const QString& value);

    // A missing file gets the designed list: [Alanlar] and [Zorunlu
    // Alanlar] (field = caption). False when the file already exists.
    bool writeDesignIfMissing(const QList<Column>& columns,
                              const QList<QPair<QString, QString>>& required);
    // The column dialog's choice: the chosen fields in their order, each
    // (grid width − margin) / count wide, captions from `captionOf`; the
    // fields no longer chosen leave [Alanlar].
    void setChosenColumns(const QStringList& fields, int gridWidth,
                          const std::function<QString(const QString&)>& captionOf, int margin = 40);

    // The keys of [Zorunlu Alanlar], each a required field.
    QStringList requiredFields() const;
    void setRequiredFields(const QList<QPair<QString, QString>>& fieldCaptions);

    // [Başlık]
    QString listTitle(const QString& caption)
    {
        return value(kTitles, QStringLiteral("Liste Başlığı"), caption);
    }
    QString cardTitle(const QString& caption)
    {
        return value(kTitles, QStringLiteral("Kart Başlığı"), caption);
    }
    QString detailTitle(const QString& caption)
    {
        return value(kTitles, QStringLiteral("Detay Başlığı"), caption);
    }
    QString formTitle(const QString& name)
    {
        return value(kTitles, QStringLiteral("Form Başlığı"), name + QStringLiteral(" Listesi"));
    }

    // [Genel]
    bool dateFilterActive() { return isOn(kGeneral, QStringLiteral("Tarih Filitresi Aktif")); }
    QString dateColumn()
    {
        return value(kGeneral, QStringLiteral("Tablodaki Tarih Alaninin Adi"),
                     QStringLiteral("TARIH"));
    }
    bool dateHasTime()
    {
        return isOn(kGeneral,
                    QStringLiteral("Tablodaki Tarih Filtresi Alanı Saat Bilgisi İçeriyor"));
    }
    bool listReadOnly() { return isOn(kGeneral, QStringLiteral("Listeden Bilgi Girilemesin")); }
    bool detailReadOnly()
    {
        return isOn(kGeneral, QStringLiteral("Detay Listeden Bilgi Girilemesin"));
    }

    // [Gorunum], [Max]
    bool openMaximized()
    {
        return value(QStringLiteral("Gorunum"),
                     QStringLiteral("Ilk Form Buyuklugu (1:Normal,2:Max)"),
                     QStringLiteral("1")) == QLatin1String("2");
    }
    // The row limit of the list; `sessionLimit` when the key is missing or no number.
    int rowLimit(int sessionLimit);

    // [Ilk Formdaki Tab Ayarlari]
    struct Tabs
    {
        QString column;       // empty: no tab strip
        int width = 0;        // below 2: automatic
        QString sql;          // a SELECT whose first column gives the tabs
        QStringList captions; // "&0 HEPSI", then "&1 …" (fixed tabs, without SQL)
    };
    Tabs tabs();

    // [Fonksiyonlar]: menu caption and its statement, in file order.
    QList<QPair<QString, QString>> functions() const;

    // [Record Form Detay Parametreleri]: upper case, defaulted from the
    // first and second fields of [Record Form Detay Alanlar].
    QString editButtonColumn();
    QString autoOpenColumn();

private:
    static const QString kTitles;
    static const QString kGeneral;
    static const QString kTabs;

    IniFile m_ini;
    QString m_path;
    bool m_exists = false;
    bool m_changed = false;
};

} // namespace kavro
