#pragma once

#include "forms/floorwaiters.h"

#include <QWidget>

class QPushButton;
class QTabWidget;

namespace kavro {

class LinkedGrid;
class TFSDM;

// "Salon Masa ve Garson Tanımları": page "Salon ve Masa" with the halls and
// their tables, page "Garson ve Yetkileri" with the waiter groups, the
// waiters and the group's rights. A waiter's keypad code is given with its
// own button, typed twice and masked.
class FloorWaitersForm : public QWidget
{
    Q_OBJECT

public:
    explicit FloorWaitersForm(TFSDM& system, QWidget* parent = nullptr);
    ~FloorWaitersForm() override;

    FloorWaiters& floor() { return m_floor; }
    QTabWidget* pages() const { return m_pages; }
    LinkedGrid* departmentsGrid() const { return m_departments; }
    LinkedGrid* tablesGrid() const { return m_tables; }
    LinkedGrid* groupsGrid() const { return m_groups; }
    LinkedGrid* waitersGrid() const { return m_waiters; }
    LinkedGrid* rightsGrid() const { return m_rights; }
    QPushButton* codeButton() const { return m_code; }
    QPushButton* copyRightsButton() const { return m_copyRights; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void pageChanged(int index);
    void run(const std::function<void()>& action);

    TFSDM& m_sys;
    FloorWaiters m_floor;
    QTabWidget* m_pages = nullptr;
    LinkedGrid* m_departments = nullptr;
    LinkedGrid* m_tables = nullptr;
    LinkedGrid* m_groups = nullptr;
    LinkedGrid* m_waiters = nullptr;
    LinkedGrid* m_rights = nullptr;
    QPushButton* m_code = nullptr;
    QPushButton* m_copyRights = nullptr;
};

} // namespace kavro
