#pragma once

#include <QList>
#include <QString>

namespace kavro {

class TFSDM;

// The screen and printer settings of this computer that the settings form
// ("Ekran ve Yazici Ayarlari") edits, and the session's standard output type.
class OutputSettings
{
public:
    struct Values
    {
        QString screenFontName;
        QString screenFontSize;
        QString windowsLines;
        QString windowsFontName;
        QString windowsFontSize;
        QString dosLines;
        QString dosBoldCommand;
        QString dosCondensedCommand;
        int listOutputMode = 0; // 0 to 3 on the form
    };

    explicit OutputSettings(TFSDM& sys);

    // The choices the form offers.
    static QList<int> screenFontSizes() { return {7, 8, 9, 10, 11, 12, 14, 16}; }
    static QList<int> windowsLineChoices() { return {45, 50, 55, 60, 65, 70, 75, 80, 85}; }
    static QList<int> dosLineChoices() { return {45, 47, 50, 52, 55, 57, 60}; }

    Values load();
    // Empty fields keep their stored value; the two DOS commands are always
    // written; the output type holds for the session only.
    void save(const Values& values);

private:
    TFSDM& m_sys;
};

} // namespace kavro
