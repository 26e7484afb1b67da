#pragma once

namespace kavro {

class TNorvaneDB;

// One unit of work: begun on construction, rolled back on destruction unless
// committed. Nested guards become savepoints, so a step that may fail can be
// undone while the outer operation goes on.
class Transaction
{
public:
    explicit Transaction(TNorvaneDB& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();

private:
    TNorvaneDB& m_db;
    unsigned long long m_generation;
    bool m_done = false;
};

} // namespace kavro
