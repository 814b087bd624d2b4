#pragma once
// Pieces of the data module shared by its source files.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <atomic>
#include <string>
#include <vector>

#include "register/td_m1.h"

namespace santei {
namespace register_detail {

// A connection name of its own for each connection the process opens.
inline std::string NextConnectionName() {
    static std::atomic<int> counter{0};
    return "santei_register_" + std::to_string(++counter);
}

[[noreturn]] inline void Fail(const QSqlQuery& q) {
    throw RegisterError("データベースの操作に失敗しました。" +
                        q.lastError().text().toStdString());
}

// A statement with its values bound. Without values it runs as it is: the
// server prepares only queries, not transaction control or table creation.
inline QSqlQuery Run(const QSqlDatabase& db, const std::string& sql, const std::vector<QVariant>& binds) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (binds.empty()) {
        if (!q.exec(QString::fromStdString(sql))) Fail(q);
        return q;
    }
    if (!q.prepare(QString::fromStdString(sql))) Fail(q);
    for (const auto& v : binds) q.addBindValue(v);
    if (!q.exec()) Fail(q);
    return q;
}

}  // namespace register_detail

// --- Transactions ---------------------------------------------------------

// One save is one transaction; nested routines join the outer one. On the
// file the write lock is taken at the start (BEGIN IMMEDIATE) so that two
// programs wait for each other instead of failing halfway; the server locks
// the rows a save touches and waits by itself.
// A rolled-back save also puts the module's rows back where they were (the
// unposted new person included), so that the caller can simply try again.
class TD_M1::Transaction {
public:
    explicit Transaction(TD_M1& module) : m_(module) {
        m_.RequireConnection();
        if (m_.transactionDepth_ == 0) {
            register_detail::Run(
                m_.Db(), m_.dialect_ == SqlDialect::SQLite ? "BEGIN IMMEDIATE" : "BEGIN", {});
            states_ = m_.states_;
            karadaCode_ = m_.lastKaradaCode_;
            replaced_ = m_.replacedCode_;
        }
        ++m_.transactionDepth_;
    }
    void commit() {
        if (m_.transactionDepth_ == 1) register_detail::Run(Db(), "COMMIT", {});
        --m_.transactionDepth_;
        done_ = true;
    }
    ~Transaction() {
        if (done_) return;
        if (--m_.transactionDepth_ == 0) {
            QSqlQuery q(Db());
            q.exec("ROLLBACK");
            m_.states_ = states_;
            m_.lastKaradaCode_ = karadaCode_;
            m_.replacedCode_ = replaced_;
        }
    }

private:
    QSqlDatabase Db() const { return QSqlDatabase::database(QString::fromStdString(m_.connection_), false); }
    TD_M1& m_;
    bool done_ = false;
    std::array<TableState, kTableCount> states_{};
    std::string karadaCode_;
    ReplacedCode replaced_;
};

}  // namespace santei
