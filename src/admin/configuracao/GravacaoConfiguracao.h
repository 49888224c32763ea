#pragma once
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
    QVariant aliquotaCredito; // the Simples credit rate, also kept by the tax-code store
    // State portal: environment, password (none: the stored one stays) and registration.
    QVariant ambienteNDG;
    std::optional<QVariant> senhaNDG;
    QString inscricaoNDG;
    // The two cost percentages every product gets.
    QVariant outrosImpostos;
    QVariant custoFixo;
    // The company's CNPJ and registration (digits) that the fiscal-printer reductions carry.
    QString cnpj;
    QString inscricao;
    // The next document numbers as typed (none: the counter stays); the NFC-e one is its series'.
    std::optional<QString> proximaNota;
    std::optional<QString> proximaNFCe;
    QString serieNFCe;
    std::optional<QString> proximaServico;
    std::optional<QString> proximaS1;
    std::optional<QString> proximaSD1;
    // The accountant's row, by column.
    QList<QPair<QString, QVariant>> contabilista;
    // Answers the user gave before the save.
    bool zeraConsumo = false;
    int regimeAntigo = 0;
    int regimeNovo = 0;
    // Who saves: the login code (regime events) and the person code (the audit event).
    QString cdUsuario;
    int codigoUsuario = 0;
};

// The values a save writes, from the fields as they stand.
DadosConfiguracao dadosDaTela(const EstadoCampos& e);

// Writes the whole save in one transaction: consumption stock, regime rewrite, counters,
// accountant, the configuration row, the stock-edit permission, the state portal, the products'
// cost percentages, the fiscal-printer reductions and the audit event. Throws on the first failure
// and leaves everything as it was. Answers the messages to show once it has committed, in order.
QStringList gravaConfiguracao(const QSqlDatabase& db, const DadosConfiguracao& d);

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
