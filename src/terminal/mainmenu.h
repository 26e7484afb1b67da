#pragma once

#include <QList>
#include <QString>

namespace kavro {

// The main menu of the terminal screen as data: which items there are, what
// each asks before it runs, and who sees the menu at all. The screen builds
// its menu bar from this list and calls back with the item's action.
class MainMenu
{
public:
    enum class Guard {
        None,
        NamedPassword,  // AskNamedPassword with `password`
        SystemPassword, // AskSystemPassword
    };
    enum class Action {
        DepartmentChoice, // the waiter login again, department not confirmed
        ConfigEditor,
        ComputerConfigEditor,
        Form,           // a form through ShowFormModal: `target` is its caption
        ReportDesigner, // `target`: the layout file
        TemplateEditor, // `target`: the template below the programme folder
        RepairCheckTables,
        CardReader, // `target`: the reader's service command
        NewAccountTransaction,
        XReport,
        GeneralXReport,
        Report, // `target`: the report file of the catalogue
        OldXReports,
        CloseProgram,
        None,
    };
    struct Item
    {
        QString menu; // "Sistem", "Sistem/Ayarlar", "Raporlar", "" for the bar itself
        QString caption;
        Action action;
        QString target;
        Guard guard = Guard::None;
        QString password; // the named password's name
    };

    static const QList<Item>& items();
    // The menu bar is attached for a rights word after "5" and its "Sistem"
    // part shown after "6", compared as texts ("10" is not after "5").
    static bool attachedFor(const QString& rightsWord);
    static bool systemShownFor(const QString& rightsWord);
    // Whether an item is shown on a menu bar with or without "Sistem".
    static bool shown(const Item& item, bool systemShown);
    static const Item* find(const QString& caption);
};

} // namespace kavro
