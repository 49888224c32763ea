#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

// The import of the external salesmen's pre-sales: a fixed-position text file (Windows-1252) with
// headers (record type 50) and items (54), written into the staging tables OrcamentoR,
// MemoOrcamentoR and iteOrcamentoR, one transaction per pre-sale.
//
// Header: 3-8 number, 9-13 salesman, 14-23 issue date dd/mm/yyyy, 24-29 customer, 70-83 total,
// 84-97 discount, 98-124 note. Item: 3-8 number of its pre-sale (the same six characters as the
// header's), 9-14 product, 15-28 quantity, 29-42 value, 43-48 person. Decimals use the point.
//
// A pre-sale the store already turned into its own (an Orcamento with that nrOrcamentoR and the
// salesman) is skipped; one staged before for the same customer is replaced; a number staged for
// another customer is a conflict: that header is skipped and listed, the staged pre-sale stays.
namespace zv::admin::manutencao {

struct ResultadoImportacao {
    int cabecalhos = 0; // headers taken up, written or failed
    int itens = 0;      // items written
    int gravados = 0;   // pre-sales written
    int falhas = 0;     // pre-sales whose transaction failed
    QStringList jaConvertidos; // six-character numbers skipped as already converted
    QStringList conflitos;     // six-character numbers staged for another customer
};

class ImportadorVendas {
public:
    explicit ImportadorVendas(const QSqlDatabase& db) : m_db(db) {}

    // After every change of the counters (the screen repaints its grid).
    std::function<void(const ResultadoImportacao&)> aoAvancar;
    // After a pre-sale failed and was rolled back, with the reason.
    std::function<void(const QString& numero, const QString& motivo)> aoFalhar;

    // Imports the lines of a file. A header whose number, salesman or customer is not a whole
    // number stops the import with zv::Erro; what was written before stays.
    ResultadoImportacao importa(const QStringList& linhas);

    // The lines of a file in the workstation's ANSI code page (Windows-1252); throws zv::Erro when
    // it cannot be read.
    static QStringList leArquivo(const QString& caminho);

private:
    void gravaPreVenda(const QStringList& linhas, const QString& cabecalho, int numero, bool substitui, ResultadoImportacao& r);
    QSqlDatabase m_db;
    int m_proximoItem = 0;
};

} // namespace zv::admin::manutencao
