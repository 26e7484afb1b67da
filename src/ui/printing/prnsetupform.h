#pragma once

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLineEdit;

namespace kavro {
class TFSDM;
}

namespace kavro::ui {

// "Ekran ve Yazici Ayarlari": the screen and printer settings of this
// computer and the session's standard output type.
class TFPrnSetup : public QDialog
{
    Q_OBJECT

public:
    explicit TFPrnSetup(TFSDM& sys, QWidget* parent = nullptr);

    void save();

private:
    TFSDM& m_sys;
    QComboBox* m_screenFont;
    QComboBox* m_screenSize;
    QComboBox* m_windowsLines;
    QComboBox* m_windowsFont;
    QComboBox* m_windowsSize;
    QComboBox* m_dosLines;
    QLineEdit* m_dosCondensed;
    QLineEdit* m_dosBold;
    QButtonGroup* m_mode;
};

} // namespace kavro::ui
