#pragma once
#include "frame/data/Contadores.h"
#include "platform/db/CopiaRegistro.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// The save of the configuration screen as one use case over values (no widgets), and the reads
// that fill its lists.
namespace zv::admin::configuracao {

struct EstadoCampos;

// Everything one save writes, taken from the screen before the transaction starts.
struct DadosConfiguracao {
    // The configuration row: every column the screen edits but the state portal's two.
    QList<QPair<QString, QVariant>> colunas;
    // State portal: environment, password (none: the stored one stays) and registration.
    QVariant ambienteNDG;
    std::optional<QVariant> senhaNDG;
    QString inscricaoNDG;
    // The next document numbers as typed (none: the counter stays); the NFC-e one is its series'.
    std::optional<QString> proximaNota;
    std::optional<QString> proximaNFCe;
    QString serieNFCe;
    std::optional<QString> proximaServico;
    std::optional<QString> proximaS1;
    std::optional<QString> proximaSD1;
    // The accountant's row, by column.
    QList<QPair<QString, QVariant>> contabilista;
    // Answers the user gave before the save: the consumption stock zeroed, and the regime switch
    // confirmed (from the stored regime to the chosen one; none: no switch was asked).
    bool zeraConsumo = false;
    std::optional<QPair<int, int>> trocaRegime;
    // Who saves: the login code (regime events) and the person code (the audit event).
    QString cdUsuario;
    int codigoUsuario = 0;
};

// The values a save writes, from the fields as they stand.
DadosConfiguracao dadosDaTela(const EstadoCampos& e);
// The configuration row's columns as a save writes them (the state portal's included) and the
// accountant's.
zv::db::Colunas colunasDaLinha(const DadosConfiguracao& d);
zv::db::Colunas colunasContabilista(const DadosConfiguracao& d);

// What the screen loaded: the configuration row, the accountant's row and the counters as read, and
// what the fields made of them (the values a save would write if the user changed nothing). A save
// writes what the user changed against `mostrado`, and is refused when another station changed the
// same since it was read.
struct CopiaConfiguracao {
    QVariant chave;                      // the configuration row's key (null: no row)
    zv::db::Colunas linha;               // every column the screen writes, as read
    QVariant codigoContabilista;         // null: there was no accountant's row
    zv::db::Colunas contabilista;        // as read
    zv::contadores::Numeracao numeracao; // as read
    DadosConfiguracao mostrado;
};
// The copy of a load: the rows it read and the fields as they then stood.
CopiaConfiguracao copiaCarregada(const QSqlDatabase& db, const QSqlRecord& linha, const QSqlRecord& contabilista,
                                 const EstadoCampos& mostrado);
// Some columns read and shown again (the company data at each activation): the copy of those follows.
void renovaCopia(CopiaConfiguracao& copia, const QSqlRecord& linha, const EstadoCampos& mostrado, const QStringList& colunas);
// The counter columns the screen sets.
QStringList colunasContadores();

// Writes the whole save in one transaction: consumption stock, regime rewrite, counters, accountant,
// the configuration row (with the state portal), the stock-edit permission, the products' cost
// percentages, the fiscal-printer reductions and the audit event. Only what the user changed since
// `copia` is written; a change another station made since to the same field, counter or row refuses
// the whole save (zv::db::CopiaVencida). The steps that follow the row (credit rate, cost
// percentages, reductions, stock-edit permission) take the values stored once it is written. Throws
// on the first failure and leaves everything as it was. Answers the messages to show once it has
// committed, in order.
QStringList gravaConfiguracao(const QSqlDatabase& db, const CopiaConfiguracao& copia, const DadosConfiguracao& d);

// The audit snapshot of the configuration table as it now stands: <Root><row>…</row></Root>,
// one element per non-null column; secrets masked, the logo left out.
QString xmlAuditoria(const QSqlDatabase& db);

// --- Reads of the screen's lists ---

using ItensLista = QList<QPair<QString, QVariant>>; // caption, data
QStringList estados(const QSqlDatabase& db);
ItensLista cidades(const QSqlDatabase& db, const QString& uf);
// The municipality code of a city of the chosen state (a name may exist in several states).
QString codigoMunicipio(const QSqlDatabase& db, const QString& uf, const QString& cidade);
ItensLista cnaes(const QSqlDatabase& db);
// Entry CSTs of PIS and COFINS (codes from 50).
QStringList cstsEntradaPis(const QSqlDatabase& db);
QStringList cstsEntradaCofins(const QSqlDatabase& db);
// The accountant's row (empty record when there is none).
QSqlRecord leContabilista(const QSqlDatabase& db);

} // namespace zv::admin::configuracao
